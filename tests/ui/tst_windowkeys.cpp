// The keyboard helpers every window uses: the letter each caption gets for
// Alt, and a small window's Escape and Enter.

#include "dialogkeys.h"
#include "mnemonics.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

class TestWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void captionGetsTheFirstFreeLetter_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("first letters")
            << QStringList{"File", "Options"} << QStringList{"&File", "&Options"};
        QTest::newRow("a later word's first letter before any other letter")
            << QStringList{"Spy List", "Story", "Sounds"} << QStringList{"&Spy List", "S&tory", "S&ounds"};
        // Once P is taken, "Post" moves to the next word's H before trying the o in its own word.
        QTest::newRow("next word start when the first is taken")
            << QStringList{"Play Sounds", "Post High Score"} << QStringList{"&Play Sounds", "Post &High Score"};
        // "&Clear" holds c from the start, so "Copy" moves on to o.
        QTest::newRow("a marked caption keeps its letter and takes it from the others")
            << QStringList{"Copy", "&Clear"} << QStringList{"C&opy", "&Clear"};
        // Digits count as letters: "12" takes 2 because 1 is held, and "1" has nothing free, so it
        // stays as it is.
        QTest::newRow("digits") << QStringList{"10", "12", "1"} << QStringList{"&10", "1&2", "1"};
        // "&&" is a literal ampersand and claims no letter; "Tiles" finds t taken and takes i.
        QTest::newRow("a plain ampersand is no marker")
            << QStringList{"Tom && Jerry", "Tiles"} << QStringList{"&Tom && Jerry", "T&iles"};
        // Ü and U count as different letters.
        QTest::newRow("letters of another alphabet")
            << QStringList{QString::fromUtf8("Überblick"), "Uhr"} << QStringList{QString::fromUtf8("&Überblick"), "&Uhr"};
    }
    // One menu's captions, in order: each gets a letter no earlier one holds; with none free it stays as it is.
    void captionGetsTheFirstFreeLetter()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, marked);
        // Letters held by pre-marked captions go in first, lower-cased; withMnemonic adds each
        // letter it picks, which is how "Story" finds s already taken.
        QString taken;
        for (const QString &caption : captions)
            if (caption.startsWith('&'))
                taken += caption.at(1).toLower();
        QStringList result;
        for (const QString &caption : captions)
            result << withMnemonic(caption, taken);
        QCOMPARE(result, marked);
        // Marking only adds an ampersand, so each result reads the same as its caption once
        // markers are removed.
        for (qsizetype i = 0; i < captions.size(); ++i)
            QCOMPARE(withoutMnemonic(result[i]), withoutMnemonic(captions[i]));
    }

    void withoutMnemonicReadsAsShown()
    {
        QCOMPARE(withoutMnemonic("&File"), QString("File"));
        // A doubled ampersand reads as one, and a single one before a letter vanishes.
        QCOMPARE(withoutMnemonic("Tom && &Jerry"), QString("Tom & Jerry"));
        QCOMPARE(withoutMnemonic("Plain"), QString("Plain"));
    }

    // Escape closes; Enter presses the default button, or the button that has the keys; a field keeps its own Enter.
    void smallWindowAnswersEscapeAndEnter()
    {
        QWidget window;
        auto *field = new QLineEdit(&window);
        auto *other = new QPushButton("Other", &window);
        auto *done = new QPushButton("Done", &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        layout->addWidget(done);
        int doneClicks = 0;
        int otherClicks = 0;
        int fieldReturns = 0;
        connect(done, &QPushButton::clicked, &window, [&] { ++doneClicks; });
        connect(other, &QPushButton::clicked, &window, [&] { ++otherClicks; });
        connect(field, &QLineEdit::returnPressed, &window, [&] { ++fieldReturns; });
        // giveDialogKeys makes done the default button; the window is then shown and waited on
        // until active so that key clicks reach a focused widget.
        giveDialogKeys(&window, done);
        QVERIFY(done->isDefault());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        field->setFocus();
        // Return in the field fires its own returnPressed and also presses the default button;
        // keypad Enter counts the same.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(fieldReturns, 1);
        QCOMPARE(doneClicks, 1);
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(doneClicks, 2);
        other->setFocus();
        // With the keys on another button, Return presses that button and not the default.
        QTest::keyClick(other, Qt::Key_Return);
        QCOMPARE(otherClicks, 1);
        QCOMPARE(doneClicks, 2);
        // A disabled default button is not pressed.
        done->setEnabled(false);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(doneClicks, 2);

        // Escape closes the window, leaving it hidden.
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
