/*
 * Makes a throwaway CA and a server certificate by running openssl as a child process. The steps
 * build on each other: the CA key and certificate come first, then the server key with its signing
 * request, then the extensions file, and last the signing that needs them all. The first failing
 * step ends the run and leaves its message in *error. sharedTestCertificates runs this once per
 * program and hands out the same result afterwards.
 */
#include "support/TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace testing_support {
namespace {

// Runs one openssl command and blocks until it ends. Success takes a normal exit with code 0; a
// timeout, a crash or another code fails, and *error, if given, gets the subcommand and the
// output.
bool runOpenssl(const QStringList& arguments, const QString& workDir, QString* error) {
    QProcess process;
    process.setWorkingDirectory(workDir);
    // openssl writes its diagnostics to standard error; merging the channels lets readAll pick
    // them up for the error text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForStarted(30'000)) {
        if (error) *error = QStringLiteral("cannot start openssl: %1").arg(process.errorString());
        return false;
    }
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("openssl %1 failed: %2")
                         .arg(arguments.value(0), QString::fromLocal8Bit(process.readAll()).trimmed());
        return false;
    }
    return true;
}

bool writeText(const QString& path, const QByteArray& text, QString* error) {
    QFile file(path);
    // write returns the number of bytes accepted, or -1, so a partial write counts as a failure as
    // well.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace

std::optional<TestCertificates> generateTestCertificates(const QString& directory, QString* error) {
    const QDir dir(directory);
    if (!dir.exists()) {
        if (error) *error = QStringLiteral("directory %1 does not exist").arg(directory);
        return std::nullopt;
    }
    TestCertificates certs;
    certs.directory = dir.absolutePath();
    certs.caCertificate = dir.absoluteFilePath(QStringLiteral("ca.pem"));
    certs.caKey = dir.absoluteFilePath(QStringLiteral("ca.key"));
    certs.serverCertificate = dir.absoluteFilePath(QStringLiteral("server.pem"));
    certs.serverKey = dir.absoluteFilePath(QStringLiteral("server.key"));
    const QString request = dir.absoluteFilePath(QStringLiteral("server.csr"));
    const QString extensions = dir.absoluteFilePath(QStringLiteral("server.ext"));
    // -nodes leaves the private key unencrypted, so openssl asks for no passphrase, which would
    // stall an unattended run.
    const QStringList ecKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:P-256"), QStringLiteral("-nodes")};

    if (!runOpenssl(
            QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                QStringList{QStringLiteral("-keyout"), certs.caKey, QStringLiteral("-out"),
                            certs.caCertificate, QStringLiteral("-days"), QStringLiteral("3650"),
                            QStringLiteral("-subj"), QStringLiteral("/CN=Test CA"), QStringLiteral("-addext"),
                            QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                            QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
            certs.directory, error))
        return std::nullopt;
    // Without -x509 this makes a signing request along with the server key; the CA signs it below.
    if (!runOpenssl(QStringList{QStringLiteral("req")} + ecKey +
                        QStringList{QStringLiteral("-keyout"), certs.serverKey, QStringLiteral("-out"),
                                    request, QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
                    certs.directory, error))
        return std::nullopt;
    // x509 -req does not take extensions over from the request by default, so they come from this
    // file. Clients match the host against subjectAltName, hence both the address and localhost.
    if (!writeText(extensions,
                   "basicConstraints=critical,CA:FALSE\n"
                   "keyUsage=critical,digitalSignature,keyEncipherment\n"
                   "extendedKeyUsage=serverAuth\n"
                   "subjectAltName=IP:127.0.0.1,DNS:localhost\n",
                   error))
        return std::nullopt;
    if (!runOpenssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), request,
                     QStringLiteral("-CA"), certs.caCertificate, QStringLiteral("-CAkey"), certs.caKey,
                     QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), certs.serverCertificate,
                     QStringLiteral("-days"), QStringLiteral("825"), QStringLiteral("-extfile"), extensions},
                    certs.directory, error))
        return std::nullopt;
    return certs;
}

const TestCertificates* sharedTestCertificates(QString* error) {
    struct Shared {
        std::unique_ptr<QTemporaryDir> dir;
        std::optional<TestCertificates> certs;
        QString error;
        bool tried = false;
    };
    static Shared shared;
    if (!shared.tried) {
        // Set before the attempt, so a failure is remembered too and later calls report the same
        // error without running openssl again.
        shared.tried = true;
        // Held by the static, so the directory and its files last until the program exits.
        shared.dir = std::make_unique<QTemporaryDir>();
        if (!shared.dir->isValid()) {
            shared.error =
                QStringLiteral("cannot make a temporary directory: %1").arg(shared.dir->errorString());
        } else {
            shared.certs = generateTestCertificates(shared.dir->path(), &shared.error);
        }
    }
    if (!shared.certs && error) *error = shared.error;
    return shared.certs ? &*shared.certs : nullptr;
}

}  // namespace testing_support
