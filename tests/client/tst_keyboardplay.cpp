// Playing by keyboard: arrow keys move a cell cursor, Space and Enter blast
// the cell under it exactly as a mouse click on that cell would; the board
// takes the keys when a round starts, Tab walks the window in the order the
// eye does, and every menu item has a letter of its own.

#include "boardcursor.h"
#include "boards.h"
#include "boardview.h"
#include "commands.h"
#include "mnemonics.h"
#include "recordingchat.h"
#include "screenshots.h"
#include "spylistform.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The deal of these tests, top row first.
const QStringList Deal = {
    "123451",
    "234512",
    "345123",
    "451234",
    "512345",
    "123456",
};

QPoint cellCentre(int x, int y)
{
    return QPoint(x * 52 + 26, y * 52 + 26);
}

using Keys = QList<int>;
using Cells = QList<QPoint>; // the cells the mouse clicks in the same play

} // namespace

class TestKeyboardPlay : public QObject {
    Q_OBJECT

private:
    QTemporaryDir home;
    std::unique_ptr<Tspylist> spylist;

    // A window logged in as seat 1, its mission running on the deal above, Current `current`.
    std::unique_ptr<RecordingChat> playing(int current)
    {
        // A start parameter that leads nowhere: shown, the window neither hosts nor joins.
        auto chat = std::make_unique<RecordingChat>(QStringList{"Ann"});
        chat->setwindows(spylist.get(), nullptr);
        chat->state().playernumber = 1;
        chat->state().loggedin = true;
        chat->dispatch(std::string(cmd::newplayerinfo) + "+1+Ann");
        chat->dispatch(std::string(cmd::nextplayer) + "+1+1");
        chat->dispatch(std::string(cmd::settiles) + "+" + dealCells(Deal));
        chat->dispatch(std::string(cmd::setbonus) + "+");
        chat->dispatch(std::string(cmd::setnexttile) + "+" + std::to_string(current) + "+2");
        chat->sent.clear();
        return chat;
    }

    // What the window sends and shows after `act`, played on a fresh window with Current `current`.
    std::pair<std::vector<std::string>, QString> outcome(int current, const std::function<void(RecordingChat &)> &act)
    {
        const auto chat = playing(current);
        act(*chat);
        return {chat->sent, chat->scorePanel().label_status->text()};
    }

    // The window on screen with the keys, the deal above, seat 1's turn with Current 1.
    std::unique_ptr<RecordingChat> shownAndActive()
    {
        auto chat = playing(1);
        chat->show();
        chat->activateWindow();
        if (!QTest::qWaitForWindowActive(chat.get()))
            qWarning("the window did not become active");
        return chat;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("QUENZAR_HOME", home.path().toUtf8());
        spylist = std::make_unique<Tspylist>(QPixmap());
    }
    void cleanupTestCase() { spylist.reset(); }

