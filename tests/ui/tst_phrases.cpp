/*
 * Tests the phrase bubble, which queues phrase payloads and shows them one at a time as it is
 * ticked. Also tests the Tphrases editor for the ten phrase buttons, which hands its phrases on
 * through phrasesDone and writes them to a settings file. The bubble's counter decides when a
 * queued phrase may show, and resetCounter lets the next tick show one at once.
 */
#include "colortext.h"
#include "gamesettings.h"
#include "phrasebubble.h"
#include "phrasesform.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Step = PhraseBubble::Step;

class TestPhrases : public QObject {
    Q_OBJECT

private slots:
    void threePhrasesShowFourTicksEach();
    void phraseColourFallsBackToBlack_data();
    void phraseColourFallsBackToBlack();
    void phrasesWaitUntilTheCounterIsPastThree();

    void editorShowsTheButtonsPhrases();
    void doneHandsOnAndWritesOnlyThePhraseKeys();
    void emptyPhraseIsStoredEmpty();
};

void TestPhrases::threePhrasesShowFourTicksEach()
{
    PhraseBubble bubble;
    bubble.resetCounter();
    // Each payload is text, a bar, then a colour; the double blank after a name stays in the shown
    // text.
    bubble.enqueue("Ann  says: Way To Go!|clBlack");
    bubble.enqueue("Bo  says: Thanks!|clRed");
    bubble.enqueue("Cy  says: See ya!|$00FF0000");

    QStringList shown;
    QList<int> showTicks;
    int hideTick = 0;
    // Fourteen ticks cover three four-tick phrases and the hide; the loop stops at the hide.
    for (int tick = 1; tick <= 14 && hideTick == 0; ++tick) {
        const Step step = bubble.tick();
        if (step.kind == Step::Show) {
            shown << step.text;
            showTicks << tick;
        } else if (step.kind == Step::Hide) {
            hideTick = tick;
        }
    }
    QCOMPARE(shown, (QStringList{"Ann  says: Way To Go!", "Bo  says: Thanks!", "Cy  says: See ya!"}));
    // Ticks 1, 5 and 9: each phrase holds for four ticks, and tick 13 hides the bubble once the
    // last phrase has had its four and the queue is empty.
    QCOMPARE(showTicks, (QList<int>{1, 5, 9}));
    QCOMPARE(hideTick, 13);
    QCOMPARE(bubble.queued(), 0);
}

void TestPhrases::phraseColourFallsBackToBlack_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::int32_t>("colour");
    QTest::newRow("named colour") << "Ann  says: Hi|clRed" << "Ann  says: Hi" << colortext::red;
    // A named or hex colour is taken. Anything else after the bar, a second bar, or no bar gives
    // black, and the text still ends at the first bar.
    QTest::newRow("hex colour") << "Ann  says: Hi|$0000FF00" << "Ann  says: Hi" << std::int32_t(0x00FF00);
    QTest::newRow("no colour") << "Ann  says: Hi|mauve" << "Ann  says: Hi" << colortext::black;
    QTest::newRow("bar in the phrase") << "Ann  says: a|b|clRed" << "Ann  says: a" << colortext::black;
    QTest::newRow("no bar shows it all") << "Ann  says: Hi" << "Ann  says: Hi" << colortext::black;
}

void TestPhrases::phraseColourFallsBackToBlack()
{
    QFETCH(QString, payload);
    QFETCH(QString, text);
    QFETCH(std::int32_t, colour);
    PhraseBubble bubble;
    bubble.resetCounter();
    bubble.enqueue(payload);
    const Step step = bubble.tick();
    QCOMPARE(step.kind, Step::Show);
    QCOMPARE(step.text, text);
    QCOMPARE(step.colour, colour);
}

void TestPhrases::phrasesWaitUntilTheCounterIsPastThree()
{
    // Without resetCounter the first three ticks only keep, the phrase shows on the fourth once
    // the counter is past three, and the next tick keeps it shown.
    PhraseBubble bubble;
    bubble.enqueue("Ann  says: early|clBlack");
    QCOMPARE(bubble.tick().kind, Step::Keep);
    QCOMPARE(bubble.tick().kind, Step::Keep);
    QCOMPARE(bubble.tick().kind, Step::Keep);
    QCOMPARE(bubble.tick().kind, Step::Show);
    QCOMPARE(bubble.tick().kind, Step::Keep);

    // The start message after a turn announcement serves the queue at once.
    bubble.enqueue("Bo  says: next|clBlack");
    bubble.resetCounter();
    QCOMPARE(bubble.tick().kind, Step::Show);
}

void TestPhrases::editorShowsTheButtonsPhrases()
{
    Tphrases editor;
    QCOMPARE(editor.windowTitle(), QString("Quenzar - Phrase Buttons"));
    editor.editphrases(defaultPhrases());
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.phrase1->text(), QString("Way To Go!"));
    QCOMPARE(editor.phrase9->text(), QString("Good Game Everyone!"));
    QCOMPARE(editor.phrase10->text(), QString("See ya!"));
    QCOMPARE(editor.phrase4->maxLength(), 50);
    QCOMPARE(editor.SelButton8->text(), QString("Done"));
}

void TestPhrases::doneHandsOnAndWritesOnlyThePhraseKeys()
{
    QTemporaryDir dir;
    // Settings already in the file must survive, and keys the editor does not own, such as
    // Textcolor or Tiles, must not be written.
    const QString path = dir.filePath("daravoduv.ini");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[quenzar]\nTextsize=12\nPlaysounds=false\n");
    }
    Tphrases editor;
    editor.setSettingsPath(path);
    QSignalSpy done(&editor, &Tphrases::phrasesDone);
    editor.editphrases(defaultPhrases());
    editor.phrase3->clear();
    // The field accepts at most 50 characters, so the longer typed text is cut to its first 50.
    QTest::keyClicks(editor.phrase3, "Zibbo is proud of you and that is a very long phrase indeed");
    QCOMPARE(editor.phrase3->text().size(), 50);

    QTest::mouseClick(editor.SelButton8, Qt::LeftButton);
    QVERIFY(!editor.isVisible());
    QCOMPARE(done.count(), 1);
    // The signal carries all ten phrases, with the edited third one at index 2.
    const QStringList phrases = done.at(0).at(0).toStringList();
    QCOMPARE(phrases.size(), 10);
    QCOMPARE(phrases.at(2), editor.phrase3->text());

    const SettingsRead read = readSettings(path);
    QCOMPARE(read.settings.phrases[2], editor.phrase3->text());
    QCOMPARE(read.settings.phrases[0], QString("Way To Go!"));
    QCOMPARE(read.settings.textSize, 12);
    QVERIFY(!read.settings.playSounds);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(!content.contains("Textcolor"));
    QVERIFY(!content.contains("Tiles"));
}

void TestPhrases::emptyPhraseIsStoredEmpty()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("daravoduv.ini");
    Tphrases editor;
    editor.setSettingsPath(path);
    QSignalSpy done(&editor, &Tphrases::phrasesDone);
    editor.editphrases(defaultPhrases());
    editor.phrase7->clear();
    // Calling the click handler directly hands on and writes just as a click does; the cleared
    // phrase stays empty both in the signal and in the file.
    editor.SelButton8Click();
    QVERIFY(done.at(0).at(0).toStringList().at(6).isEmpty());
    QVERIFY(readSettings(path).settings.phrases[6].isEmpty());
}

QTEST_MAIN(TestPhrases)
#include "tst_phrases.moc"
