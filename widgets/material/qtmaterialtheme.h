#pragma once

#include <QColor>
#include <QHash>
#include <QString>

// Kit-wide settings the widgets take as plain ints, so 0, 1, 2 work as well as the names.
namespace Material {
enum ProgressType { DeterminateProgress, IndeterminateProgress };
enum OverlayStyle { NoOverlay, TintedOverlay, GrayOverlay };
}

// Named colours of the kit's widgets, a dark palette that sits on both window themes.
class QtMaterialTheme final
{
public:
    QtMaterialTheme();

    // An invalid colour for a key the palette does not know.
    QColor color(const QString &key) const;

private:
    QHash<QString, QColor> colors;
};
