#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

// "The Story": how Zibbo came to need the players' help.
class Tstory : public QWidget {
    Q_OBJECT
public:
    explicit Tstory(QWidget *parent = nullptr);

    /** The story as shown. */
    static QString storyText();

    QLabel *image_zibbo;
    QTextBrowser *text_story;
    QPushButton *button_close;
};
