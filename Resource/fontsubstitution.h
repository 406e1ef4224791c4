#pragma once

#include <QFont>
#include <QString>

// "Yekan Bakh" is a commercial face that cannot ship; the resource
// ":/font/Resource/font/YekanBakh.ttf" holds the free face Sahel instead.
// Call after the fonts are registered, so that widgets asking for the family
// "Yekan Bakh" get Sahel rather than the platform's fallback.
inline void substituteYekanBakh()
{
    QFont::insertSubstitution(QStringLiteral("Yekan Bakh"), QStringLiteral("Sahel"));
}
