/*
 * Tests the chat log helpers without a server: building chat, action and phrase messages,
 * splitting relayed lines into text and colour, drawing lines into a QTextEdit, and finding,
 * selecting and opening links under a point. For the whole run, every listed scheme's desktop
 * handler points at an OpenedUrls collector, so tests read the addresses that would have been
 * opened.
 */
#include "chatlines.h"
#include "chatlog.h"
#include "chatlogpoint.h"
#include "colortext.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

// Collects the addresses the desktop was asked to open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Every address handed to open, in order; tests clear it before they act.
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class TestChatLog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void enterSendsChatActionOrNothing_data();
    void enterSendsChatActionOrNothing();
    void phraseButtonSendsSaysAndActionColour();
    void relayedLineTakesItsColourOrRed_data();
    void relayedLineTakesItsColourOrRed();

    void headUpToTheColonIsBold();
    void scrollOffKeepsViewAndCaret();
    void linkUnderThePointerIsFoundAndOpened();
    void clickBelowTheLastLineFindsNothing();
    void onlySafeSchemesReachTheDesktop_data();
    void onlySafeSchemesReachTheDesktop();

private:
    OpenedUrls m_opened;
};

namespace {

// This list also holds schemes that must never be opened, so a link that got through lands in the
// collector and the test can see it.
const QStringList Schemes{"http", "https", "ftp", "mailto", "file", "telnet", "gopher", "news"};

} // namespace

void TestChatLog::initTestCase()
{
    for (const QString &scheme : Schemes)
        QDesktopServices::setUrlHandler(scheme, &m_opened, "open");
}

void TestChatLog::cleanupTestCase()
{
    // Desktop handlers are process-wide, so none is left pointing at m_opened.
    for (const QString &scheme : Schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestChatLog::enterSendsChatActionOrNothing_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("sent");
    // Player number, text, a bar and the colour name; a '+' in the text goes out as typed.
    // "/mewaves" loses four characters, so "aves" is sent; "/ME" and other slash commands send
    // nothing.
    QTest::newRow("chat") << "hello" << "CMD_chat+3+hello|clBlack";
    QTest::newRow("chat holding a plus") << "a+b" << "CMD_chat+3+a+b|clBlack";
    QTest::newRow("action") << "/me waves" << "CMD_action+3+waves|clRed";
    QTest::newRow("action without its blank") << "/mewaves" << "CMD_action+3+aves|clRed";
    QTest::newRow("action in capitals") << "/ME waves" << "";
    QTest::newRow("other command") << "/quit" << "";
    QTest::newRow("empty") << "" << "";
}

void TestChatLog::enterSendsChatActionOrNothing()
{
    QFETCH(QString, entry);
    QFETCH(QString, sent);
    // Player 3, with black for chat and red for actions, as the expected rows show.
    const std::optional<std::string> message = chatMessageFor(3, entry, colortext::black, colortext::red);
    QCOMPARE(message.has_value(), !sent.isEmpty());
    if (message)
        QCOMPARE(QString::fromStdString(*message), sent);
}

void TestChatLog::phraseButtonSendsSaysAndActionColour()
{
    QCOMPARE(QString::fromStdString(phraseMessageFor(2, "Nice Trail", colortext::blue)),
             QString("CMD_phrase+2+ says: Nice Trail|clBlue"));
}

void TestChatLog::relayedLineTakesItsColourOrRed_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::int32_t>("colour");
    // The text ends at the first bar; if what follows is not one named or hex colour, as with a
    // second bar or with no bar at all, the line falls back to red.
    QTest::newRow("chat") << "Ann chats: hi|clNavy" << "Ann chats: hi" << colortext::navy;
    QTest::newRow("hex colour") << "Ann waves|$00FF0000" << "Ann waves" << colortext::blue;
    QTest::newRow("bar typed in the text") << "Ann chats: a|b|clBlue" << "Ann chats: a" << colortext::red;
    QTest::newRow("no bar") << "Ann chats: plain" << "Ann chats: plain" << colortext::red;
}

void TestChatLog::relayedLineTakesItsColourOrRed()
{
    QFETCH(QString, payload);
    QFETCH(QString, text);
    QFETCH(std::int32_t, colour);
    const ChatLine line = chatLineFromPayload(payload);
    QCOMPARE(line.text, text);
    QCOMPARE(line.colour, colour);
}

void TestChatLog::headUpToTheColonIsBold()
{
    QTextEdit log;
    // Up to the first colon is bold and the rest is normal in the given colour. Position 3 reads
    // the format of a letter of "Ann", and 12 of a letter of "see", so the second colon does not
    // widen the bold part; a line with no colon stays normal.
    appendChatLine(&log, "Ann chats: see: this", Qt::blue, false);
    appendChatLine(&log, "You are Connected.", Qt::blue, false);
    QCOMPARE(log.toPlainText(), QString("Ann chats: see: this\nYou are Connected."));

    QTextCursor cursor(log.document());
    cursor.setPosition(3);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    cursor.setPosition(12);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::blue));
    cursor.setPosition(log.toPlainText().indexOf("Connected") + 1);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
}

