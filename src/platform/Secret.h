#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Holds a value that must never reach a log: the session key, the login record and proof,
// decrypted payloads. It has no conversion to text, and Trace refuses it at compile time, so a
// secret can only be logged by calling reveal() on purpose.
template <typename T>
class Secret {
public:
    Secret() = default;
    explicit Secret(T value) : m_value(std::move(value)) {}

    const T& reveal() const { return m_value; }
    bool isEmpty() const { return m_value.isEmpty(); }
    qsizetype size() const { return m_value.size(); }

private:
    T m_value{};
};

using SecretText = Secret<QString>;
using SecretBytes = Secret<QByteArray>;

}  // namespace platform
