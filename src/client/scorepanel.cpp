/*
 * Builds the score panel's fixed layout of labels and fills it from a TableState. Each seat from 1
 * to 6 has four widgets (name, total, last trail, eyes) in arrays indexed by seat, with index 0
 * unused. placerow moves a seat's widgets together to a screen row, so drawrows can re-sort the
 * seats by score without rebuilding anything. Tiles come from the shared ImageList by index, and
 * each tile number is also kept as its label's tag.
 */
#include "scorepanel.h"

#include "artwork.h"
#include "imagelist.h"
#include "placedlabel.h"
#include "tablestate.h"
#include "tag.h"

#include <QLabel>

namespace {

const QString WhiteText = QStringLiteral("color: white; background: transparent;");
const QString LimeText = QStringLiteral("color: lime; background: transparent;");
// Left edge of the name column and its heading; the eyes sit just left of it, ending at 35, and
// the turn arrow sits at x 0.
constexpr int NameLeft = 37;

} // namespace

ScorePanel::ScorePanel(const ImageList &pieces, QWidget *parent) : QFrame(parent), m_pieces(pieces)
{
    setStyleSheet("QFrame#panel_score { background: black; border: 1px solid #3c6e3c; }");
    setObjectName("panel_score");
    label_status = makelabel(this, tr("Welcome To Quenzar"), QRect(8, 6, 222, 16),
                             "color: yellow; background: transparent; font-weight: bold;");
    label_timer = makelabel(this, tr("Help Save Zibbo!!"), QRect(8, 25, 222, 16), WhiteText);
    image_timer = new QLabel(this);
    image_timer->setPixmap(windowPicture(Artwork::Clock));
    image_timer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Width 0 means the clock bar starts empty. setclockbar widens it, and the left alignment
    // keeps the picture anchored at the left as it grows.
    image_timer->setGeometry(20, 45, 0, 10);
    makelabel(this, tr("Current"), QRect(20, 60, 60, 15), LimeText);
    makelabel(this, tr("Next"), QRect(92, 60, 60, 15), LimeText);
    for (auto [box, left] : {std::pair{&image_current, 20}, std::pair{&image_next, 92}}) {
        auto *frame = new QFrame(this);
        // The frame is 52 pixels square and the picture 48, set 2 pixels in from each side so the
        // 1-pixel border shows around it.
        frame->setGeometry(left, 76, 52, 52);
        frame->setStyleSheet("border: 1px solid #3c6e3c; background: black;");
        *box = new QLabel(this);
        (*box)->setGeometry(left + 2, 78, 48, 48);
        setTag(*box, tilecode::cleared);
    }
    image_nntile = new QLabel(this);
    image_nntile->setGeometry(150, 104, 24, 24);
    image_nntile->hide();

    image_bonus = new QLabel(this);
    image_bonus->setGeometry(150, 86, 80, 32);
    image_bonus->setPixmap(windowPicture(Artwork::TrailPopup));
    image_bonus->hide();
    // Lies on top of image_bonus at the same place, so the number is written over the pop-up
    // picture.
    label_bonus = makelabel(this, QString(), QRect(150, 86, 80, 32),
                            "color: yellow; background: transparent; font: bold 16px Arial;");
    label_bonus->setAlignment(Qt::AlignCenter);
    label_bonus->hide();

    // The headings sit one RowStep above the first seat row.
    makelabel(this, tr("Player"), QRect(NameLeft, RowTop - 19, 80, 16),
              "color: lime; background: transparent; text-decoration: underline;");
    makelabel(this, tr("Total"), QRect(119, RowTop - 19, 62, 16),
              "color: lime; background: transparent; text-decoration: underline;");
    makelabel(this, tr("Last"), QRect(186, RowTop - 19, 46, 16),
              "color: lime; background: transparent; text-decoration: underline;");
    image_turn = new QLabel(this);
    image_turn->setPixmap(windowPicture(Artwork::TurnArrow));
    image_turn->setGeometry(0, RowTop, 16, 16);
    image_turn->hide();
    for (int seat = 1; seat <= 6; ++seat) {
        // Each row starts with the waiting text; placerow below then puts seat n on row n.
        label_playername[seat] = makelabel(this, TableState::Waiting, QRect(NameLeft, 0, 80, 16), WhiteText);
        label_playername[seat]->setObjectName(QString("label_playername%1").arg(seat));
        setTag(label_playername[seat], seat);
        label_playername[seat]->setContextMenuPolicy(Qt::CustomContextMenu);
        // The seat is captured by value, so each name's menu request names its own seat, with the
        // point turned into screen coordinates.
        connect(label_playername[seat], &QWidget::customContextMenuRequested, this, [this, seat](const QPoint &pos) {
            emit namePopupRequested(seat, label_playername[seat]->mapToGlobal(pos));
        });
        label_score[seat] = makelabel(this, "0", QRect(119, 0, 62, 16), WhiteText);
        label_bonusn[seat] = makelabel(this, QString(), QRect(186, 0, 46, 16), LimeText);
        image_eyes[seat] = new QLabel(this);
        image_eyes[seat]->setPixmap(windowPicture(Artwork::Eyes));
        image_eyes[seat]->setGeometry(17, 0, 18, 16);
        image_eyes[seat]->hide();
        placerow(seat, seat);
    }
    label_numround = makelabel(this, QString(), QRect(8, 313, 222, 16), WhiteText);
}

