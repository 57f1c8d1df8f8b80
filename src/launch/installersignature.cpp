/*
 * Wraps libsodium's Ed25519 detached signatures for making and checking installer signatures, and
 * gathers public keys from a build option and a system keys file. Each function that calls into
 * libsodium runs startSodium() first, so callers need no separate setup. readKeysFile() opens the
 * file once, checks through that descriptor that it is a regular file owned by root and not
 * writable by group or others, applies the same ownership check to its folder, and only then reads
 * base64 keys line by line. trustedKeys() puts the built-in key ahead of those read from the file.
 */
#include "installersignature.h"

#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace InstallerSignature {

namespace {

// Keys files are a few lines; anything larger is not one.
constexpr qsizetype MaxKeysFileSize = 64 * 1024;

void startSodium()
{
    // Idempotent and thread-safe; fails only without a source of randomness.
    if (sodium_init() < 0)
        qFatal("libsodium cannot start");
}

// Root owns it and nobody else may write to it.
QString unsafeOwnership(const struct stat &info, const QString &what)
{
    // Any owner other than root, or any group or other write bit, refuses; e.g. mode 0644 owned by
    // root passes, 0664 does not.
    if (info.st_uid != 0)
        return QStringLiteral("%1 is not owned by root").arg(what);
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("%1 can be changed by others than root").arg(what);
    return {};
}

} // namespace

KeyPair newKeyPair()
{
    startSodium();
    KeyPair pair;
    pair.publicKey.resize(PublicKeySize);
    pair.secretKey.resize(SecretKeySize);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char *>(pair.secretKey.data()));
    return pair;
}

QByteArray sign(const QByteArray &secretKey, QByteArrayView message)
{
    startSodium();
    // A key of the wrong size gives an empty signature instead of handing libsodium a short
    // buffer.
    if (secretKey.size() != SecretKeySize)
        return {};
    QByteArray signature(SignatureSize, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(message.data()), quint64(message.size()),
                         reinterpret_cast<const unsigned char *>(secretKey.constData()));
    return signature;
}

bool verify(QByteArrayView message, QByteArrayView signature, const QList<QByteArray> &publicKeys)
{
    startSodium();
    if (signature.size() != SignatureSize)
        return false;
    // Keys of the wrong length are skipped and the first key that verifies ends the search; an
    // empty list never verifies.
    for (const QByteArray &key : publicKeys) {
        if (key.size() != PublicKeySize)
            continue;
        if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.data()),
                                        reinterpret_cast<const unsigned char *>(message.data()), quint64(message.size()),
                                        reinterpret_cast<const unsigned char *>(key.constData()))
            == 0)
            return true;
    }
    return false;
}

QString keyText(const QByteArray &publicKey)
{
    return QString::fromLatin1(publicKey.toBase64());
}

QByteArray keyFromText(QByteArrayView text)
{
    const QByteArray trimmed = text.trimmed().toByteArray();
    const auto decoded = QByteArray::fromBase64Encoding(trimmed, QByteArray::AbortOnBase64DecodingErrors);
    // Besides decoding to exactly 32 bytes, the text must re-encode to itself, so only canonical
    // base64 is accepted and other spellings of the same bytes are rejected.
    if (!decoded || decoded.decoded.size() != PublicKeySize || decoded.decoded.toBase64() != trimmed)
        return {};
    return decoded.decoded;
}

TrustedKeys readKeysFile(const QString &path)
{
    TrustedKeys result;
    // Opened first and then examined, so the file checked is the file read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // O_NOFOLLOW makes a symbolic link as the last path component fail here instead of being
    // followed.
    if (fd < 0) {
        // A missing file is no problem: the result is just empty, with no reason given.
        if (errno != ENOENT)
            result.problem = QStringLiteral("%1 cannot be read: %2").arg(path, QString::fromLocal8Bit(strerror(errno)));
        return result;
    }
    QFile file;
    struct stat info {};
    struct stat folder {};
    // The checks run in order and the first failure becomes the reason; the file is read only when
    // all pass.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.problem = QStringLiteral("%1 is not a plain file").arg(path);
    } else if (QString problem = unsafeOwnership(info, path); !problem.isEmpty()) {
        result.problem = problem;
    } else if (::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder) != 0) {
        result.problem = QStringLiteral("the folder of %1 cannot be examined").arg(path);
    } else if (QString problem = unsafeOwnership(folder, QFileInfo(path).absolutePath()); !problem.isEmpty()) {
        result.problem = problem;
    } else if (info.st_size > MaxKeysFileSize) {
        result.problem = QStringLiteral("%1 is too large to be a list of keys").arg(path);
    } else if (file.open(fd, QIODevice::ReadOnly)) {
        // Each line is a candidate key; blank, malformed and repeated lines are skipped without a
        // reason.
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &line : lines) {
            const QByteArray key = keyFromText(line);
            if (!key.isEmpty() && !result.keys.contains(key))
                result.keys.append(key);
        }
    }
    ::close(fd);
    return result;
}

TrustedKeys trustedKeys()
{
    // A problem with the file is kept even when the built-in key still gives a usable list.
    TrustedKeys result = readKeysFile(QString::fromLatin1(SystemKeysFile));
#ifdef QUENZAR_INSTALLER_PUBLIC_KEY
    const QByteArray builtIn = keyFromText(QUENZAR_INSTALLER_PUBLIC_KEY);
    // The built-in key goes first and is not added twice if the file lists it too.
    if (!builtIn.isEmpty() && !result.keys.contains(builtIn))
        result.keys.prepend(builtIn);
#endif
    return result;
}

} // namespace InstallerSignature
