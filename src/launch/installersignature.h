#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Detached Ed25519 signatures of the lobby installer: making and checking
// them, and the public keys the game trusts. A downloaded installer runs only
// when its signature verifies against one of those keys.
namespace InstallerSignature {

inline constexpr qsizetype PublicKeySize = 32;
inline constexpr qsizetype SecretKeySize = 64;
inline constexpr qsizetype SignatureSize = 64;

/// The file of further trusted keys, one base64 public key a line; it counts
/// only while root owns it and its folder and nobody else may write to them.
inline constexpr const char *SystemKeysFile = "/etc/quenzar/trusted-installer-keys";

/// A fresh key pair.
struct KeyPair {
    QByteArray publicKey;
    QByteArray secretKey;
};
KeyPair newKeyPair();

/// The detached signature of message under secretKey.
QByteArray sign(const QByteArray &secretKey, QByteArrayView message);

/// True when signature is message's signature under one of publicKeys.
bool verify(QByteArrayView message, QByteArrayView signature, const QList<QByteArray> &publicKeys);

/// A public key as it is written in the keys file and the build option: base64.
QString keyText(const QByteArray &publicKey);
/// The key a line of text holds; empty when it holds none.
QByteArray keyFromText(QByteArrayView text);

/// What a look for trusted keys gave.
struct TrustedKeys {
    QList<QByteArray> keys;
    QString problem; // why a keys file was passed over; empty when it was read or is absent
};

/// Reads the keys file at path; refused, with the reason, unless root owns the
/// file and its folder and neither can be written by anyone else.
TrustedKeys readKeysFile(const QString &path);

/// The key built into the game, if any, and those of SystemKeysFile.
TrustedKeys trustedKeys();

} // namespace InstallerSignature
