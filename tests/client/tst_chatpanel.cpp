// The chat under the board through the main window: the entry line, relayed
// lines, phrase buttons and bubble, links in the log and the chat's menu commands.

#include "chatlogpoint.h"
#include "chatpanel.h"
#include "commands.h"
#include "messagebuilders.h"
#include "recordingchat.h"
#include "screenshots.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

namespace {

// The colour a relayed line takes when no usable colour follows its bar, as the rows "bar in the
// text" and "no colour" expect.
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

} // namespace

// Collects the addresses the desktop was asked to open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Filled in call order; init empties it for each test.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by the name passed to setUrlHandler, so the slot name and
    // that string must match.
    void open(const QUrl &url) { urls << url; }
};

// Each test gets a fresh RecordingChat. Its sent vector collects the encoded messages the window
// would send, so no network is involved; incoming lines are fed in through dispatch.
class TestChatPanel : public QObject {
    Q_OBJECT

private:
    // Exported as QUENZAR_HOME, so whatever the window writes stays in this folder.
    QTemporaryDir home;
    OpenedUrls opened;
    std::unique_ptr<RecordingChat> chat;

    // Sets the seat and login flag directly instead of going through a login exchange. Clearing
    // sent means only messages sent after this call are compared.
    void login(int own)
    {
        chat->state().playernumber = own;
        chat->state().loggedin = true;
        chat->sent.clear();
    }

    // The leading :: picks the free function; without it the name would resolve to this member and
    // recurse.
    void saveShot(const QString &name) { ::saveShot(*chat, name); }

    // Drives the bubble timer by hand and records, per tick, the label's text or an empty string
    // while it is hidden. A mark is appended when picture and label visibility differ, so any
    // mismatch fails the comparison.
    QStringList bubbleOverTicks(int ticks)
    {
        QStringList shown;
        for (int k = 0; k < ticks; ++k) {
            chat->Timer2Timer();
            shown << (chat->chatPanel().label_bubble->isHidden() ? QString() : chat->chatPanel().label_bubble->text());
            if (chat->chatPanel().image_bubble->isHidden() != chat->chatPanel().label_bubble->isHidden())
                shown.last() += " (picture apart)";
        }
        return shown;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("QUENZAR_HOME", home.path().toUtf8());
        // Each listed scheme is routed to opened.open instead of the desktop, so clicked links are
        // only recorded.
        for (const QString scheme : {"http", "https", "ftp", "mailto", "file", "telnet", "news", "gopher"})
            QDesktopServices::setUrlHandler(scheme, &opened, "open");
    }

    void cleanupTestCase()
    {
        // Removes the handlers so they do not outlive the recording object.
        for (const QString scheme : {"http", "https", "ftp", "mailto", "file", "telnet", "news", "gopher"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    void init()
    {
        // A new window per test, so the placeholder text, the checks and the colours start fresh.
        chat = std::make_unique<RecordingChat>();
        opened.urls.clear();
    }

    void cleanup()
    {
        chat.reset();
        // Removes this ini file from the home folder so the next test's window does not start from
        // what this one saved.
        QFile::remove(QDir(home.path()).filePath("daravoduv.ini"));
    }

    void enterSendsWhatTheEntryHolds_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("entryAfter");
        // The command constants expose data and size, so the text is built from those two.
        const QString chatCommand = QString::fromLatin1(cmd::chat.data(), cmd::chat.size());
        const QString actionCommand = QString::fromLatin1(cmd::action.data(), cmd::action.size());
        // Expected form: command, "+", own seat 3, "+", text, "|clBlack" for the default colour.
        QTest::newRow("chat") << true << "hello" << chatCommand + "+3+hello|clBlack" << "";
        QTest::newRow("action") << true << "/me waves" << actionCommand + "+3+waves|clBlack" << "";
        // An action drops the first four characters, so "/mewaves" sends "aves".
        QTest::newRow("action without blank") << true << "/mewaves" << actionCommand + "+3+aves|clBlack" << "";
        // Only lower-case "/me" makes an action. Other slash commands and empty input send
        // nothing, and the entry is cleared all the same.
        QTest::newRow("capital ME") << true << "/ME waves" << "" << "";
        QTest::newRow("other command") << true << "/quit" << "" << "";
        QTest::newRow("empty") << true << "" << "" << "";
        // Before login nothing is sent and the typed text stays in the entry.
        QTest::newRow("before login") << false << "hello" << "" << "hello";
    }

    void enterSendsWhatTheEntryHolds()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, entryAfter);
        if (loggedIn)
            login(3);
        // The entry starts with its placeholder; the first key removes it.
        QCOMPARE(chat->chatPanel().mychat->text(), QString("<Enter Chat Here>"));
        QTest::keyClicks(chat->chatPanel().mychat, typed);
        QTest::keyClick(chat->chatPanel().mychat, Qt::Key_Return);
        // Either nothing or exactly one message.
        QCOMPARE(chat->sent.size(), std::size_t(sent.isEmpty() ? 0 : 1));
        if (!sent.isEmpty())
            QCOMPARE(QString::fromStdString(chat->sent.front()), sent);
        QCOMPARE(chat->chatPanel().mychat->text(), entryAfter);
        QVERIFY(chatLines(*chat).isEmpty()); // shown only when the host relays it
    }

