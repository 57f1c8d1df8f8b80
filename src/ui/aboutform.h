#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The about window: the game's name, its picture and its version. The
// version label's text is what the login tells the host.
class Tabout : public QWidget {
    Q_OBJECT
public:
    explicit Tabout(QWidget *parent = nullptr);

    /** The version caption ("1.0.8"), as sent at login. */
    QString versionText() const;

    QLabel *image_about;
    QLabel *label_title;
    QLabel *version;
    QLabel *label_credits;
    QPushButton *button_ok;
};
