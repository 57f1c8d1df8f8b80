/*
 * Builds the phrase editor window: ten labelled line edits in a grid, each capped at
 * MaxPhraseLength, and a Done button. editphrases loads the texts and shows the window. Done reads
 * them back through phrases and emits phrasesDone. It then writes them to the settings file when a
 * path was set, reports a write error through settingsError, and hides the window.
 */
#include "phrasesform.h"

#include "dialogkeys.h"
#include "gamesettings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

// Qt::Window makes this a separate top-level window even when it has a parent.
Tphrases::Tphrases(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(tr("Quenzar - Phrase Buttons"));
    setObjectName(QStringLiteral("Tphrases"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    // Black background with white text; setBackground may later replace the window brush with a
    // picture.
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    for (int k = 0; k < 10; ++k) {
        auto *label = new QLabel(tr("Phrase Button %1:").arg(k + 1), this);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("phrase%1").arg(k + 1));
        edit->setMaxLength(MaxPhraseLength);
        edit->setMinimumWidth(240);
        // The buddy lets a mnemonic on the label move focus into its edit.
        label->setBuddy(edit);
        grid->addWidget(label, k, 0);
        grid->addWidget(edit, k, 1);
        m_edits[k] = edit;
    }
    // The named members point at the same edits as m_edits, so code may use either.
    phrase1 = m_edits[0], phrase2 = m_edits[1], phrase3 = m_edits[2], phrase4 = m_edits[3];
    phrase5 = m_edits[4], phrase6 = m_edits[5], phrase7 = m_edits[6], phrase8 = m_edits[7];
    phrase9 = m_edits[8], phrase10 = m_edits[9];

    SelButton8 = new QPushButton(tr("Done"), this);
    SelButton8->setObjectName(QStringLiteral("SelButton8"));
    SelButton8->setDefault(true);
    grid->addWidget(SelButton8, 10, 1, Qt::AlignRight);
    connect(SelButton8, &QPushButton::clicked, this, &Tphrases::SelButton8Click);
    giveDialogKeys(this, SelButton8);
}

void Tphrases::setBackground(const QPixmap &picture)
{
    QPalette colours = palette();
    // A null picture falls back to plain black instead of an empty brush.
    colours.setBrush(QPalette::Window, picture.isNull() ? QBrush(Qt::black) : QBrush(picture));
    setPalette(colours);
}

void Tphrases::editphrases(const std::array<QString, 10> &phrases)
{
    for (int k = 0; k < 10; ++k)
        m_edits[k]->setText(phrases[k].left(MaxPhraseLength));
    show();
    raise();
    activateWindow();
}

std::array<QString, 10> Tphrases::phrases() const
{
    std::array<QString, 10> texts;
    for (int k = 0; k < 10; ++k)
        texts[k] = m_edits[k]->text();
    return texts;
}

void Tphrases::SelButton8Click()
{
    const std::array<QString, 10> texts = phrases();
    // Listeners get the phrases before the file is written, so a write failure does not hold them
    // back.
    emit phrasesDone(QStringList(texts.begin(), texts.end()));
    // With no settings path set, nothing is written and no error is reported.
    if (!m_settingsPath.isEmpty()) {
        const QString error = writePhrases(m_settingsPath, texts);
        if (!error.isEmpty())
            emit settingsError(error);
    }
    // The window hides even when writing failed.
    hide();
}
