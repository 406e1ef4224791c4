#pragma once

#include <QColor>

class QPropertyAnimation;
class QtMaterialProgress;
class QtMaterialProgressDelegate;

// The bar's state; the bar owns it and deletes it with itself.
class QtMaterialProgressPrivate final
{
public:
    explicit QtMaterialProgressPrivate(QtMaterialProgress *q);

    QtMaterialProgress *const q;
    QtMaterialProgressDelegate *const delegate;
    int progressType;
    QColor progressColor;
    QColor backgroundColor;
    bool useThemeColors;
    QPropertyAnimation *const animation;

    // Stops the endless sweep unless it already stands still.
    void stopSweep();

private:
    Q_DISABLE_COPY(QtMaterialProgressPrivate)

    void startSweep();
};
