/*
 * Stores the sweep offset the animation writes and has the bar repaint for it.
 */
#include "qtmaterialprogressdelegate.h"

#include "qtmaterialprogress.h"

QtMaterialProgressDelegate::QtMaterialProgressDelegate(QtMaterialProgress *parent)
    : QObject(parent)
    , progress(parent)
{
}

void QtMaterialProgressDelegate::setOffset(qreal offset)
{
    m_offset = offset;
    progress->update();
}
