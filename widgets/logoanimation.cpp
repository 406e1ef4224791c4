#include "logoanimation.h"
#include "obscuredtext.h"

#include <QPalette>

namespace {
// Rich text with four pieces of the name, %1 to %4 in reading order.
constexpr unsigned char logoTemplateData[] = {
    0x9b, 0xae, 0x91, 0x69, 0x4f, 0x7c, 0x5d, 0xe8, 0xfa, 0xdf, 0xb9, 0xd3,
    0x25, 0x06, 0x3b, 0x17, 0xf3, 0xcf, 0xeb, 0xc8, 0x63, 0x0c, 0x74, 0x41,
    0xb3, 0xdd, 0xbd, 0x8d, 0x65, 0x0a, 0x3a, 0x1c, 0xfe, 0xca, 0xa0, 0xd9,
    0x21, 0x02, 0x27, 0x0f, 0x11, 0xea, 0x90, 0xab, 0x9e, 0x73, 0x5e, 0x30,
    0x03, 0xac, 0x82, 0xe4, 0xc3, 0x29, 0x13, 0x6e, 0x4a, 0xbc, 0x91, 0xe3,
    0x98, 0x7a, 0x48, 0x26, 0x59, 0xa3, 0x96, 0xe1, 0xd7, 0x3e, 0x0e, 0x30,
    0x61, 0x42, 0xb2, 0xde, 0xb4, 0x9e, 0x60, 0x06, 0x6b, 0x59, 0xfd, 0xc0,
    0xbe, 0x9e, 0x2f,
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
