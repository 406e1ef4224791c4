#include "logoanimation.h"
#include "obscuredtext.h"

#include <QPalette>

namespace {
// Rich text with four pieces of the name, %1 to %4 in reading order. Qt
// shapes each formatted run on its own, so a zero-width joiner stands on both
// sides of each change of format: the Persian letters keep their joined forms
// across it, and the Latin letters draw nothing more. None between %3 and %4,
// which share a format: there a joiner would hook the reh onto the waw.
constexpr unsigned char logoTemplateData[] = {
    0x9b, 0xae, 0x91, 0x69, 0x4f, 0x7c, 0x5d, 0xe8, 0xfa, 0xdf, 0xb9, 0xd3,
    0x25, 0x06, 0x3b, 0x17, 0xf3, 0xcf, 0xeb, 0xc8, 0x63, 0x0c, 0x74, 0x41,
    0x6d, 0x2e, 0x40, 0xd0, 0x78, 0x5a, 0x28, 0x06, 0xa7, 0xd5, 0xb1, 0x9d,
    0x6f, 0x47, 0x7c, 0x42, 0x5f, 0xf8, 0xd2, 0xb2, 0x8f, 0x37, 0x4e, 0x3d,
    0x1e, 0xf1, 0xdd, 0xa0, 0xc9, 0x25, 0x01, 0x60, 0x54, 0xac, 0x93, 0x2e,
    0x6b, 0x87, 0x0c, 0x7a, 0x85, 0x06, 0x28, 0xf8, 0xcc, 0x71, 0x51, 0x21,
    0x31, 0x40, 0x7f, 0x3c, 0x56, 0xdf, 0x2a, 0x1d, 0x63, 0x4a, 0xba, 0xc4,
    0xed, 0xce, 0x3e, 0x52, 0x20, 0x0a, 0xf4, 0x92, 0xf7, 0xc5, 0x61, 0x5c,
    0x2a, 0x0a, 0xbb,
};

const QString latinFamily = QStringLiteral("Bunken Tech Sans Pro");
const QString persianFamily = QStringLiteral("Vazir");
} // namespace

LogoAnimation::LogoAnimation(QWidget *parent)
    : QLabel(parent)
    , shadow(this)
    , logoTemplate(revealText(logoTemplateData, sizeof logoTemplateData))
    , latin(false)
    , font(latinFamily, 10, QFont::Normal, false)
{
    shadow.setBlurRadius(15);
    shadow.setOffset(0, 0);
    // Taken once: a later palette change leaves the glow as it is.
    shadow.setColor(palette().color(QPalette::Highlight));
    setGraphicsEffect(&shadow);
    shadow.setEnabled(false);
}

LogoAnimation::~LogoAnimation() = default;

QString LogoAnimation::latinLogoText() const
{
    return logoTemplate.arg(QStringLiteral("Vel"), QStringLiteral("m"), QStringLiteral("o"), QStringLiteral("r"));
}

QString LogoAnimation::persianLogoText() const
{
    return logoTemplate.arg(QStringLiteral("ول"), QStringLiteral("م"), QStringLiteral("و"), QStringLiteral("ر"));
}

void LogoAnimation::enterEvent(QEvent *)
{
    shadow.setEnabled(true);
}

void LogoAnimation::leaveEvent(QEvent *)
{
    shadow.setEnabled(false);
    if (latin) {
        font.setFamily(latinFamily);
        setText(latinLogoText());
        latin = false;
    } else {
        font.setFamily(persianFamily);
        setText(persianLogoText());
        latin = true;
    }
    setFont(font);
}
