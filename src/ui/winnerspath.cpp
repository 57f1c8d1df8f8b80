/*
 * Replays the winning player's moves on a read-only copy of the board. settileswinner and
 * setbonuswinner load the starting tiles and markers into tileswinner and bonuswinner and draw
 * them into BoardWinner's back buffer. thepath parses the move list into a queue and starts
 * Timer1. Each tick blanks one moved cell, plus any bomb-blasted cells that follow it, and updates
 * the Current and Next boxes and the score. BoardWinner paints from its buffer and asks the panel
 * for a full redraw when invalidated. All three loaders return early when m_showWinnersPath is
 * false.
 */
#include "winnerspath.h"

#include "colortext.h"
#include "messages.h"
#include "sharppicture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

// The board is square: BoardSize cells of Cell pixels per side.
constexpr int BoardPixels = WinnersPathPanel::Cell * WinnersPathPanel::BoardSize;
// One replay step per second.
constexpr int ReplayTickMs = 1000;
const QColor Lime(0, 255, 0);

bool onBoard(int x, int y)
{
    return x >= 0 && x < WinnersPathPanel::BoardSize && y >= 0 && y < WinnersPathPanel::BoardSize;
}

// Builds the QString from the view's pointer and length, so the text need not end in a null
// character.
QString fromWire(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void makeLime(QWidget *widget, int pointSize)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, Lime);
    widget->setPalette(colours);
    QFont font = widget->font();
    font.setBold(true);
    font.setPointSize(pointSize);
    widget->setFont(font);
}

} // namespace

