// The kit's pieces on their own: the client stream reader, the payload formats against the
// link layer's codec, and the users file.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "kit/ClientUnitReader.h"
#include "kit/PayloadCodec.h"
#include "kit/ServerLog.h"
#include "kit/UserDirectory.h"
#include "link/codec/CodecSettings.h"
#include "link/codec/DataParser.h"
#include "link/codec/OpereationRequest.h"
#include "link/realtime/MessageWriter.h"
#include "support/SandboxGameServer.h"

namespace sandbox_test {
namespace {

using sandbox::kit::ClientUnit;
using sandbox::kit::ClientUnitReader;
using sandbox::kit::PayloadCodec;

// The key of the sandbox's player1, as the users file test below confirms; the codec and reader
// tests encrypt and decrypt with this one value.
const QString key = testing_support::SandboxGameServer::sessionKey();

// Maps the numbered top-level fields of a payload to names: a record under "2" is read back as
// "responce" and one under "3" as "event", while other numbers give an empty name. The spelling
// matters, because the tests look the field up by exactly this string.
link::CodecSettings codec() {
    return link::CodecSettings::backgammonGame([](int number) {
        return number == 2 ? QStringLiteral("responce") : number == 3 ? QStringLiteral("event") : QString();
    });
}

// Builds a request with the link layer's own code, so the kit's reader is checked against what a
// client really sends. The message carries two values, the payload's format and then its text, in
// the order readRequest takes them.
QByteArray operation(int code) {
    const auto payload =
        link::OpereationRequest::getOperationRequest(codec(), code, link::Json{{"1", {{"A", 1}}}}, true, key);
    return *link::MessageWriter::operationMessage(
        code, {platform::AmfValue(payload->format), platform::AmfValue(payload->text)});
}

TEST(ClientUnitReaderTest, ReadsUnitsFedOneByteAtATimeAndSkipsGarbage) {
    // The explicit length keeps exactly the two junk bytes, which belong to no unit and must not
    // cost the init message after them.
    const QByteArray stream = QByteArray("\x01\x02", 2) +
                              link::MessageWriter::initMessage(QStringLiteral("VOVE")) +
                              link::MessageWriter::pingRequest(77) + operation(9);
    ClientUnitReader reader;
    std::vector<ClientUnit> units;
    // With single bytes no unit arrives whole, so the reader has to keep its partial input between
    // calls and hand out a unit only when its last byte comes.
    for (const char byte : stream)
        for (auto& unit : reader.feed(QByteArray(1, byte))) units.push_back(std::move(unit));
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].kind, ClientUnit::Kind::Init);
    EXPECT_EQ(units[0].applicationId, QStringLiteral("VOVE"));
    EXPECT_EQ(units[1].kind, ClientUnit::Kind::Ping);
    EXPECT_EQ(units[1].clientClock, 77);
    EXPECT_EQ(units[2].code, 9);
    ASSERT_EQ(units[2].values.size(), 2u);
    const auto record =
        PayloadCodec::readRequest(units[2].values[0].toInt32(), units[2].values[1].asString(), key);
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["operationCode"], 9);
    EXPECT_EQ((*record)["parameters"]["1"]["A"], 1);
    EXPECT_FALSE(reader.broken());
}

TEST(ClientUnitReaderTest, AMessageLongerThanTheOperationLimitBreaksTheStream) {
    ClientUnitReader reader;
    // The length is given because the header holds zero bytes that would end a C string. Bytes 00
    // 01 00 00 declare the 65,536; no body follows, so the reader must give up on the declared
    // length alone.
    const QByteArray header("\xFB\x00\x01\x00\x00\x01\x01\xF4\x02", 9);  // 65,536 bytes declared
    EXPECT_TRUE(reader.feed(header).empty());
    EXPECT_TRUE(reader.broken());
}

TEST(PayloadCodecTest, ResponsesAndEventsDecodeWithTheModulesCodec) {
    const link::Json answer{{"2", {{"TableId", "1001"}}}};
    // Format 3 depends on the key: the same key restores the record, another key yields nothing,
    // and a malformed key makes the write itself fail.
    const auto encrypted = PayloadCodec::write(3, answer, key);
    ASSERT_TRUE(encrypted);
    const auto read = link::DataParser::parse(codec(), 3, *encrypted, key);
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)["responce"]["TableId"], "1001");
    EXPECT_FALSE(link::DataParser::parse(codec(), 3, *encrypted,
                                         QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301")))
        << "another key reads nothing";

    // Format 4 is written and read with an empty key, so events can be decoded without a session
    // key.
    const auto event = PayloadCodec::write(4, link::Json{{"3", {{"Dice1", 5}}}}, {});
    ASSERT_TRUE(event);
    EXPECT_EQ((*link::DataParser::parse(codec(), 4, *event, {}))["event"]["Dice1"], 5);
    EXPECT_FALSE(PayloadCodec::write(3, answer, QStringLiteral("not a key")));
}

TEST(PayloadCodecTest, ARequestThatDoesNotDecodeGivesNothing) {
    EXPECT_FALSE(PayloadCodec::readRequest(3, QStringLiteral("not base64 at all!"), key));
    EXPECT_FALSE(PayloadCodec::readRequest(0, QString(), key));
    // Valid JSON, but an array, so it is the shape of the payload that gets it refused.
    EXPECT_FALSE(PayloadCodec::readRequest(1, QStringLiteral("[1,2]"), key)) << "not a record";
}

TEST(ServerLogTest, AClientsTextCannotStartALogLineOfItsOwn) {
    // The line break and the quote each become a question mark, which keeps the whole text within
    // one field of one line.
    EXPECT_EQ(sandbox::kit::ServerLog::field(QStringLiteral("13/8\nmove x accepted \"")),
              QStringLiteral("13/8?move x accepted ?"));
    EXPECT_EQ(sandbox::kit::ServerLog::field(QString(100, QLatin1Char('a')), 10).size(), 10);
}

TEST(UserDirectoryTest, ReadsTheSandboxUsersAndRefusesABadFile) {
    sandbox::kit::UserDirectory users;
    QString error;
    ASSERT_TRUE(users.load(testing_support::SandboxGameServer::usersFile(), &error)) << error.toStdString();
    ASSERT_NE(users.find(QStringLiteral("player1")), nullptr);
    EXPECT_EQ(users.find(QStringLiteral("player1"))->sessionKey.reveal(), key);
    EXPECT_EQ(users.find(QStringLiteral("nobody")), nullptr);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("users.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"users": [{"name": "x", "sessionKey": "short"}]})");
    // Closing flushes the text to disk; load opens the file by its path and would otherwise find
    // it incomplete.
    file.close();
    sandbox::kit::UserDirectory bad;
    EXPECT_FALSE(bad.load(path, &error));
    EXPECT_FALSE(error.contains(QStringLiteral("short"))) << "the error names no key";
}

}  // namespace
}  // namespace sandbox_test
