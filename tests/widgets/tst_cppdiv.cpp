#include "cppdiv.h"
#include "pixels.h"

#include <QFrame>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A white column of the menu's open width, holding one divider.
struct Column
{
    Column()
        : widget()
        , divider(new CppDiv(&widget, QColor(0x27, 0x2c, 0x36)))
    {
        widget.setAutoFillBackground(true);
        widget.setPalette(QPalette(Qt::white));
        auto *layout = new QVBoxLayout(&widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(divider);
        layout->addStretch();
        widget.resize(210, 20);
        widget.show();
        layout->activate();
    }

    QFrame *line() const { return divider->findChild<QFrame *>(); }

    QWidget widget;
    CppDiv *divider;
};
} // namespace

class TestCppDiv : public QObject
{
    Q_OBJECT

private slots:
    void drawsLineWithFivePixelGaps();
    void translucentColourReachesTheLine();
};

void TestCppDiv::drawsLineWithFivePixelGaps()
{
    Column column;
    QCOMPARE(column.divider->height(), 1);
    const QImage image = rendered(&column.widget);
    const QColor lineColor(0x27, 0x2c, 0x36);
    for (int x : {0, 4, 205, 209})
        QVERIFY2(sameColor(pixelAt(image, {x, 0}), Qt::white), qPrintable(QString::number(x)));
    for (int x : {5, 100, 204})
        QVERIFY2(sameColor(pixelAt(image, {x, 0}), lineColor), qPrintable(QString::number(x)));
    QVERIFY(sameColor(pixelAt(image, {100, 1}), Qt::white));
}

void TestCppDiv::translucentColourReachesTheLine()
{
    Column column;
    column.divider->setColor(QColor(255, 0, 0, 128));
    QCOMPARE(column.line()->styleSheet(), QStringLiteral("background: #80ff0000;"));
    QVERIFY(column.divider->styleSheet().isEmpty());
    QVERIFY(sameColor(pixelAt(rendered(&column.widget), {100, 0}), QColor(255, 127, 127), 3));
}

QTEST_MAIN(TestCppDiv)
#include "tst_cppdiv.moc"
