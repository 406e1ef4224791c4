#pragma once

#include <QObject>

class QtMaterialProgress;

// Carries the sweep position so a property animation can drive the bar's repaint.
class QtMaterialProgressDelegate final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qreal offset READ offset WRITE setOffset)

public:
    explicit QtMaterialProgressDelegate(QtMaterialProgress *parent);
    ~QtMaterialProgressDelegate() override = default;

    qreal offset() const { return m_offset; }
    void setOffset(qreal offset);

private:
    Q_DISABLE_COPY(QtMaterialProgressDelegate)

    QtMaterialProgress *const progress;
    qreal m_offset = 0.0;
};