void TestChatLog::scrollOffKeepsViewAndCaret()
{
    QTextEdit log;
    log.resize(300, 100);
    log.show();
    for (int i = 0; i < 40; ++i)
        appendChatLine(&log, QString("line %1").arg(i), Qt::black, false);
    QScrollBar *bar = log.verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
    bar->setValue(bar->maximum() / 3);
    QTextCursor caret(log.document());
    caret.setPosition(5);
    log.setTextCursor(caret);
    const int view = bar->value();

    // When the last argument is true, the reader's scroll position and caret stay put. When it is
    // false, the log jumps to the bottom and the caret moves to the last position, which is
    // characterCount minus one.
    appendChatLine(&log, "Bo chats: new", Qt::black, true);
    QCOMPARE(bar->value(), view);
    QCOMPARE(log.textCursor().position(), 5);

    appendChatLine(&log, "Bo chats: newer", Qt::black, false);
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(log.textCursor().position(), log.document()->characterCount() - 1);
}

void TestChatLog::linkUnderThePointerIsFoundAndOpened()
{
    QTextEdit log;
    log.resize(500, 120);
    log.show();
    // The found link leaves out the surrounding parentheses and the full stop.
    appendChatLine(&log, "Ann chats: rules at (http://quenzar.example/rules).", Qt::black, false);
    appendChatLine(&log, "Bo chats: thanks", Qt::black, false);
    const int at = log.toPlainText().indexOf("quenzar.example");
    const std::optional<ChatLink> link = chatLinkAt(&log, pointOf(log, at));
    QVERIFY(link.has_value());
    QCOMPARE(link->text, QString("http://quenzar.example/rules"));

    selectChatLink(&log, *link);
    QCOMPARE(log.textCursor().selectedText(), link->text);

    m_opened.urls.clear();
    QVERIFY(openChatLink(*link));
    QCOMPARE(m_opened.urls, QList<QUrl>{QUrl("http://quenzar.example/rules")});

    QVERIFY(!chatLinkAt(&log, pointOf(log, log.toPlainText().indexOf("thanks"))).has_value());
}

void TestChatLog::clickBelowTheLastLineFindsNothing()
{
    QTextEdit log;
    log.resize(500, 200);
    log.show();
    appendChatLine(&log, "Ann chats: www.quenzar.example", Qt::black, false);
    const QPoint onLink = pointOf(log, log.toPlainText().size() - 3);
    QVERIFY(chatLinkAt(&log, onLink).has_value());
    // Sixty pixels below the only line is past the text, so chatCharAt gives -1 and no link is
    // found; 300 pixels to the right is past the line's end.
    QCOMPARE(chatCharAt(&log, onLink + QPoint(0, 60)), -1);
    QVERIFY(!chatLinkAt(&log, onLink + QPoint(0, 60)).has_value());
    QVERIFY(!chatLinkAt(&log, onLink + QPoint(300, 0)).has_value());
}

void TestChatLog::onlySafeSchemesReachTheDesktop_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("opened");
    QTest::newRow("http") << "http://a.example/x" << "http://a.example/x";
    QTest::newRow("https") << "https://a.example/x" << "https://a.example/x";
    QTest::newRow("ftp") << "ftp://a.example/set.bmp" << "ftp://a.example/set.bmp";
    QTest::newRow("mailto") << "mailto:zibbo@a.example" << "mailto:zibbo@a.example";
    QTest::newRow("www") << "www.a.example" << "http://www.a.example";
    QTest::newRow("file") << "file:///etc/passwd" << "";
    QTest::newRow("telnet") << "telnet://a.example" << "";
    QTest::newRow("gopher") << "gopher://a.example" << "";
    QTest::newRow("news") << "news:alt.quenzar" << "";
}

void TestChatLog::onlySafeSchemesReachTheDesktop()
{
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    m_opened.urls.clear();
    const QString log = "Ann chats: " + typed;
    // Two characters before the end lie inside the link, since the log line ends with it.
    const std::optional<ChatLink> link = findChatLink(log, log.size() - 2);
    QCOMPARE(link.has_value(), !opened.isEmpty());

    // Even a link made up by hand never reaches the desktop with another scheme.
    ChatLink forged{0, int(typed.size()), typed, QUrl(typed)};
    // For an accepted scheme the found link is opened and expected once; otherwise the forged link
    // is opened and nothing may arrive.
    openChatLink(link ? *link : forged);
    QCOMPARE(m_opened.urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
}

QTEST_MAIN(TestChatLog)
#include "tst_chatlog.moc"