    void relayedLineTakesItsColour_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QColor>("colour");
        // A hex colour such as $00008000 comes out as (0, 128, 0). The text ends at the first bar,
        // and a colour the window cannot read falls back to Red.
        QTest::newRow("chat") << "Bo chats: hi|clBlue" << "Bo chats: hi" << Blue;
        QTest::newRow("hex colour") << "Bo waves|$00008000" << "Bo waves" << QColor(0, 128, 0);
        QTest::newRow("bar in the text") << "Bo chats: a|b|clBlue" << "Bo chats: a" << Red;
        QTest::newRow("no colour") << "Bo chats: hi" << "Bo chats: hi" << Red;
    }

    void relayedLineTakesItsColour()
    {
        QFETCH(QString, payload);
        QFETCH(QString, line);
        QFETCH(QColor, colour);
        // The same payload is sent as chat and as action; both show the same line in the same
        // colour.
        chat->dispatch(message(cmd::chat, payload.toStdString()));
        chat->dispatch(message(cmd::action, payload.toStdString()));
        QCOMPARE(chatLines(*chat), QStringList({line, line}));
        QCOMPARE(chatLineColour(*chat, line), colour);
    }

    void phraseButtonsSendTheirPhrases()
    {
        // Ten buttons labelled P1 to P10, each with its default phrase as the tooltip.
        for (int k = 0; k < 10; ++k) {
            QCOMPARE(chat->chatPanel().b_phrase[k]->text(), QString("P%1").arg(k + 1));
            QCOMPARE(chat->chatPanel().b_phrase[k]->toolTip(), defaultPhrases()[k]);
        }
        // Before login a phrase button sends nothing.
        chat->chatPanel().b_phrase[2]->click();
        QVERIFY(chat->sent.empty());
        login(4);
        chat->chatPanel().b_phrase[2]->click();
        chat->chatPanel().b_phrase[9]->click();
        // A phrase goes out as the sender's seat and the text with the colour. Button index 2 is
        // "Nice Trail" and index 9 is "See ya!".
        QCOMPARE(chat->sent, std::vector<std::string>({message(cmd::phrase, "4+ says: Nice Trail|clBlack"),
                                                       message(cmd::phrase, "4+ says: See ya!|clBlack")}));
    }

    void threePhrasesShowFourTicksEach()
    {
        // The third phrase has no colour part, so its bubble is drawn in black.
        chat->dispatch(message(cmd::phrase, "Ann  says: One|clRed"));
        chat->dispatch(message(cmd::phrase, "Bo  says: Two|clBlue"));
        chat->dispatch(message(cmd::phrase, "Cy  says: Three"));
        const QString one = "Ann  says: One", two = "Bo  says: Two", three = "Cy  says: Three";
        // Three blank ticks first, then each phrase for four ticks in arrival order, styled in its
        // colour, then the bubble hides: 3 + 4 + 4 + 4 + 2 ticks in all.
        QCOMPARE(bubbleOverTicks(3), QStringList({"", "", ""}));
        QCOMPARE(bubbleOverTicks(4), QStringList({one, one, one, one}));
        QVERIFY(chat->chatPanel().label_bubble->styleSheet().contains(Red.name()));
        QCOMPARE(bubbleOverTicks(4), QStringList({two, two, two, two}));
        QVERIFY(chat->chatPanel().label_bubble->styleSheet().contains(Blue.name()));
        QCOMPARE(bubbleOverTicks(4), QStringList({three, three, three, three}));
        QVERIFY(chat->chatPanel().label_bubble->styleSheet().contains(QColor(Qt::black).name()));
        QCOMPARE(bubbleOverTicks(2), QStringList({"", ""}));
    }

    void longPhraseFillsTheWholeBubble()
    {
        chat->show();
        QVERIFY(QTest::qWaitForWindowExposed(chat.get()));
        chat->dispatch(message(cmd::phrase, "Annabel  says: That Was A Truly Amazing Move!|clNavy"));
        // Four ticks pass the three blank ones, so the phrase is showing.
        for (int k = 0; k < 4; ++k)
            chat->Timer2Timer();
        QVERIFY(chat->chatPanel().label_bubble->isVisible());
        saveShot("long-phrase-bubble");
        // The text may use the picture's whole height (47), so three lines fit.
        QCOMPARE(chat->chatPanel().label_bubble->geometry(), chat->chatPanel().image_bubble->geometry());
        // The label must match the picture's geometry, 47 pixels high.
        QCOMPARE(chat->chatPanel().label_bubble->height(), 47);
    }

    void midRoundLooksRight()
    {
        chat->show();
        std::string deal, bonus;
        // Builds 6×6 deal and bonus lists as "x+y+value" joined by "+".
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) {
                const std::string cell = std::to_string(x) + "+" + std::to_string(y) + "+";
                // For example, cell (1,2) gets tile 1 + (1 + 4) % 6 = 6. Its bonus is 0 because
                // (1·2) % 5 is 2, while cell (1,1) has (1·1) % 5 = 1 and gets bonus (1 + 1) % 5 =
                // 2.
                deal += (deal.empty() ? "" : "+") + cell + std::to_string(1 + (x + 2 * y) % 6);
                bonus += (bonus.empty() ? "" : "+") + cell + std::to_string((x * y) % 5 == 1 ? (x + y) % 5 : 0);
            }
        chat->dispatch(message(cmd::newplayerinfo, "1+Ann"));
        chat->dispatch(message(cmd::nextplayer, "1+1"));
        chat->dispatch(message(cmd::settiles, deal));
        chat->dispatch(message(cmd::setbonus, bonus));
        chat->dispatch(message(cmd::setnexttile, "3+5"));
        chat->dispatch(message(cmd::chat, "Bo chats: see www.example.com for the rules|clGreen"));
        chat->dispatch(message(cmd::action, "Ann waves at everyone|clPurple"));
        chat->dispatch(message(cmd::phrase, "Ann  says: Good One!|clNavy"));
        for (int k = 0; k < 4; ++k)
            chat->Timer2Timer();
        QVERIFY(chat->chatPanel().label_bubble->isVisible());
        saveShot("chat-and-bubble");
    }

    void linkUnderThePointerShowsTheHandAndOpens()
    {
        chat->show();
        QVERIFY(QTest::qWaitForWindowExposed(chat.get()));
        chat->dispatch(message(cmd::chat, "Bo chats: see (www.Example.com/a). ok|clBlack"));
        chat->dispatch(message(cmd::chat, "Bo chats: file://etc/passwd|clBlack"));
        const QString log = chat->chatPanel().mainchat->toPlainText();
        QWidget *viewport = chat->chatPanel().mainchat->viewport();

        // pointOf turns a character index in the log into a point in the viewport.
        const QPoint overLink = pointOf(*chat->chatPanel().mainchat, int(log.indexOf("Example")));
        QTest::mouseMove(viewport, overLink);
        QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(viewport, pointOf(*chat->chatPanel().mainchat, int(log.indexOf("ok"))));
        QCOMPARE(viewport->cursor().shape(), Qt::IBeamCursor);

        // A right press opens nothing; the left press opens the link once and selects its text.
        QTest::mousePress(viewport, Qt::RightButton, {}, overLink);
        QVERIFY(opened.urls.isEmpty());
        QTest::mousePress(viewport, Qt::LeftButton, {}, overLink);
        QCOMPARE(opened.urls, QList<QUrl>({QUrl("http://www.Example.com/a")}));
        QCOMPARE(chat->chatPanel().mainchat->textCursor().selectedText(), QString("www.Example.com/a"));

        // Schemes we do not open stay plain text.
        const QPoint overFile = pointOf(*chat->chatPanel().mainchat, int(log.indexOf("passwd")));
        // The file link shows the text cursor and opens nothing, so the count stays at 1.
        QTest::mouseMove(viewport, overFile);
        QCOMPARE(viewport->cursor().shape(), Qt::IBeamCursor);
        QTest::mousePress(viewport, Qt::LeftButton, {}, overFile);
        QCOMPARE(opened.urls.size(), 1);
        // Below the last line there is nothing.
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 3));
        // A press below the last line opens nothing either.
        QCOMPARE(opened.urls.size(), 1);
    }

    void scrollOffItemsShareTheirCheckAndKeepTheView()
    {
        // The panel's item and the window's item share one check, whichever of them is triggered.
        chat->chatPanel().ScrollChatOff1->trigger();
        QVERIFY(chat->chatPanel().ScrollChatOff1->isChecked() && chat->ScrollChatOff2->isChecked());
        chat->ScrollChatOff2->trigger();
        QVERIFY(!chat->chatPanel().ScrollChatOff1->isChecked() && !chat->ScrollChatOff2->isChecked());

        chat->show();
        // Sixty lines make the log scroll. While scrolling is on, the bar follows the newest line.
        for (int k = 0; k < 60; ++k)
            chat->addlinetochat(QString("line %1").arg(k), Blue);
        QScrollBar *bar = chat->chatPanel().mainchat->verticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());
        // This third trigger turns scrolling off again, so a new line leaves the scroll position
        // as it was while the maximum grows.
        chat->ScrollChatOff2->trigger();
        bar->setValue(bar->maximum() / 2);
        const int kept = bar->value();
        chat->addlinetochat("Bo chats: one more", Blue);
        QCOMPARE(bar->value(), kept);
        QVERIFY(bar->maximum() > kept);
    }

    void copyPasteAndClear()
    {
        chat->addlinetochat("Bo chats: first", Blue);
        chat->addlinetochat("second", Blue);
        chat->chatPanel().mainchat->selectAll();
        // Copy puts plain text on the clipboard, with the lines joined by newlines and no HTML.
        chat->chatPanel().Copy1->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("Bo chats: first\nsecond"));
        QVERIFY(!QApplication::clipboard()->mimeData()->hasHtml());

        QApplication::clipboard()->setText("pasted text");
        // Paste replaces the entry, and an empty clipboard leaves the entry as it was.
        chat->chatPanel().Paste1->trigger();
        QCOMPARE(chat->chatPanel().mychat->text(), QString("pasted text"));
        QApplication::clipboard()->clear();
        chat->chatPanel().Paste1->trigger();
        QCOMPARE(chat->chatPanel().mychat->text(), QString("pasted text"));

        // Both clear items empty the log.
        chat->chatPanel().ClearMainChat2->trigger();
        QVERIFY(chatLines(*chat).isEmpty());
        chat->addlinetochat("third", Blue);
        chat->ClearMainChat1->trigger();
        QVERIFY(chatLines(*chat).isEmpty());
    }

    void textColourColoursTheEntryAndTheLines()
    {
        login(2);
        chat->TextColor1->trigger();
        QVERIFY(chat->ColorDialog->isVisible());
        QVERIFY(!chat->ColorDialog->isModal());
        chat->ColorDialog->setCurrentColor(QColor(0, 128, 0));
        // Rejecting the dialog keeps the colour black.
        chat->ColorDialog->reject();
        QCOMPARE(chat->textcolor, colortext::black);

        chat->TextColor1->trigger();
        chat->ColorDialog->setCurrentColor(QColor(0, 128, 0));
        chat->ColorDialog->accept();
        QVERIFY(chat->chatPanel().mychat->styleSheet().contains(QColor(0, 128, 0).name()));
        chat->chatPanel().mychat->setText("hi");
        chat->sendit();
        // The action colour is a separate dialog. The expected messages show that phrases use it
        // too: clFuchsia, not clGreen.
        chat->ActionColor1->trigger();
        chat->ColorDialog2->setCurrentColor(QColor(255, 0, 255));
        chat->ColorDialog2->accept();
        chat->chatPanel().mychat->setText("/me jumps");
        chat->sendit();
        chat->chatPanel().b_phrase[0]->click();
        QCOMPARE(chat->sent, std::vector<std::string>({message(cmd::chat, "2+hi|clGreen"),
                                                       message(cmd::action, "2+jumps|clFuchsia"),
                                                       message(cmd::phrase, "2+ says: Way To Go!|clFuchsia")}));
    }

    void textSizeItemsSetTheLogsFont()
    {
        QCOMPARE(chat->chatPanel().mainchat->font().pointSize(), 8);
        // Index 3 gives 14 points and index 1 gives 10; only one size item stays checked.
        chat->N8to14[3]->trigger();
        QCOMPARE(chat->chatPanel().mainchat->font().pointSize(), 14);
        QVERIFY(chat->N8to14[3]->isChecked());
        chat->N8to14[1]->trigger();
        QCOMPARE(chat->chatPanel().mainchat->font().pointSize(), 10);
        QVERIFY(chat->N8to14[1]->isChecked() && !chat->N8to14[3]->isChecked());
    }

    void pasteKeyReplacesTheLineAsTheMenuItemDoes_data()
    {
        QTest::addColumn<QKeyCombination>("keys");
        QTest::newRow("Ctrl+V") << QKeyCombination(Qt::ControlModifier, Qt::Key_V);
        QTest::newRow("Shift+Insert") << QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert);
    }
    void pasteKeyReplacesTheLineAsTheMenuItemDoes()
    {
        QFETCH(QKeyCombination, keys);
        chat->chatPanel().mychat->setText("typed ");
        // The cursor is placed at the end, so a plain paste would append; the check shows that the
        // whole line is replaced instead.
        chat->chatPanel().mychat->end(false);
        QApplication::clipboard()->setText("pasted");
        QTest::keyClick(chat->chatPanel().mychat, keys.key(), keys.keyboardModifiers());
        QCOMPARE(chat->chatPanel().mychat->text(), QString("pasted"));
        QApplication::clipboard()->clear();
        // With the clipboard empty the key leaves the line unchanged.
        QTest::keyClick(chat->chatPanel().mychat, keys.key(), keys.keyboardModifiers());
        QCOMPARE(chat->chatPanel().mychat->text(), QString("pasted"));
    }

    void logKeepsItsLastLines()
    {
        const int written = ChatPanel::MaxLogLines + 10;
        for (int k = 1; k <= written; ++k)
            chat->addlinetochat(QString("Bo chats: line %1").arg(k), Blue);
        const QStringList lines = chatLines(*chat);
        QCOMPARE(lines.size(), ChatPanel::MaxLogLines);
        QCOMPARE(lines.first(), QString("Bo chats: line 11"));
        QCOMPARE(lines.last(), QString("Bo chats: line %1").arg(written));
        QCOMPARE(chatLineColour(*chat, lines.first()), Blue);
    }
};

// Builds main with an application object and runs the private slots in declaration order.
QTEST_MAIN(TestChatPanel)
#include "tst_chatpanel.moc"
