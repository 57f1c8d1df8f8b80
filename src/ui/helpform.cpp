/*
 * HelpBrowser resolves the image names "piece:N" and "bonus:N" in help HTML through two
 * replaceable callbacks, which default to cells of the built-in tile strip. Thelp pairs a page
 * list with such a browser and shows helpPages()[row].html for the selected row. Links with the
 * "page" scheme switch rows. Replacing the callbacks sets the current page again, so its pictures
 * are fetched anew.
 */
#include "helpform.h"

#include "blackastransparent.h"
#include "dialogkeys.h"
#include "sharppicture.h"

#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int TileSize = 48;

// The built-in tile strip: seven tile pictures, then five bonus pictures.
QPixmap builtInPicture(int stripIndex)
{
    // The strip is loaded once, on first use, and kept for the rest of the run; if it is null,
    // every picture comes back empty.
    static const QImage strip = loadPicture(QStringLiteral(":/tiles/default.bmp"));
    if (strip.isNull() || stripIndex < 0 || stripIndex >= 12)
        return {};
    // Cells are 48 logical pixels wide, so on a 2x strip each cell is 96 device pixels, and index
    // 9 starts at x 864.
    const int cell = qRound(TileSize * strip.devicePixelRatio());
    QImage picture = strip.copy(stripIndex * cell, 0, cell, cell);
    picture.setDevicePixelRatio(strip.devicePixelRatio());
    // Indices 7 to 11 are the markers, whose black background is made see-through.
    return QPixmap::fromImage(stripIndex >= 7 ? blackAsTransparent(picture) : picture);
}

} // namespace

HelpBrowser::HelpBrowser(QWidget *parent)
    : QTextBrowser(parent)
    , m_pieces([](int code) { return builtInPicture(code); })
    , m_bonus([](int code) { return builtInPicture(code + 7); })
{
    // With openLinks off, the browser never follows a link itself; clicks arrive only through
    // anchorClicked.
    setOpenLinks(false);
}

void HelpBrowser::setImageLists(ImageSource pieces, ImageSource bonus)
{
    m_pieces = std::move(pieces);
    m_bonus = std::move(bonus);
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::ImageResource && (name.scheme() == u"piece" || name.scheme() == u"bonus")) {
        bool ok = false;
        // A path that is not a number, such as "piece:x", falls through to the base class.
        const int code = name.path().toInt(&ok);
        const ImageSource &source = name.scheme() == u"piece" ? m_pieces : m_bonus;
        if (ok && source) {
            // Markers are drawn over a dark cell, as on the board.
            QPixmap cell = newBackBuffer(QSize(TileSize, TileSize));
            cell.fill(QColor(20, 24, 40));
            QPainter painter(&cell);
            painter.drawPixmap(0, 0, source(code));
            return cell;
        }
    }
    return QTextBrowser::loadResource(type, name);
}

Thelp::Thelp(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Thelp"));
    setWindowTitle(tr("Quenzar - Help"));

    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    list_pages = new QListWidget(this);
    list_pages->setObjectName(QStringLiteral("list_pages"));
    for (const HelpPage &page : helpPages())
        list_pages->addItem(page.title);
    list_pages->setFixedWidth(150);
    row->addWidget(list_pages);

    text_page = new HelpBrowser(this);
    text_page->setObjectName(QStringLiteral("text_page"));
    row->addWidget(text_page, 1);
    layout->addLayout(row, 1);

    button_close = new QPushButton(tr("Close"), this);
    layout->addWidget(button_close, 0, Qt::AlignRight);
    connect(button_close, &QPushButton::clicked, this, &QWidget::hide);
    giveDialogKeys(this, button_close);

    connect(list_pages, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < int(helpPages().size()))
            text_page->setHtml(helpPages()[row].html);
    });
    // Links between pages are written "page:N"; links out are only shown.
    connect(text_page, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        // toInt gives 0 for a path that is not a number, and that shows the first page.
        if (url.scheme() == u"page")
            list_pages->setCurrentRow(url.path().toInt());
    });
    // The row is set after the connections, so the first page goes through the same handler as
    // later choices.
    list_pages->setCurrentRow(0);
    resize(720, 520);
}

void Thelp::showpage(int index)
{
    list_pages->setCurrentRow(index);
    show();
    raise();
    activateWindow();
}

void Thelp::setImageLists(HelpBrowser::ImageSource pieces, HelpBrowser::ImageSource bonus)
{
    text_page->setImageLists(std::move(pieces), std::move(bonus));
    const int row = list_pages->currentRow();
    if (row >= 0 && row < int(helpPages().size())) {
        // The page is rebuilt so that its pictures are requested again, this time from the new
        // sources.
        text_page->clear();
        text_page->setHtml(helpPages()[row].html);
    }
}
