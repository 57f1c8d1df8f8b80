// The hosting player's game-start dialog: the Classic check box can be seen
// on the dark picture whether it is ticked or not.

#include "gamestartform.h"
#include "screenshots.h"

#include <QCheckBox>
#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

// Checks in a screenshot that the Classic check box's outline differs clearly in lightness from a
// dark background, once ticked and once unticked.
class TestGameStartForm : public QObject {
    Q_OBJECT

private slots:
    void classicBoxIsVisibleInBothStates_data();
    void classicBoxIsVisibleInBothStates();
};

void TestGameStartForm::classicBoxIsVisibleInBothStates_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("unticked") << false;
    QTest::newRow("ticked") << true;
}

void TestGameStartForm::classicBoxIsVisibleInBothStates()
{
    QFETCH(bool, checked);
    // The dialog paints the given pixmap behind its controls, so the box is tested against this
    // dark colour.
    const QColor night(12, 14, 40);
    QPixmap background(257, 124);
    background.fill(night);
    Tgamestart dialog(background);
    dialog.checkbox_classic->setChecked(checked);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Pixel checks use this grab; saving the screenshot does not alter it.
    const QImage shot = dialog.grab().toImage();
    saveShot(dialog, QStringLiteral("gamestart-%1").arg(QTest::currentDataTag()));

    QStyleOptionButton option;
    option.initFrom(dialog.checkbox_classic);
    // The indicator rectangle is relative to the check box, so it is shifted by the box's position
    // to match the dialog's grab.
    const QRect box = dialog.checkbox_classic->style()
                          ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, dialog.checkbox_classic)
                          .translated(dialog.checkbox_classic->pos());
    QVERIFY(!box.isEmpty());
    // The box's outline stands out from the night sky all round.
    int standOut = 0;
    int edge = 0;
    for (int x = box.left(); x <= box.right(); ++x)
        for (int y = box.top(); y <= box.bottom(); ++y) {
            // Only pixels on the rectangle's outline count; interior pixels are skipped.
            if (x != box.left() && x != box.right() && y != box.top() && y != box.bottom())
                continue;
            ++edge;
            const QColor pixel = shot.pixelColor(x, y);
            // Lightness runs from 0 to 255, so a pixel counts as standing out when it is more than
            // 60 away from the background's lightness.
            if (qAbs(pixel.lightness() - night.lightness()) > 60)
                ++standOut;
        }
    // More than half of the outline pixels must stand out for the box to count as visible.
    QVERIFY2(standOut * 2 > edge, qPrintable(QStringLiteral("%1 of %2 edge pixels stand out").arg(standOut).arg(edge)));
}

QTEST_MAIN(TestGameStartForm)
#include "tst_gamestartform.moc"
