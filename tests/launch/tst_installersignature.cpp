/*
 * Checks the installer signature helpers: signing with a fresh key pair and verifying against a
 * list of trusted public keys, reading one base64 key from a line of text, and loading a keys file
 * whose keys count only if the file and its folder pass ownership and permission checks. The
 * keys-file cases are data-driven: each row names a setup that alters a freshly written file, and
 * the expected problem text is matched as a substring of what readKeysFile reports. Rows that need
 * root ownership are skipped for other users, and the remaining rows then expect the
 * not-owned-by-root complaint instead.
 */
#include "installersignature.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// The installer's signatures and the keys the game trusts: a keys file counts
// only while nobody but root can change it.
class tst_installersignature : public QObject {
    Q_OBJECT

private slots:
    void signatureVerifiesOnlyTheSignedBytesUnderItsKey();
    void keyTextReadsOnlyWholeKeys_data();
    void keyTextReadsOnlyWholeKeys();
    void keysFileCountsOnlyWhenOnlyRootCanChangeIt_data();
    void keysFileCountsOnlyWhenOnlyRootCanChangeIt();
};

void tst_installersignature::signatureVerifiesOnlyTheSignedBytesUnderItsKey()
{
    const auto publisher = InstallerSignature::newKeyPair();
    const auto stranger = InstallerSignature::newKeyPair();
    const QByteArray installer("MZ the installer");
    const QByteArray signature = InstallerSignature::sign(publisher.secretKey, installer);
    QCOMPARE(signature.size(), InstallerSignature::SignatureSize);

    QVERIFY(InstallerSignature::verify(installer, signature, {publisher.publicKey}));
    // Verification succeeds when any key in the list matches, wherever it stands in the list; an
    // empty list matches nothing.
    QVERIFY(InstallerSignature::verify(installer, signature, {stranger.publicKey, publisher.publicKey}));
    QVERIFY(!InstallerSignature::verify(installer, signature, {stranger.publicKey}));
    QVERIFY(!InstallerSignature::verify(installer, signature, {}));
    // One appended byte, one flipped bit at byte 10, or a signature cut to 63 bytes each make
    // verification fail.
    QVERIFY(!InstallerSignature::verify(installer + ' ', signature, {publisher.publicKey}));
    QByteArray flipped = signature;
    flipped[10] = char(flipped[10] ^ 1);
    QVERIFY(!InstallerSignature::verify(installer, flipped, {publisher.publicKey}));
    QVERIFY(!InstallerSignature::verify(installer, signature.left(63), {publisher.publicKey}));
}

void tst_installersignature::keyTextReadsOnlyWholeKeys_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("isKey");
    const QByteArray key = QByteArray(InstallerSignature::PublicKeySize, '\x5a').toBase64();
    QTest::newRow("key") << key << true;
    // Surrounding blanks and a carriage return are tolerated, while a leading '#' makes the line a
    // comment that yields no key.
    QTest::newRow("key among blanks") << "  " + key + "\r" << true;
    QTest::newRow("comment") << "# " + key << false;
    QTest::newRow("too short") << key.left(40) + "=" << false;
    QTest::newRow("not base64") << QByteArray(key).replace('W', '!') << false;
    // Well-formed base64 of the wrong length, such as a secret key's, is refused, so only a public
    // key's exact size reads as a key.
    QTest::newRow("secret key") << QByteArray(InstallerSignature::SecretKeySize, '\x5a').toBase64() << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_installersignature::keyTextReadsOnlyWholeKeys()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, isKey);
    QCOMPARE(!InstallerSignature::keyFromText(text).isEmpty(), isKey);
}

void tst_installersignature::keysFileCountsOnlyWhenOnlyRootCanChangeIt_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("problem"); // empty: the keys count

    QTest::newRow("root's, readable by all") << "plain" << "";
    QTest::newRow("writable by its group") << "group-writable" << "can be changed by others than root";
    QTest::newRow("writable by all") << "world-writable" << "can be changed by others than root";
    QTest::newRow("owned by a player") << "player-owned" << "is not owned by root";
    QTest::newRow("folder writable by all") << "open-folder" << "can be changed by others than root";
    QTest::newRow("a link to another file") << "symlink" << "cannot be read";
}

void tst_installersignature::keysFileCountsOnlyWhenOnlyRootCanChangeIt()
{
    QFETCH(QString, setup);
    QFETCH(QString, problem);
    // Ownership can only be given away, and root's files only made, by root;
    // a player's own files never count.
    if (::geteuid() != 0 && (setup == "plain" || setup == "player-owned"))
        QSKIP("needs root to make root's and a player's files");
    // Without root the file belongs to the test's user, so every setup but the symlink expects the
    // ownership complaint; the symlink row still expects 'cannot be read', so the link must be
    // refused ahead of any ownership check.
    if (::geteuid() != 0 && setup != "symlink")
        problem = QStringLiteral("is not owned by root");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Mode 0705: only the owner can write to the folder, so the folder passes unless the
    // open-folder setup widens it.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                  | QFile::ExeOther));
    const auto key = InstallerSignature::newKeyPair().publicKey;
    const QString path = dir.filePath("trusted-installer-keys");
    QFile file(setup == "symlink" ? dir.filePath("elsewhere") : path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Besides the one key, the file holds a comment, a blank line and a non-key line; the expected
    // result is exactly that key, so such lines are skipped rather than spoiling the file.
    file.write("# the publisher's key\n\n" + InstallerSignature::keyText(key).toLatin1() + "\nnot a key\n");
    file.close();
    ::chmod(QFile::encodeName(file.fileName()).constData(), 0644);

    if (setup == "group-writable")
        ::chmod(QFile::encodeName(path).constData(), 0664);
    else if (setup == "world-writable")
        ::chmod(QFile::encodeName(path).constData(), 0666);
    else if (setup == "player-owned")
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    else if (setup == "open-folder")
        ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    else if (setup == "symlink")
        QVERIFY(QFile::link(file.fileName(), path));

    const auto trusted = InstallerSignature::readKeysFile(path);
    if (problem.isEmpty()) {
        QCOMPARE(trusted.keys, QList<QByteArray>{key});
        QVERIFY2(trusted.problem.isEmpty(), qPrintable(trusted.problem));
    } else {
        // On any problem no keys come back at all, not even the valid one in the file.
        QVERIFY(trusted.keys.isEmpty());
        QVERIFY2(trusted.problem.contains(problem), qPrintable(trusted.problem));
    }
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
}

QTEST_MAIN(tst_installersignature)
#include "tst_installersignature.moc"
