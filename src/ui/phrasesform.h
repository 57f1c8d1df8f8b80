#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// The phrase editor "Quenzar - Phrase Buttons": one line per phrase button.
// "Done" hands the phrases back to the main window and stores them in the
// settings file; it is the only place the phrase keys are written.
class Tphrases : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaxPhraseLength = 50;

    explicit Tphrases(QWidget *parent = nullptr);

    /** Takes the main window's background picture. */
    void setBackground(const QPixmap &picture);
    /** The settings file the phrases are written to. */
    void setSettingsPath(const QString &path) { m_settingsPath = path; }

    /** "Phrase List": fills the edits with the buttons' phrases and shows the editor (not modal). */
    void editphrases(const std::array<QString, 10> &phrases);
    /** The texts of the ten edits. */
    std::array<QString, 10> phrases() const;

    QLineEdit *phrase1, *phrase2, *phrase3, *phrase4, *phrase5, *phrase6, *phrase7, *phrase8, *phrase9, *phrase10;
    QPushButton *SelButton8;

public slots:
    /** "Done": hands the phrases on, writes the phrase keys and closes the editor. */
    void SelButton8Click();

signals:
    /** "Done" was pressed: the buttons take these phrases. */
    void phrasesDone(const QStringList &phrases);
    /** The phrase keys could not be written; the text says why. */
    void settingsError(const QString &text);

private:
    std::array<QLineEdit *, 10> m_edits{};
    QString m_settingsPath;
};
