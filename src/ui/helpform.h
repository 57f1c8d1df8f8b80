#pragma once

#include <QString>
#include <QTextBrowser>
#include <QWidget>

#include <functional>
#include <vector>

class QListWidget;
class QPushButton;

// One page of the help: its title in the list and its text.
struct HelpPage {
    QString title;
    QString html;
};

/** The eight help pages in their order: overview, connecting, game play, scoring, licence, documentation, images, tile sets. */
const std::vector<HelpPage> &helpPages();

// The help text view: pictures named "piece:N" and "bonus:N" come from the
// current tile set, so the Images page shows what the board shows.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using ImageSource = std::function<QPixmap(int)>;
    explicit HelpBrowser(QWidget *parent = nullptr);
    /** Where the tile and bonus pictures come from. */
    void setImageLists(ImageSource pieces, ImageSource bonus);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    ImageSource m_pieces;
    ImageSource m_bonus;
};

// The help window ("Content", F1): the list of pages and the page shown.
class Thelp : public QWidget {
    Q_OBJECT
public:
    explicit Thelp(QWidget *parent = nullptr);

    /** Shows page index (0..7) and brings the window up (not modal). */
    void showpage(int index);
    /** Where the Images page takes the tile and bonus pictures from; the built-in set until called. */
    void setImageLists(HelpBrowser::ImageSource pieces, HelpBrowser::ImageSource bonus);

    QListWidget *list_pages;
    HelpBrowser *text_page;
    QPushButton *button_close;
};
