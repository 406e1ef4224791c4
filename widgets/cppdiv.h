#pragma once

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QWidget>

// A one-pixel menu divider with a 5-pixel gap at each end; only the line is styled.
class CppDiv final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(CppDiv)

public:
    CppDiv(QWidget *parent, QColor color);

    void setColor(QColor color);

private:
    QColor color;
    QFrame line;
    QHBoxLayout layout;
};
