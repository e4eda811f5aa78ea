#include "TableClient.h"

#include "link/codec/CodecSettings.h"
#include "link/codec/DataParser.h"
#include "link/codec/JsonFields.h"
#include "link/codec/LoginProof.h"
#include "link/codec/OpereationRequest.h"
#include "link/codec/PayloadJson.h"
#include "link/realtime/MessageWriter.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

link::CodecSettings codec() {
    return link::CodecSettings::backgammonGame([](int) { return QString(); });
}

link::Json member(const link::ParamTable& data, int format, const char* name, const QString& key) {
    const QString text = data.value(link::ParamKey(format)).asString();
    const auto plain = link::DataParser::payloadText(codec(), format, text, key);
    if (!plain) return {};
    const auto record = link::PayloadJson::read(*plain);
    if (!record || !record->is_object() || !record->contains(name)) return {};
    return (*record)[name];
}

}  // namespace

TableClient::TableClient() {
    link::StreamReader::Callbacks callbacks;
    callbacks.initResponse = [this] { m_initialised = true; };
    callbacks.operationResponse = [this](int code, int returnCode, const link::ParamTable& data,
                                         const QString&) {
        Response response{code, returnCode, {}};
        if (data.contains(link::ParamKey(3))) response.answer = member(data, 3, "2", m_sessionKey);
        if (data.contains(link::ParamKey(1))) response.answer = member(data, 1, "2", {});
        m_responses.push_back(std::move(response));
    };
    callbacks.event = [this](int code, const link::ParamTable& data) {
        m_events.push_back(Event{code, member(data, 4, "3", {})});
    };
    callbacks.pingReply = [this](qint32, qint32 clock) {
        ++m_pingReplies;
        m_echoedClock = clock;
    };
    m_reader = std::make_unique<link::StreamReader>(std::move(callbacks));
}

TableClient::~TableClient() = default;

bool TableClient::connect(quint16 port, const QString& applicationId) {
    m_socket = std::make_unique<QTcpSocket>();
    QObject::connect(m_socket.get(), &QTcpSocket::readyRead, [this] { m_reader->feed(m_socket->readAll()); });
    m_socket->connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!testing_support::waitFor([this] { return m_socket->state() == QAbstractSocket::ConnectedState; }))
        return false;
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->write(link::MessageWriter::initMessage(applicationId));
    return testing_support::waitFor(
               [this] { return m_initialised || m_socket->state() != QAbstractSocket::ConnectedState; },
               5'000) &&
           m_initialised;
}

int TableClient::login(const QString& user, const QString& sessionKey, const QString& proofKey) {
    m_sessionKey = sessionKey;
    const auto proof = link::LoginProof::create(proofKey.isEmpty() ? sessionKey : proofKey);
    if (!proof) return -1;
    link::Json fields = link::Json::object();
    fields["UserName"] = user.toStdString();
    fields["RandomText"] = proof->randomText().reveal().toStdString();
    fields["EncryptedRandomText"] = proof->encryptedRandomText().reveal().toStdString();
    fields["OperatorId"] = 1;
    fields["Browser"] = "test";
    fields["SessionKey"] = sessionKey.toStdString();
    const auto payload =
        link::OpereationRequest::getOperationRequest(codec(), 1, link::Json{{"1", fields}}, false);
    const size_t from = m_responses.size();
    m_socket->write(*link::MessageWriter::operationMessage(
        1, {platform::AmfValue(payload->format), platform::AmfValue(payload->text)}));
    const auto response = waitForResponse(1, from);
    return response ? response->returnCode : -1;
}

void TableClient::send(int operationCode, const link::Json& fields) {
    sendParameters(operationCode, link::Json{{"1", fields}});
}

void TableClient::sendParameters(int operationCode, const link::Json& parameters) {
    const bool encrypt = operationCode != 8;
    const auto payload =
        link::OpereationRequest::getOperationRequest(codec(), operationCode, parameters, encrypt, m_sessionKey);
    m_socket->write(*link::MessageWriter::operationMessage(
        operationCode, {platform::AmfValue(payload->format), platform::AmfValue(payload->text)}));
}

void TableClient::ping(qint32 clock) {
    m_socket->write(link::MessageWriter::pingRequest(clock));
}

bool TableClient::waitForPingReply(int timeoutMs) {
    const int before = m_pingReplies;
    return testing_support::waitFor([&] { return m_pingReplies > before; }, timeoutMs);
}

void TableClient::drop() {
    if (m_socket) m_socket->abort();
}

std::optional<TableClient::Response> TableClient::waitForResponse(int code, size_t from, int timeoutMs) {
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

std::optional<TableClient::Event> TableClient::waitForEvent(int code, size_t from, int timeoutMs) {
    const auto index = waitForAnyEvent({code}, from, timeoutMs);
    if (!index) return std::nullopt;
    return m_events[*index];
}

std::optional<TableClient::Event> TableClient::waitForEventWith(int code, const char* field,
                                                               const QString& value, size_t from, int timeoutMs) {
    std::optional<Event> found;
    testing_support::waitFor(
        [&] {
            for (size_t i = from; i < m_events.size(); ++i) {
                if (m_events[i].code == code && link::JsonFields::text(m_events[i].event, field) == value) {
                    found = m_events[i];
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

std::optional<size_t> TableClient::waitForAnyEvent(std::initializer_list<int> codes, size_t from,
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

bool TableClient::waitForClosed(int timeoutMs) {
    return testing_support::waitFor([this] { return m_socket->state() == QAbstractSocket::UnconnectedState; },
                                    timeoutMs);
}

}  // namespace sandbox_test
