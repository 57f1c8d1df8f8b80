// quenzar-installer-sign: the publisher's side of the lobby installer's
// signature. It makes a key pair (the secret half stays with whoever builds
// installers; the public half goes into the game's build option or into
// /etc/quenzar/trusted-installer-keys) and signs an installer, writing the
// detached signature the web server hands out beside it.
#include "installersignature.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

namespace {

// Printed to stdout for --help. For wrong arguments it goes to stderr, with exit status 2.
constexpr const char *Usage =
    "Usage: quenzar-installer-sign --new-key SECRET-KEY-FILE\n"
    "       quenzar-installer-sign --sign SECRET-KEY-FILE INSTALLER [SIGNATURE-FILE]\n"
    "\n"
    "--new-key writes a fresh secret key (readable by its owner only) and prints\n"
    "the public key, one base64 line, for QUENZAR_INSTALLER_PUBLIC_KEY or for\n"
    "/etc/quenzar/trusted-installer-keys.\n"
    "--sign writes the detached Ed25519 signature of INSTALLER, by default to\n"
    "INSTALLER.sig; serve it with quenzar-scores --installer-signature.\n";

// Prefixes the message with the tool name, prints it on stderr, and returns 1 so callers can
// return it directly as the exit status.
int fail(const QString &message)
{
    std::fprintf(stderr, "quenzar-installer-sign: %s\n", qPrintable(message));
    return 1;
}

// NewOnly makes the open fail if the path already exists, and the permissions are applied when the
// file is created. A short write or a failed flush counts as failure, and error is set only on
// failure.
bool writeNew(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions) || file.write(bytes) != bytes.size()
        || !file.flush()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

int newKey(const QString &secretPath)
{
    // The secret key is stored base64 with a newline and readable by its owner only. The public
    // key is printed only after that write succeeds, so a failed run prints nothing on stdout.
    const InstallerSignature::KeyPair pair = InstallerSignature::newKeyPair();
    QString error;
    // NewOnly: an existing secret key is never overwritten by accident.
    if (!writeNew(secretPath, pair.secretKey.toBase64() + '\n', QFile::ReadOwner | QFile::WriteOwner, &error))
        return fail(error);
    std::printf("%s\n", qPrintable(InstallerSignature::keyText(pair.publicKey)));
    return 0;
}

int signFile(const QString &secretPath, const QString &installerPath, const QString &signaturePath)
{
    QFile secretFile(secretPath);
    if (!secretFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(secretPath, secretFile.errorString()));
    // trimmed() strips the newline that newKey writes. A decoded length other than SecretKeySize
    // is rejected before the installer is opened.
    const QByteArray secret = QByteArray::fromBase64(secretFile.readAll().trimmed());
    if (secret.size() != InstallerSignature::SecretKeySize)
        return fail(QStringLiteral("%1 holds no secret key").arg(secretPath));

    QFile installer(installerPath);
    if (!installer.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(installerPath, installer.errorString()));
    // The installer is memory-mapped rather than read. A zero-length file is never mapped, and the
    // signature is then made over an empty view. The mapping stays valid while installer is open,
    // which covers the sign call.
    const qint64 size = installer.size();
    const uchar *mapped = size > 0 ? installer.map(0, size) : nullptr;
    if (size > 0 && !mapped)
        return fail(QStringLiteral("cannot read %1: %2").arg(installerPath, installer.errorString()));
    const QByteArray signature = InstallerSignature::sign(
        secret, QByteArrayView(reinterpret_cast<const char *>(mapped), size));

    QFile out(signaturePath);
    // Unlike the secret key, an existing signature file is truncated and overwritten.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(signature) != signature.size() || !out.flush())
        return fail(QStringLiteral("cannot write %1: %2").arg(signaturePath, out.errorString()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // With no arguments command is empty, which matches no option and falls through to the usage
    // error.
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (command == QLatin1String("--help")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (command == QLatin1String("--new-key") && argc == 3)
        return newKey(QString::fromLocal8Bit(argv[2]));
    // The signature path is optional and defaults to INSTALLER.sig.
    if (command == QLatin1String("--sign") && (argc == 4 || argc == 5)) {
        const QString installer = QString::fromLocal8Bit(argv[3]);
        return signFile(QString::fromLocal8Bit(argv[2]), installer,
                        argc == 5 ? QString::fromLocal8Bit(argv[4]) : installer + QStringLiteral(".sig"));
    }
    std::fputs(Usage, stderr);
    return 2;
}
