#pragma once

#include <QString>

#include <optional>

namespace testing_support {

// A private CA and a server certificate it signed, for CN and SAN 127.0.0.1 and localhost,
// as PEM files. The keys are EC P-256, made by the openssl command.
struct TestCertificates {
    QString directory;
    QString caCertificate;
    QString caKey;
    QString serverCertificate;
    QString serverKey;
};

// Writes a fresh CA and server certificate into directory (which must exist). Returns nullopt
// and fills *error with the failing step and openssl's message when it cannot.
std::optional<TestCertificates> generateTestCertificates(const QString& directory, QString* error = nullptr);

// One set for the whole test program, made on first use in a temporary directory. Null when
// generating failed; *error then tells why.
const TestCertificates* sharedTestCertificates(QString* error = nullptr);

}  // namespace testing_support
