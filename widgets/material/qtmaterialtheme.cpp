#include "qtmaterialtheme.h"

QtMaterialTheme::QtMaterialTheme()
    : colors{
          {QStringLiteral("primary1"), QColor(0x56, 0x8a, 0xf2)},
          {QStringLiteral("border"), QColor(0x40, 0x47, 0x58)},
          {QStringLiteral("disabled"), QColor(0x5b, 0x65, 0x7c)},
          {QStringLiteral("disabledText"), QColor(0xa0, 0xa4, 0xad)},
          {QStringLiteral("text"), QColor(0xff, 0xff, 0xff)},
          {QStringLiteral("surface"), QColor(0x1b, 0x1e, 0x23)},
      }
{
}

QColor QtMaterialTheme::color(const QString &key) const
{
    return colors.value(key);
}
