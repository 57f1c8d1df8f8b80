#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSize>
#include <QtEndian>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The width and height a PNG file's header gives; empty when it is no PNG.
QSize pngSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return {};
    const auto number = [&head](int at) { return qFromBigEndian<quint32>(head.constData() + at); };
    return QSize(int(number(16)), int(number(20)));
}

} // namespace

// The Debian package: built from the build tree with CPack, it holds the
// programs under /usr/games with their manual pages, the desktop entries, the
// icons, valid AppStream metadata, the catalogues of the windows' languages,
// the changelog and the copyright file; it asks for the Qt runtime, its
// programs run from where it unpacks, and Debian's own checker finds nothing
// to complain about.
class tst_package : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void holdsProgramsDesktopEntriesAndIcons();
    void declaresItselfAndItsLibraries();
    void metadataAndDesktopEntriesAreValid();
    void unpackedProgramsRunWithoutTheBuildTree();
    void manualPageForEveryProgram();
    void lintianFindsNoErrorsOrWarnings();

private:
    // Runs a program to its end; false when it failed, with its output in \a out.
    static bool run(const QString &program, const QStringList &arguments, QByteArray *out = nullptr,
                    const QString &folder = QString());

    QTemporaryDir m_work;
    QString m_deb;
    QString m_root;
    QMap<QString, QString> m_entries; // path in the package -> mode and owner
};

bool tst_package::run(const QString &program, const QStringList &arguments, QByteArray *out, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1)) {
        qWarning("%s did not run: %s", qPrintable(program), qPrintable(process.errorString()));
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s %s failed:\n%s\n%s", qPrintable(program), qPrintable(arguments.join(' ')),
                 process.readAllStandardOutput().constData(), process.readAllStandardError().constData());
        return false;
    }
    if (out)
        *out = process.readAllStandardOutput();
    return true;
}

void tst_package::initTestCase()
{
    QVERIFY(m_work.isValid());
    const QString build = qEnvironmentVariable("QUENZAR_BUILD_DIR");
    QVERIFY(QFileInfo::exists(build + "/CPackConfig.cmake"));

    const QString out = m_work.filePath("out");
    QVERIFY(run("cpack", {"-G", "DEB", "-B", out, "--config", build + "/CPackConfig.cmake"}, nullptr, build));
    const QStringList debs = QDir(out).entryList({"*.deb"}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    m_deb = QDir(out).filePath(debs.first());

    QByteArray listing;
    QVERIFY(run("dpkg-deb", {"--contents", m_deb}, &listing));
    for (const QByteArray &line : listing.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6)
            m_entries.insert(QString::fromUtf8(fields.at(5)), QString::fromUtf8(fields.at(0) + ' ' + fields.at(1)));
    }

    m_root = m_work.filePath("root");
    QVERIFY(run("dpkg-deb", {"--extract", m_deb, m_root}));
}

void tst_package::holdsProgramsDesktopEntriesAndIcons()
{
    const QStringList programs = QString(QUENZAR_PACKAGED_PROGRAMS).split(',');
    QVERIFY(programs.contains("quenzar-lobby"));
    for (const QString &program : programs) {
        const QString path = "./usr/games/" + program;
        QVERIFY2(m_entries.contains(path), qPrintable(path));
        QCOMPARE(m_entries.value(path), QStringLiteral("-rwxr-xr-x root/root"));
    }
    const QStringList files = {
        "./usr/share/applications/quenzar.desktop",
        "./usr/share/applications/quenzar-lobby.desktop",
        "./usr/share/metainfo/io.github.quenzar.Quenzar.metainfo.xml",
        "./usr/share/icons/hicolor/48x48/apps/quenzar.png",
        "./usr/share/icons/hicolor/128x128/apps/quenzar.png",
        "./usr/share/icons/hicolor/48x48@2/apps/quenzar.png",
        "./usr/share/icons/hicolor/128x128@2/apps/quenzar.png",
        "./usr/share/icons/hicolor/scalable/apps/quenzar.svg",
        "./usr/share/doc/quenzar/copyright",
        "./usr/share/doc/quenzar/changelog.gz",
        "./usr/share/quenzar/translations/quenzar_de.qm",
        "./usr/share/quenzar/translations/quenzar_fr.qm",
    };
    for (const QString &path : files) {
        QVERIFY2(m_entries.contains(path), qPrintable(path));
        QCOMPARE(m_entries.value(path), QStringLiteral("-rw-r--r-- root/root"));
    }
    // Each icon of a "@2" folder is its size drawn at twice the pixels.
    for (int size : {48, 128}) {
        const QString folder = m_root + QString("/usr/share/icons/hicolor/%1x%1").arg(size);
        QCOMPARE(pngSize(folder + "/apps/quenzar.png"), QSize(size, size));
        QCOMPARE(pngSize(folder + "@2/apps/quenzar.png"), QSize(2 * size, 2 * size));
    }
    // Nothing outside /usr, nothing in /usr/bin, and no test or tool of the build tree.
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        QVERIFY2(it.key() == "./" || it.key().startsWith("./usr/"), qPrintable(it.key()));
        QVERIFY2(!it.key().startsWith("./usr/bin/"), qPrintable(it.key()));
        if (it.key().startsWith("./usr/games/") && it.key() != "./usr/games/")
            QVERIFY2(programs.contains(it.key().mid(12)), qPrintable(it.key()));
    }
}

