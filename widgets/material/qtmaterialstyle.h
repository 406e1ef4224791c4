#pragma once

#include "qtmaterialtheme.h"

// The kit's single style: every kit widget asks it for its theme colours.
class QtMaterialStyle final
{
public:
    static const QtMaterialStyle &instance();

    QColor themeColor(const QString &key) const;

private:
    QtMaterialStyle() = default;
    Q_DISABLE_COPY(QtMaterialStyle)

    QtMaterialTheme theme;
};
