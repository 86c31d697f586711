// The percent progress bar: its text, its position and how it paints.
#include "PercentProgressBar.h"

#include <QImage>
#include <QTest>

// Each slot makes its own bar, so no state passes from one test to the next.
class PercentProgressBarTest : public QObject {
    Q_OBJECT
private slots:
    void statusAndPercentage();
    void positionAndStep();
    void paintsTheFilledShare();
};

void PercentProgressBarTest::statusAndPercentage()
{
    CPercentProgressBar bar;
    bar.SetWindowText(QStringLiteral("擦除FLASH"));
    // At position 0 the percentage is left out and the status stands alone.
    QCOMPARE(bar.DisplayText(), QStringLiteral("擦除FLASH"));
    bar.SetPos(50);
    QCOMPARE(bar.DisplayText(), QStringLiteral("擦除FLASH50%"));
    QCOMPARE(bar.GetWindowText(), QStringLiteral("擦除FLASH"));

    bar.SetWindowText(QString());
    QCOMPARE(bar.DisplayText(), QStringLiteral("50%"));
    bar.SetPos(0);
    QCOMPARE(bar.DisplayText(), QString());

    bar.SetWindowText(QStringLiteral("下载用户数据:"));
    bar.SetRange(0, 3);
    bar.SetPos(2);
    // 2 of 3 is 66.67 percent; the bar cuts it down to 66 and does not round.
    QCOMPARE(bar.DisplayText(), QStringLiteral("下载用户数据:66%"));
    // Turning the text off hides the status as well as the percentage.
    bar.SetShowText(false);
    QCOMPARE(bar.DisplayText(), QString());
}

void PercentProgressBarTest::positionAndStep()
{
    CPercentProgressBar bar;
    bar.resize(200, 20);
    QCOMPARE(bar.SetPos(10), 0);
    QCOMPARE(bar.SetPos(25), 10);
    // 25 of 100 over a width of 200 pixels fills 50.
    QCOMPARE(bar.FilledWidth(), 50);
    QCOMPARE(bar.StepIt(), 25);
    // The step is 1 until SetStep changes it, so 25 becomes 26.
    QCOMPARE(bar.GetPos(), 26);
    QCOMPARE(bar.SetStep(10), 1);
    bar.StepIt();
    QCOMPARE(bar.GetPos(), 36);
    int lower = -1, upper = -1;
    bar.SetRange(0, 7);
    bar.GetRange(lower, upper);
    QCOMPARE(lower, 0);
    QCOMPARE(upper, 7);
}

void PercentProgressBarTest::paintsTheFilledShare()
{
    CPercentProgressBar bar;
    bar.SetShowText(false);
    bar.resize(200, 20);
    bar.SetPos(50);
    // grab renders the bar without showing a window; with the text off, no glyph can colour a
    // sampled pixel.
    const QImage half = bar.grab().toImage();
    const QColor barColour = bar.palette().color(QPalette::Highlight);
    const QColor background = bar.palette().color(QPalette::Base);
    QCOMPARE(half.pixelColor(0, 10), barColour);
    // Half of 200 pixels fills x 0 to 99, so 99 and 100 lie on either side of the edge.
    QCOMPARE(half.pixelColor(99, 10), barColour);
    QCOMPARE(half.pixelColor(100, 10), background);
    QCOMPARE(half.pixelColor(199, 10), background);

    // An empty range paints no bar at all.
    bar.SetRange(5, 5);
    // The range 5 to 5 has length zero, so a plain share would divide by zero.
    const QImage empty = bar.grab().toImage();
    QCOMPARE(empty.pixelColor(0, 10), background);
}

QTEST_MAIN(PercentProgressBarTest)
#include "PercentProgressBarTest.moc"
