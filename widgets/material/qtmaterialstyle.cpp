#include "qtmaterialstyle.h"

const QtMaterialStyle &QtMaterialStyle::instance()
{
    static const QtMaterialStyle style;
    return style;
}

QColor QtMaterialStyle::themeColor(const QString &key) const
{
    return theme.color(key);
}