    void keysClickLikeTheMouse_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<int>("current");
        QTest::addColumn<Cells>("cells");
        QTest::newRow("space where the cursor starts") << Keys{Qt::Key_Space} << 1 << Cells{{0, 0}};
        QTest::newRow("return after right, right, down") << Keys{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return} << 4 << Cells{{2, 1}};
        QTest::newRow("keypad enter") << Keys{Qt::Key_Down, Qt::Key_Enter} << 2 << Cells{{0, 1}};
        QTest::newRow("left and up stop at the top-left corner")
            << Keys{Qt::Key_Left, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Space} << 2 << Cells{{1, 0}};
        QTest::newRow("right and down stop at the bottom-right corner")
            << Keys{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                    Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                    Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}
            << 3 << Cells{{5, 5}};
        QTest::newRow("a tile the Current does not match") << Keys{Qt::Key_Right, Qt::Key_Space} << 5 << Cells{{1, 0}};
        QTest::newRow("a second blast before the answer")
            << Keys{Qt::Key_Space, Qt::Key_Right, Qt::Key_Space} << 6 << Cells{{0, 0}, {1, 0}};
    }
    // The same messages to the host and the same status line as a mouse release in the middle of that cell.
    void keysClickLikeTheMouse()
    {
        QFETCH(Keys, keys);
        QFETCH(int, current);
        QFETCH(Cells, cells);
        const auto byKeys = outcome(current, [&](RecordingChat &chat) {
            for (int key : keys)
                QTest::keyClick(chat.boardPanel().board, Qt::Key(key));
        });
        const auto byMouse = outcome(current, [&](RecordingChat &chat) {
            for (QPoint cell : cells)
                QTest::mouseClick(chat.boardPanel().board, Qt::LeftButton, {}, cellCentre(cell.x(), cell.y()));
        });
        QCOMPARE(byKeys.first, byMouse.first);
        QCOMPARE(byKeys.second, byMouse.second);
        QVERIFY(byKeys.first.size() <= 1);
    }

    void cursorHidesForTheMouseAndComesBackOnTheFirstKey()
    {
        const auto chat = shownAndActive();
        chat->boardPanel().board->setFocus();
        QVERIFY(chat->boardPanel().board->cursorShown());

        QTest::mouseMove(chat->boardPanel().board, QPoint(100, 100));
        QVERIFY(!chat->boardPanel().board->cursorShown());
        // The first key only shows the cursor where it was: nothing moves, nothing is sent.
        QTest::keyClick(chat->boardPanel().board, Qt::Key_Space);
        QVERIFY(chat->boardPanel().board->cursorShown());
        QVERIFY(chat->sent.empty());
        QTest::keyClick(chat->boardPanel().board, Qt::Key_Right);
        QCOMPARE(chat->boardPanel().board->cursorCell().x, 1);

        QTest::mouseClick(chat->boardPanel().board, Qt::LeftButton, {}, cellCentre(4, 4));
        QVERIFY(!chat->boardPanel().board->cursorShown());
        QTest::keyClick(chat->boardPanel().board, Qt::Key_Down);
        QCOMPARE(chat->boardPanel().board->cursorCell().y, 0);
        // Another widget with the keys: the board shows no cursor.
        chat->chatPanel().mainchat->setFocus();
        QVERIFY(!chat->boardPanel().board->cursorShown());
    }

    void cursorIsDrawnInLightAndDark()
    {
        const auto chat = shownAndActive();
        chat->boardPanel().board->setFocus();
        QTest::keyClick(chat->boardPanel().board, Qt::Key_Right);
        QTest::keyClick(chat->boardPanel().board, Qt::Key_Down);
        saveShot(*chat, "board-keyboard-cursor");
        const QImage shown = chat->boardPanel().board->grab().toImage();
        const QImage plain = chat->boardPanel().board->buffer().toImage();
        const int left = 52, top = 52;
        // Across the middle of the cell, from each edge inwards: dark, light, light, dark.
        const QColor rings[] = {Qt::black, Qt::white, Qt::white, Qt::black};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(QColor(shown.pixel(left + i, top + 26)), rings[i]);
            QCOMPARE(QColor(shown.pixel(left + 51 - i, top + 26)), rings[i]);
            QCOMPARE(QColor(shown.pixel(left + 26, top + i)), rings[i]);
            QCOMPARE(QColor(shown.pixel(left + 26, top + 51 - i)), rings[i]);
        }
        // Inside the outline the tile is untouched, and the buffer never holds the cursor.
        QCOMPARE(shown.pixel(left + 26, top + 26), plain.pixel(left + 26, top + 26));
        QCOMPARE(QColor(plain.pixel(left + 1, top + 26)) == QColor(Qt::white), false);
    }

    void cursorGoesOnFromTheOwnBlast_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("blastx");
        QTest::addColumn<int>("blasty");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // The deal above, (1, 1) blasted: its neighbours clockwise from the right are 4 5 4 3 2 1 2 3.
        QTest::newRow("the neighbour to the right") << 4 << 1 << 1 << 2 << 1;
        QTest::newRow("further round the clock") << 2 << 1 << 1 << 0 << 1;
        QTest::newRow("up-left, sixth of the eight") << 1 << 1 << 1 << 0 << 0;
        QTest::newRow("a multi Current takes the first neighbour") << 6 << 1 << 1 << 2 << 1;
        QTest::newRow("a corner looks only on the board") << 5 << 5 << 0 << 4 << 0;
        QTest::newRow("a multi tile on the board fits any Current") << 1 << 4 << 5 << 5 << 5;
    }
    void cursorGoesOnFromTheOwnBlast()
    {
        QFETCH(int, current);
        QFETCH(int, blastx);
        QFETCH(int, blasty);
        QFETCH(int, x);
        QFETCH(int, y);
        const auto chat = playing(Deal[blasty][blastx].digitValue());
        chat->dispatch(std::string(cmd::removetile) + "+1+" + std::to_string(blastx) + "+" + std::to_string(blasty) +
                       "+0+10+10+10");
        chat->dispatch(std::string(cmd::setnexttile) + "+" + std::to_string(current) + "+2");
        QCOMPARE(chat->boardPanel().board->cursorCell().x, x);
        QCOMPARE(chat->boardPanel().board->cursorCell().y, y);
    }

    // A round's deal gives the board the keys, unless a chat line is being written.
    void roundStartGivesTheBoardTheKeys_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("boardHasKeys");
        QTest::newRow("entry untouched") << QString() << true;
        QTest::newRow("entry sent and empty") << QString("") << true;
        QTest::newRow("a line half written") << QString("hel") << false;
    }
    void roundStartGivesTheBoardTheKeys()
    {
        QFETCH(QString, entry);
        QFETCH(bool, boardHasKeys);
        const auto chat = shownAndActive();
        if (!entry.isNull()) {
            chat->chatPanel().mychat->setFocus();
            chat->chatPanel().mychat->setText(entry);
        }
        chat->dispatch(std::string(cmd::settiles) + "+" + dealCells(Deal));
        QCOMPARE(chat->boardPanel().board->hasFocus(), boardHasKeys);
        QCOMPARE(chat->chatPanel().mychat->text(), entry.isNull() ? QString("<Enter Chat Here>") : entry);
    }

    void escapeInTheChatEntryHandsTheKeysToTheBoard()
    {
        const auto chat = shownAndActive();
        chat->chatPanel().mychat->setFocus();
        QTest::keyClicks(chat->chatPanel().mychat, "gg");
        QTest::keyClick(chat->chatPanel().mychat, Qt::Key_Escape);
        QVERIFY(chat->boardPanel().board->hasFocus());
        QCOMPARE(chat->chatPanel().mychat->text(), QString("gg"));
        QVERIFY(chat->sent.empty());
        QTest::keyClick(chat->boardPanel().board, Qt::Key_Space);
        QCOMPARE(chat->sent, std::vector<std::string>{std::string(cmd::selecttile) + "+1+0+0"});
    }

    // Down the left column, the board, then the log and the entry under it, and round again.
    void tabFollowsTheVisualOrder()
    {
        const auto chat = shownAndActive();
        chat->chatPanel().b_phrase[0]->setFocus();
        QStringList order;
        for (int step = 0; step < 15; ++step) {
            QWidget *focused = QApplication::focusWidget();
            order << (focused == chat->boardPanel().board      ? QString("board")
                      : focused == chat->chatPanel().mainchat ? QString("log")
                      : focused == chat->chatPanel().mychat   ? QString("entry")
                                                  : focused->objectName());
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        const QStringList expected = {"b_phrase1", "b_phrase2", "b_phrase3", "b_phrase4", "b_phrase5",
                                      "b_phrase6", "b_phrase7", "b_phrase8", "b_phrase9", "b_phrase10",
                                      "board",     "log",       "entry",     "b_phrase1", "b_phrase2"};
        QCOMPARE(order, expected);
        // Backwards from the board is the way back up the column.
        chat->boardPanel().board->setFocus();
        QTest::keyClick(chat->boardPanel().board, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), chat->chatPanel().b_phrase[9]);
        // Walking through the entry leaves its placeholder for the next visit.
        QCOMPARE(chat->chatPanel().mychat->text(), QString("<Enter Chat Here>"));
    }

    // Every menu of the menu bar, and every item of each menu and submenu, has a letter no neighbour shares.
    void everyMenuItemHasALetterOfItsOwn()
    {
        const auto chat = shownAndActive();
        QList<QMenu *> menus;
        QString titles;
        for (QAction *entry : chat->menuBar()->actions()) {
            QVERIFY2(entry->text().contains('&'), qPrintable(entry->text()));
            titles += entry->text().at(entry->text().indexOf('&') + 1).toLower();
            menus << entry->menu();
        }
        QCOMPARE(QSet<QChar>(titles.begin(), titles.end()).size(), titles.size());
        QCOMPARE(withoutMnemonic(chat->File1->title()), QString("File"));
        menus << chat->popup_kick << chat->chatPanel().PopupMenu1 << chat->chatPanel().PopupMenu2;
        while (!menus.isEmpty()) {
            QMenu *menu = menus.takeFirst();
            emit menu->aboutToShow();
            QString letters;
            for (QAction *item : menu->actions()) {
                if (item->isSeparator() || !item->isVisible())
                    continue;
                const qsizetype marker = item->text().indexOf('&');
                QVERIFY2(marker >= 0, qPrintable(item->text()));
                letters += item->text().at(marker + 1).toLower();
                if (item->menu())
                    menus << item->menu();
            }
            QCOMPARE(QSet<QChar>(letters.begin(), letters.end()).size(), letters.size());
        }
        QCOMPARE(withoutMnemonic(chat->Exit1->text()), QString("Exit"));
    }

    // Blast marks and emptied cells are never where the trail goes on; with no neighbour left the cursor stays.
    void cellAfterBlastSkipsEmptyCells()
    {
        const Board board = boardOf({"0.1...", ".0....", "......", "......", "......", "......"});
        const BoardCursor multi = cellAfterBlast(board, tilecode::multi, 1, 1);
        QCOMPARE(multi.x, 2);
        QCOMPARE(multi.y, 0);
        const BoardCursor stays = cellAfterBlast(board, tilecode::green, 1, 1);
        QCOMPARE(stays.x, 1);
        QCOMPARE(stays.y, 1);
    }
};

QTEST_MAIN(TestKeyboardPlay)
#include "tst_keyboardplay.moc"
