#pragma once

#include "rules.h"

#include <QFrame>
#include <QPixmap>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

class WinnersPathPanel;

// The replay's paint box: a 312 x 312 back buffer that the replay draws into
// cell by cell; painting shows the buffer, rebuilt from the replay boards
// whenever it has gone stale.
class BoardWinner : public QWidget {
    Q_OBJECT
public:
    explicit BoardWinner(WinnersPathPanel *panel);

    /** The back buffer every draw goes to. */
    QPixmap &buffer() { return m_buffer; }
    /** Asks for a rebuild of the whole buffer from the replay boards at the next paint. */
    void invalidate();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WinnersPathPanel *m_panel;
    QPixmap m_buffer;
    bool m_stale = true;
};

// The winner's path panel: after each mission it replays the best player's
// moves, one click a second, on its own copy of the dealt board.
class WinnersPathPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int Cell = rules::cellPixels;
    static constexpr int BoardSize = boardsize;
    using ImageSource = std::function<QPixmap(int)>;

    explicit WinnersPathPanel(QWidget *parent = nullptr);

    /** Where the tile and bonus pictures come from (the current tile set's image lists). */
    void setImageLists(ImageSource pieces, ImageSource bonus);
    /** The main window's board background (312 x 312). */
    void setBackground(const QPixmap &picture);
    /** The "Show Winner's Path" option: unchecked, the three replay messages are ignored. */
    void setShowWinnersPath(bool on) { m_showWinnersPath = on; }
    bool showWinnersPath() const { return m_showWinnersPath; }

    /** "CMD_resettiles": the dealt board, groups of x, y, tile code. Throws ConversionError before changing anything. */
    void settileswinner(std::string_view payload);
    /** "CMD_resetbonus": the dealt bonus layer, groups of x, y, bonus code. Throws ConversionError before changing anything. */
    void setbonuswinner(std::string_view payload);
    /** "CMD_thepath": the best player's name, the moves, "s" and the final score; shows the panel and starts the replay. */
    void thepath(std::string_view payload);
    /** One replay tick: shows the next click with the cells its bomb blasted. */
    void Timer1Timer();
    /** Rebuilds the whole board picture from the replay boards; the paint event runs it when the picture is stale. */
    void boardwinnerPaint();
    /** The image lists' pictures changed (another tile set): redraws the board and both boxes. */
    void imagesChanged();
    /** Restores one cell's background. */
    void fillspacewinner(int x, int y);
    /** The "X" button: hides the panel; the replay goes on unseen. */
    void FlatButton1Click();
    /** True while moves of a replay are still to be shown. */
    bool replaying() const;

    // The replay boards, indexed [x][y]: tile codes (0 blasted, -1 empty) and bonus codes.
    std::array<std::array<int, BoardSize>, BoardSize> tileswinner{};
    std::array<std::array<int, BoardSize>, BoardSize> bonuswinner{};

    QLabel *Label8;
    QPushButton *FlatButton1;
    QFrame *FlatPanel2;
    BoardWinner *boardwinner;
    QLabel *label_trailscorewinner;
    QGroupBox *box_currentwinner;
    QGroupBox *box_nextwinner;
    QLabel *image_currentwinner; // its tag holds the tile code shown, 0 for none
    QLabel *image_nextwinner;    // its tag holds the tile code shown, 0 for none
    QLabel *label_name;
    QLabel *label_score;
    QTimer *Timer1;

signals:
    /** A line for the chat log (the notice when the option is off). */
    void notice(const QString &text, std::int32_t colour);
    /** A replay stopped at a field that is not a number. */
    void failed(const QString &text);

private:
    struct Entry {
        bool bombed = false; // "t": a cell blasted by the previous click's bomb
        int x = 0, y = 0, link = 0;
        QString tileScore, score;
        int current = 0, next = 0;
    };
    void showEntry(const Entry &entry);
    void setBox(QLabel *box, int code);
    void drawPicture(const ImageSource &source, int code, int x, int y);
    void updateCell(int x, int y);

    ImageSource m_pieces;
    ImageSource m_bonus;
    QPixmap m_background;
    bool m_showWinnersPath = true;
    std::deque<Entry> m_path;
    std::optional<QString> m_finalScore;
    QString m_pathError; // a bad field met when the path arrived: the replay stops there
};
