#include "DominoClient.h"

#include "link/codec/CodecSettings.h"
#include "link/codec/DataParser.h"
#include "link/codec/LoginProof.h"
#include "link/codec/OpereationRequest.h"
#include "link/codec/PayloadJson.h"
#include "link/realtime/MessageWriter.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

link::CodecSettings codec() {
    return link::CodecSettings::dominoGame([](int) { return QString(); });
}

link::Json record(const link::ParamTable& data, int format, const QString& key) {
    if (!data.contains(link::ParamKey(format))) return {};
    const auto plain =
        link::DataParser::payloadText(codec(), format, data.value(link::ParamKey(format)).asString(), key);
    if (!plain) return {};
    const auto json = link::PayloadJson::read(*plain);
    return json && json->is_object() ? *json : link::Json();
}

// The formats the table sends its operations in: login, connect and tournament compressed only.
bool encrypted(int code) {
    return code != 1 && code != 16 && code != 50;
}

}  // namespace

DominoClient::DominoClient() {
    link::StreamReader::Callbacks callbacks;
    callbacks.initResponse = [this] { m_initialised = true; };
    callbacks.operationResponse = [this](int code, int returnCode, const link::ParamTable& data,
                                         const QString&) {
        m_responses.push_back(Response{code, returnCode, record(data, 3, m_sessionKey)});
    };
    callbacks.event = [this](int code, const link::ParamTable& data) {
        m_events.push_back(Event{code, record(data, 4, {})});
    };
    callbacks.pingReply = [](qint32, qint32) {};
    m_reader = std::make_unique<link::StreamReader>(std::move(callbacks));
}

DominoClient::~DominoClient() = default;

bool DominoClient::connect(quint16 port) {
    m_socket = std::make_unique<QTcpSocket>();
    QObject::connect(m_socket.get(), &QTcpSocket::readyRead, [this] { m_reader->feed(m_socket->readAll()); });
    m_socket->connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!testing_support::waitFor([this] { return m_socket->state() == QAbstractSocket::ConnectedState; }))
        return false;
    m_socket->write(link::MessageWriter::initMessage(QStringLiteral("VOVE")));
    return testing_support::waitFor(
               [this] { return m_initialised || m_socket->state() != QAbstractSocket::ConnectedState; },
               5'000) &&
           m_initialised;
}

int DominoClient::login(const QString& user, const QString& sessionKey, const QString& proofKey) {
    m_user = user;
    m_sessionKey = sessionKey;
    const auto proof = link::LoginProof::create(proofKey.isEmpty() ? sessionKey : proofKey);
    if (!proof) return -1;
    link::Json fields = link::Json::object();
    fields["6"] = proof->randomText().reveal().toStdString();
    fields["8"] = user.toStdString();
    fields["1"] = 1;
    fields["7"] = proof->encryptedRandomText().reveal().toStdString();
    fields["142"] = sessionKey.toStdString();
    fields["141"] = 3;
    fields["203"] = "test";
    const size_t from = m_responses.size();
    send(1, fields);
    const auto response = waitForResponse(1, from);
    return response ? response->returnCode : -1;
}

void DominoClient::send(int operationCode, const link::Json& parameters) {
    const auto payload = link::OpereationRequest::getOperationRequest(codec(), operationCode, parameters,
                                                                      encrypted(operationCode), m_sessionKey);
    m_socket->write(*link::MessageWriter::operationMessage(
        operationCode, {platform::AmfValue(payload->format), platform::AmfValue(payload->text)}));
}

void DominoClient::drop() {
    if (m_socket) m_socket->abort();
}

std::optional<DominoClient::Response> DominoClient::waitForResponse(int code, size_t from, int timeoutMs) {
    std::optional<Response> found;
    testing_support::waitFor(
        [&] {
            for (size_t i = from; i < m_responses.size(); ++i)
                if (m_responses[i].code == code) {
                    found = m_responses[i];
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

std::optional<DominoClient::Event> DominoClient::waitForEvent(int code, size_t from, int timeoutMs) {
    const auto index = waitForAnyEvent({code}, from, timeoutMs);
    if (!index) return std::nullopt;
    return m_events[*index];
}

std::optional<size_t> DominoClient::waitForAnyEvent(std::initializer_list<int> codes, size_t from,
                                                    int timeoutMs) {
    std::optional<size_t> found;
    testing_support::waitFor(
        [&] {
            for (size_t i = from; i < m_events.size(); ++i)
                for (const int code : codes)
                    if (m_events[i].code == code) {
                        found = i;
                        return true;
                    }
            return false;
        },
        timeoutMs);
    return found;
}

bool DominoClient::waitForClosed(int timeoutMs) {
    return testing_support::waitFor([this] { return m_socket->state() == QAbstractSocket::UnconnectedState; },
                                    timeoutMs);
}

}  // namespace sandbox_test
