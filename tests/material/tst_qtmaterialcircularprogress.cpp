#include "qtmaterialcircularprogress.h"
#include "qtmaterialstyle.h"

#include <QVariantAnimation>
#include <QtTest>

namespace {
int ringPixels(const QImage &image)
{
    const QColor ring = QtMaterialStyle::instance().themeColor(QStringLiteral("primary1"));
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == ring;
    return count;
}
}

class TestQtMaterialCircularProgress : public QObject
{
    Q_OBJECT

private slots:
    void turnsOnItsOwnAtSize30();
};

void TestQtMaterialCircularProgress::turnsOnItsOwnAtSize30()
{
    QtMaterialCircularProgress spinner(nullptr);
    spinner.setSize(30);
    QCOMPARE(spinner.size(), QSize(30, 30));
    QCOMPARE(spinner.minimumSize(), QSize(30, 30));
    QCOMPARE(spinner.maximumSize(), QSize(30, 30));

    QVariantAnimation *spin = spinner.spinAnimation();
    QCOMPARE(spin->state(), QAbstractAnimation::Running);
    QCOMPARE(spin->loopCount(), -1);

    spin->setCurrentTime(200);
    const QImage early = spinner.grab().toImage();
    spin->setCurrentTime(900);
    const QImage late = spinner.grab().toImage();
    QVERIFY(ringPixels(early) > 0);
    QVERIFY(ringPixels(late) > 0);
    QVERIFY(early != late);
}

QTEST_MAIN(TestQtMaterialCircularProgress)
#include "tst_qtmaterialcircularprogress.moc"