// The widget is fixed to the same board size the back buffer was made for.
BoardWinner::BoardWinner(WinnersPathPanel *panel)
    : QWidget(panel)
    , m_panel(panel)
    , m_buffer(newBackBuffer(QSize(BoardPixels, BoardPixels)))
{
    setObjectName(QStringLiteral("boardwinner"));
    setFixedSize(BoardPixels, BoardPixels);
    // Qt skips erasing the background, since paintEvent fills every exposed rectangle from the
    // buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Marks the buffer for a full redraw that waits until the next paint, so several changes cost a
// single redraw.
void BoardWinner::invalidate()
{
    m_stale = true;
    update();
}

void BoardWinner::paintEvent(QPaintEvent *event)
{
    // The flag is cleared first, so each invalidation causes one redraw however many paint events
    // follow.
    if (m_stale) {
        m_stale = false;
        m_panel->boardwinnerPaint();
    }
    QPainter painter(this);
    // Only the exposed rectangle is copied from the matching area of the buffer.
    painter.drawPixmap(event->rect(), m_buffer, pixelsOf(m_buffer, event->rect()));
}

WinnersPathPanel::WinnersPathPanel(QWidget *parent)
    : QFrame(parent)
{
    // In tileswinner, -1 is an empty cell drawn as background only, and 0 or more is drawn with
    // that piece picture, 0 being the blast mark a moved cell gets. In bonuswinner, 0 means no
    // marker.
    for (auto &column : tileswinner)
        column.fill(-1);
    for (auto &column : bonuswinner)
        column.fill(0);

    setObjectName(QStringLiteral("panel_winnerspath"));
    // Fixed geometry: the child widgets below are placed at absolute positions within these 393 by
    // 364 pixels.
    setFixedSize(393, 364);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Lime);
    setPalette(colours);

    Label8 = new QLabel(tr("Winner's Path"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setGeometry(1, 1, 322, 22);
    Label8->setAlignment(Qt::AlignCenter);
    makeLime(Label8, 11);

    FlatButton1 = new QPushButton(QStringLiteral("X"), this);
    FlatButton1->setObjectName(QStringLiteral("FlatButton1"));
    FlatButton1->setGeometry(369, 3, 20, 20);
    FlatButton1->setFlat(true);
    FlatButton1->setToolTip(tr("Close"));
    makeLime(FlatButton1, 9);
    FlatButton1->setStyleSheet(QStringLiteral("QPushButton { color: lime; border: 1px solid lime; }"));
    connect(FlatButton1, &QPushButton::clicked, this, &WinnersPathPanel::FlatButton1Click);

    FlatPanel2 = new QFrame(this);
    FlatPanel2->setObjectName(QStringLiteral("FlatPanel2"));
    FlatPanel2->setGeometry(8, 26, 314, 314);
    FlatPanel2->setFrameStyle(QFrame::Box | QFrame::Plain);
    FlatPanel2->setLineWidth(1);

    // Created with the panel as parent so it can keep m_panel. It is then moved into the framed
    // area and offset past the frame's 1-pixel line.
    boardwinner = new BoardWinner(this);
    boardwinner->setParent(FlatPanel2);
    boardwinner->move(1, 1);

    // A child of the board, so cell coordinates can be used directly to place it.
    label_trailscorewinner = new QLabel(boardwinner);
    label_trailscorewinner->setObjectName(QStringLiteral("label_trailscorewinner"));
    QPalette white = label_trailscorewinner->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    label_trailscorewinner->setPalette(white);
    QFont scoreFont = label_trailscorewinner->font();
    scoreFont.setBold(true);
    scoreFont.setPixelSize(13);
    label_trailscorewinner->setFont(scoreFont);
    // Clicks pass through to the board beneath.
    label_trailscorewinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_trailscorewinner->hide();

    // Builds a Current or Next group box and hands back its image label through the reference. The
    // label's "tag" property holds the piece code shown, 0 for none, so imagesChanged can redraw
    // it.
    auto makeBox = [this](const QString &caption, int top, QLabel *&image) {
        auto *box = new QGroupBox(caption, this);
        box->setGeometry(328, top, 60, 82);
        box->setStyleSheet(QStringLiteral(
            "QGroupBox { color: lime; border: 1px solid lime; margin-top: 8px; font-weight: bold; }"
            "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
        image = new QLabel(box);
        image->setGeometry(6, 22, 48, 48);
        image->setProperty("tag", 0);
        return box;
    };
    box_currentwinner = makeBox(tr("Current"), 31, image_currentwinner);
    image_currentwinner->setObjectName(QStringLiteral("image_currentwinner"));
    box_nextwinner = makeBox(tr("Next"), 119, image_nextwinner);
    image_nextwinner->setObjectName(QStringLiteral("image_nextwinner"));

    label_name = new QLabel(tr("Name"), this);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setGeometry(7, 342, 220, 18);
    makeLime(label_name, 9);

    label_score = new QLabel(tr("Score"), this);
    label_score->setObjectName(QStringLiteral("label_score"));
    label_score->setGeometry(230, 341, 92, 18);
    label_score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    makeLime(label_score, 9);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(ReplayTickMs);
    connect(Timer1, &QTimer::timeout, this, &WinnersPathPanel::Timer1Timer);

    // Hidden until thepath shows it.
    hide();
}

// The sources map a code to a pixmap; a new pair redraws the boxes and the whole board.
void WinnersPathPanel::setImageLists(ImageSource pieces, ImageSource bonus)
{
    m_pieces = std::move(pieces);
    m_bonus = std::move(bonus);
    imagesChanged();
}

void WinnersPathPanel::setBackground(const QPixmap &picture)
{
    const QSize board(BoardPixels, BoardPixels);
    // A null picture, or one already the size of the board, is kept as it is. Any other picture is
    // stretched to the board, scaled by its device pixel ratio so it stays sharp: at ratio 2 the
    // image gets twice the board's size in device pixels.
    if (picture.isNull() || picture.deviceIndependentSize().toSize() == board) {
        m_background = picture;
    } else {
        m_background = picture.scaled(board * picture.devicePixelRatio(), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
        m_background.setDevicePixelRatio(picture.devicePixelRatio());
    }
    boardwinner->invalidate();
}

// Restores one cell to background: the matching part of the picture, or black when there is none.
void WinnersPathPanel::fillspacewinner(int x, int y)
{
    const QRect cell(x * Cell, y * Cell, Cell, Cell);
    QPainter painter(&boardwinner->buffer());
    if (m_background.isNull())
        painter.fillRect(cell, Qt::black);
    else
        painter.drawPixmap(cell, m_background, pixelsOf(m_background, cell));
}

// Pictures are inset 2 pixels from the cell's corner. A missing source or a null pixmap for the
// code draws nothing and leaves the background.
void WinnersPathPanel::drawPicture(const ImageSource &source, int code, int x, int y)
{
    if (!source)
        return;
    const QPixmap picture = source(code);
    if (picture.isNull())
        return;
    QPainter painter(&boardwinner->buffer());
    painter.drawPixmap(x * Cell + 2, y * Cell + 2, picture);
}

// Repaints only this cell from the buffer, without a full redraw.
void WinnersPathPanel::updateCell(int x, int y)
{
    boardwinner->update(x * Cell, y * Cell, Cell, Cell);
}

void WinnersPathPanel::settileswinner(std::string_view payload)
{
    if (!m_showWinnersPath)
        return;
    // Every cell is blanked and set to 0 before the listed codes are applied; listed cells off the
    // board are ignored.
    const msg::CellCodes groups = msg::ResetTiles::parse(payload).cells;
    for (int x = 0; x < BoardSize; ++x) {
        for (int y = 0; y < BoardSize; ++y) {
            fillspacewinner(x, y);
            tileswinner[x][y] = 0;
        }
    }
    for (const msg::CellCode &group : groups) {
        if (!onBoard(group.x, group.y))
            continue;
        tileswinner[group.x][group.y] = group.code;
        drawPicture(m_pieces, group.code, group.x, group.y);
    }
    // One update for the whole board after all cells are drawn.
    boardwinner->update();
}

void WinnersPathPanel::setbonuswinner(std::string_view payload)
{
    if (!m_showWinnersPath)
        return;
    const msg::CellCodes groups = msg::ResetBonus::parse(payload).cells;
    // Every marker is reset in the array; only the listed positive markers are then drawn.
    for (auto &column : bonuswinner)
        column.fill(0);
    for (const msg::CellCode &group : groups) {
        if (!onBoard(group.x, group.y))
            continue;
        bonuswinner[group.x][group.y] = group.code;
        // Only real markers are drawn, exactly as a repaint would draw them.
        if (group.code > 0) {
            drawPicture(m_bonus, group.code, group.x, group.y);
            updateCell(group.x, group.y);
        }
    }
}

void WinnersPathPanel::thepath(std::string_view payload)
{
    if (!m_showWinnersPath) {
        emit notice(tr("Your options are not set to view the winner's path."), colortext::grey);
        return;
    }

    // What was read before a bad field still plays; the replay stops where it was.
    std::string error;
    const msg::ThePath received = msg::ThePath::parseReadable(payload, error);
    std::deque<Entry> path;
    for (const msg::PathMove &move : received.moves) {
        // The host pads the list to 36 entries with cells off the board;
        // they are no moves, so they neither touch the boards nor take a tick.
        if (!onBoard(move.x, move.y))
            continue;
        Entry entry;
        // A "t" kind marks a cell cleared by a bomb; Timer1Timer plays such entries in the same
        // tick as the move before them.
        entry.bombed = move.kind == "t";
        entry.x = move.x;
        entry.y = move.y;
        entry.link = move.link;
        entry.tileScore = fromWire(move.tilescore);
        entry.score = fromWire(move.score);
        entry.current = move.current;
        entry.next = move.next;
        path.push_back(entry);
    }
    // The round's final score, when present, replaces the running score once the queue is empty.
    std::optional<QString> finalScore;
    if (received.roundscore)
        finalScore = fromWire(*received.roundscore);
    const QString pathError = QString::fromUtf8(error);

    // A new path replaces any replay still running. The score restarts at 0, and the trail score
    // label stays hidden until an entry sets it.
    label_name->setText(fromWire(received.playername));
    label_score->setText(QStringLiteral("0"));
    label_trailscorewinner->hide();
    m_path = std::move(path);
    m_finalScore = finalScore;
    m_pathError = pathError;
    show();
    raise();
    // The first step comes one interval later.
    Timer1->start();
}

// The code goes into the tag so imagesChanged can rebuild the picture; a code of 0, or no piece
// source, clears the box.
void WinnersPathPanel::setBox(QLabel *box, int code)
{
    box->setProperty("tag", code);
    box->setPixmap(code != 0 && m_pieces ? m_pieces(code) : QPixmap());
}

void WinnersPathPanel::showEntry(const Entry &entry)
{
    label_score->setText(entry.score);
    // This runs before the entry's own cell is set to 0, so the first cell of the new trail
    // survives the clearing.
    if (entry.link == 1) {
        // A new trail: the blast marks of the old one disappear.
        for (int x = 0; x < BoardSize; ++x) {
            for (int y = 0; y < BoardSize; ++y) {
                if (tileswinner[x][y] == 0) {
                    fillspacewinner(x, y);
                    tileswinner[x][y] = -1;
                    updateCell(x, y);
                }
            }
        }
    }
    // The moved cell takes the blast mark, picture 0, and loses any bonus marker.
    tileswinner[entry.x][entry.y] = 0;
    bonuswinner[entry.x][entry.y] = 0;
    fillspacewinner(entry.x, entry.y);
    drawPicture(m_pieces, 0, entry.x, entry.y);
    updateCell(entry.x, entry.y);

    setBox(image_currentwinner, entry.current);
    setBox(image_nextwinner, entry.next);

    // A tile score of "0" leaves the label as it was, still showing the last nonzero score at its
    // old cell.
    if (entry.tileScore != u"0") {
        label_trailscorewinner->setText(entry.tileScore);
        label_trailscorewinner->adjustSize();
        // Placed 4 pixels inside the cell's top-left corner, in board coordinates because the
        // label is a child of the board.
        label_trailscorewinner->move(entry.x * Cell + 4, entry.y * Cell + 4);
        label_trailscorewinner->show();
        label_trailscorewinner->raise();
    }
}

void WinnersPathPanel::Timer1Timer()
{
    // Stopped during the step and restarted at its end, so a step always waits a full interval
    // after the previous one. On an empty queue the timer stays stopped.
    Timer1->stop();
    if (m_path.empty()) {
        // A parse error is reported only after every entry read before it has been shown, and it
        // is reported once.
        if (!m_pathError.isEmpty()) {
            const QString error = m_pathError;
            m_pathError.clear();
            emit failed(error);
        }
        return;
    }

    showEntry(m_path.front());
    m_path.pop_front();
    // The cells a bomb blasted belong to the click that set it off.
    while (!m_path.empty() && m_path.front().bombed) {
        showEntry(m_path.front());
        m_path.pop_front();
    }
    // The final score appears in the same tick as the last entry.
    if (m_path.empty() && m_finalScore) {
        label_score->setText(*m_finalScore);
        m_finalScore.reset();
    }
    Timer1->start();
}

// Goes false after the last step, though Timer1 still fires once more to report any parse error.
bool WinnersPathPanel::replaying() const
{
    return !m_path.empty();
}

// Full redraw: with no background the buffer is filled black first. Each cell is then blanked and
// gets its piece drawn, then its bonus marker on top.
void WinnersPathPanel::boardwinnerPaint()
{
    QPixmap &buffer = boardwinner->buffer();
    if (m_background.isNull())
        buffer.fill(Qt::black);
    for (int x = 0; x < BoardSize; ++x) {
        for (int y = 0; y < BoardSize; ++y) {
            fillspacewinner(x, y);
            if (tileswinner[x][y] >= 0)
                drawPicture(m_pieces, tileswinner[x][y], x, y);
            if (bonuswinner[x][y] > 0)
                drawPicture(m_bonus, bonuswinner[x][y], x, y);
        }
    }
}

// Reads the codes back from the tags, so the boxes show the new pictures for the same pieces.
void WinnersPathPanel::imagesChanged()
{
    setBox(image_currentwinner, image_currentwinner->property("tag").toInt());
    setBox(image_nextwinner, image_nextwinner->property("tag").toInt());
    boardwinner->invalidate();
}

// Closing only hides the panel; Timer1 keeps running and the replay goes on out of sight.
void WinnersPathPanel::FlatButton1Click()
{
    hide();
}