void tst_package::declaresItselfAndItsLibraries()
{
    QByteArray out;
    QVERIFY(run("dpkg-deb", {"--field", m_deb, "Package", "Version", "Section", "Depends"}, &out));
    const QString fields = QString::fromUtf8(out);
    QVERIFY2(fields.contains("Package: quenzar\n"), qPrintable(fields));
    QVERIFY2(fields.contains("Version: 1.0.8\n"), qPrintable(fields));
    QVERIFY2(fields.contains("Section: games\n"), qPrintable(fields));
    for (const char *library : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6network6", "libc6"})
        QVERIFY2(fields.contains(QLatin1String(library)), qPrintable(fields));
}

void tst_package::metadataAndDesktopEntriesAreValid()
{
    QVERIFY(run("appstreamcli", {"validate", "--no-net", m_root + "/usr/share/metainfo/io.github.quenzar.Quenzar.metainfo.xml"}));
    for (const char *entry : {"quenzar", "quenzar-lobby"}) {
        const QString path = m_root + "/usr/share/applications/" + entry + ".desktop";
        QVERIFY(run("desktop-file-validate", {path}));
        // What the entry starts and shows is in the package.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains("\nExec=" + QString::fromLatin1(entry) + "\n"));
        QVERIFY(QFileInfo::exists(m_root + "/usr/games/" + entry));
        QVERIFY(text.contains("\nIcon=quenzar\n"));
    }
}

void tst_package::unpackedProgramsRunWithoutTheBuildTree()
{
    const QString lobby = m_root + "/usr/games/quenzar-lobby";
    QByteArray out;
    QVERIFY(run(lobby, {"--version"}, &out));
    QCOMPARE(out, QByteArray("quenzar-lobby 1.0.8\n"));
    QVERIFY(run(lobby, {"--help"}, &out));
    QVERIFY(out.startsWith("Usage: quenzar-lobby"));

    const QString build = QDir(qEnvironmentVariable("QUENZAR_BUILD_DIR")).canonicalPath();
    QDirIterator programs(m_root + "/usr/games", QDir::Files);
    while (programs.hasNext()) {
        const QString program = programs.next();
        QByteArray dynamic;
        QVERIFY2(run("readelf", {"--dynamic", program}, &dynamic), qPrintable(program));
        QVERIFY2(!dynamic.contains(build.toUtf8()), qPrintable(program + " still points into the build tree"));
    }
}

void tst_package::manualPageForEveryProgram()
{
    // The score server is a service (section 8); everything else is a game (section 6).
    for (const QString &program : QString(QUENZAR_PACKAGED_PROGRAMS).split(',')) {
        const QString section = program == "quenzar-scores" ? "8" : "6";
        const QString page = "./usr/share/man/man" + section + "/" + program + "." + section + ".gz";
        QVERIFY2(m_entries.contains(page), qPrintable(page));
        QCOMPARE(m_entries.value(page), QStringLiteral("-rw-r--r-- root/root"));
        // man renders it without a single complaint about the source.
        QProcess man;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("MANWIDTH", "80");
        environment.insert("LC_ALL", "C.UTF-8");
        man.setProcessEnvironment(environment);
        man.start("man", {"--warnings", "-E", "UTF-8", "-l", m_root + page.mid(1)});
        QVERIFY(man.waitForFinished(60000));
        QCOMPARE(man.exitCode(), 0);
        const QByteArray text = man.readAllStandardOutput();
        QVERIFY2(text.contains("NAME") && text.contains(program.toUtf8()), text.constData());
        QCOMPARE(man.readAllStandardError(), QByteArray());

        // Every option the program's --help names is in its page, so the page
        // keeps up when an option is added.
        QByteArray help;
        QVERIFY(run(m_root + "/usr/games/" + program, {"--help"}, &help));
        static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*[a-z]"));
        for (auto it = option.globalMatch(QString::fromUtf8(help)); it.hasNext();) {
            const QString name = it.next().captured();
            QVERIFY2(QString::fromUtf8(text).contains(name), qPrintable(page + " does not name " + name));
        }
    }
}

void tst_package::lintianFindsNoErrorsOrWarnings()
{
#ifdef QUENZAR_SANITIZED_BUILD
    QSKIP("a package of sanitizer-built programs is not one anyone ships");
#endif
    if (QStandardPaths::findExecutable("lintian").isEmpty())
        QSKIP("lintian is not installed (scripts/install-deps installs it)");
    QProcess lintian;
    // --fail-on error,warning: any error or warning tag makes lintian fail;
    // overrides in the package are honoured, each with its written reason.
    lintian.start("lintian", {"--fail-on", "error,warning", "--tag-display-limit", "0", m_deb});
    QVERIFY(lintian.waitForFinished(-1));
    const QByteArray out = lintian.readAllStandardOutput() + lintian.readAllStandardError();
    QVERIFY2(lintian.exitStatus() == QProcess::NormalExit && lintian.exitCode() == 0, out.constData());
}

QTEST_GUILESS_MAIN(tst_package)
#include "tst_package.moc"
