/*
 * Paints a flat progress bar that shows either a block sweeping across or a fill proportional to
 * the value. The private object holds the type, the colours and the animation; the animation moves
 * the delegate's offset, the delegate requests a repaint, and paintIndicator turns the offset into
 * a position.
 */
#include "qtmaterialprogress.h"

#include "qtmaterialprogressdelegate.h"
#include "qtmaterialprogressprivate.h"
#include "qtmaterialstyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

QtMaterialProgress::QtMaterialProgress(QWidget *parent)
    : QProgressBar(parent)
    , d(std::make_unique<QtMaterialProgressPrivate>(this))
{
}

// Defined here, where the private class is complete, because the unique_ptr must be able to delete
// it.
QtMaterialProgress::~QtMaterialProgress() = default;

void QtMaterialProgress::setProgressType(int type)
{
    d->stopSweep();
    d->progressType = type;
    update();
}

int QtMaterialProgress::progressType() const
{
    return d->progressType;
}

void QtMaterialProgress::setProgressColor(const QColor &color)
{
    d->progressColor = color;
    d->useThemeColors = false;
    update();
}

// The theme colour also stands in when an invalid colour was set.
QColor QtMaterialProgress::progressColor() const
{
    if (d->useThemeColors || !d->progressColor.isValid())
        return QtMaterialStyle::instance().themeColor(QStringLiteral("primary1"));
    return d->progressColor;
}

QColor QtMaterialProgress::backgroundColor() const
{
    if (d->useThemeColors || !d->backgroundColor.isValid())
        return QtMaterialStyle::instance().themeColor(QStringLiteral("border"));
    return d->backgroundColor;
}

QPropertyAnimation *QtMaterialProgress::sweepAnimation() const
{
    return d->animation;
}

void QtMaterialProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QBrush brush(Qt::SolidPattern);
    brush.setColor(isEnabled() ? backgroundColor()
                               : QtMaterialStyle::instance().themeColor(QStringLiteral("disabled")));
    painter.setBrush(brush);
    painter.setPen(Qt::NoPen);

    QPainterPath track;
    // The track is 6 pixels high and centred: a 20-pixel bar has it from y 7 to 13. The clip
    // shapes everything below, which is why the later rectangles can use the full height.
    track.addRoundedRect(0, height() / 2 - 3, width(), 6, 3, 3);
    painter.setClipPath(track);
    painter.drawRect(rect());

    if (!isEnabled()) {
        d->stopSweep();
        return;
    }
    brush.setColor(progressColor());
    painter.setBrush(brush);
    paintIndicator(painter);
}

void QtMaterialProgress::paintIndicator(QPainter &painter)
{
    if (d->progressType == Material::IndeterminateProgress) {
        // At width 200 the block starts at x -200, covers the bar at offset 0.5 and has left it at
        // x 200, so the loop restarts unseen.
        const int x = static_cast<int>(width() * d->delegate->offset() * 2 - width());
        painter.drawRect(x, 0, width(), height());
        return;
    }
    // An empty range would divide by zero; such a bar shows no fill.
    if (maximum() == minimum())
        return;
    // The cast comes before the multiplication, so the product cannot overflow an int: 30 in a
    // range of 0 to 100 fills 60 of 200 pixels.
    const int fill = static_cast<int>(static_cast<double>(value() - minimum()) * width()
                                      / (maximum() - minimum()));
    painter.drawRect(0, 0, fill, height());
}