void ScorePanel::placerow(int seat, int row)
{
    // Example: row 3 goes to 196 + 19 × 2 = 234. Only the y changes; each widget keeps its column.
    const int top = RowTop + RowStep * (row - 1);
    for (QLabel *part : {label_score[seat], label_playername[seat], label_bonusn[seat], image_eyes[seat]})
        part->move(part->x(), top);
}

void ScorePanel::drawrow(const TableState &table, int seat)
{
    const TableState::Seat &state = table.seats[seat];
    label_playername[seat]->setText(state.name);
    label_score[seat]->setText(state.total);
    // The total's tag changes only when the state carries a bomb total; otherwise the earlier tag
    // stays.
    if (state.bombTotal)
        setTag(label_score[seat], *state.bombTotal);
    setTag(label_bonusn[seat], state.trail);
    label_bonusn[seat]->setText(state.last);
    image_eyes[seat]->setVisible(state.watching);
}

void ScorePanel::drawrows(const TableState &table)
{
    // scoreorder[r] is the seat shown on row r + 1, so each seat is drawn and then moved to its
    // place in score order.
    for (int r = 0; r < 6; ++r) {
        drawrow(table, table.scoreorder[r]);
        placerow(table.scoreorder[r], r + 1);
    }
    // The arrow follows its player when the rows are re-sorted.
    if (TableState::isSeat(table.arrowseat))
        image_turn->move(image_turn->x(), label_playername[table.arrowseat]->y());
}

void ScorePanel::showturn(int seat)
{
    // The arrow goes to the seat's current row, which after a re-sort may differ from its seat
    // number.
    image_turn->move(image_turn->x(), label_playername[seat]->y());
    image_turn->show();
    label_playername[seat]->show();
    label_score[seat]->show();
    for (int k = 1; k <= 6; ++k) {
        QFont font = label_playername[k]->font();
        font.setBold(k == seat);
        label_playername[k]->setFont(font);
    }
}

void ScorePanel::setclockbar(int width)
{
    image_timer->resize(width, image_timer->height());
}

void ScorePanel::setbox(QLabel *box, int tile)
{
    setTag(box, tile);
    // An index the list does not hold gives a null pixmap, which leaves the box blank.
    box->setPixmap(m_pieces.pixmap(tile));
}

void ScorePanel::drawtiles(const TableState &table)
{
    if (!table.tilesShown) {
        image_current->clear();
        image_next->clear();
        return;
    }
    setbox(image_current, table.current);
    setbox(image_next, table.next);
}

void ScorePanel::drawnntile(int tile)
{
    // The 48-pixel tile is shrunk to fit the 24 × 24 box.
    image_nntile->setPixmap(m_pieces.pixmap(tile).scaled(24, 24));
}

void ScorePanel::showpopup(int value)
{
    label_bonus->setText(QString::number(value));
    image_bonus->show();
    label_bonus->show();
    // Raised so the number is drawn over the pop-up picture beneath it.
    label_bonus->raise();
}

void ScorePanel::hidepopup()
{
    label_bonus->hide();
    image_bonus->hide();
}
