#pragma once

#include <QByteArray>

// The text game file "TRTEXT\tt01.pc": the game's English lines and the
// translation that the localization merges into them. Both carry the same
// numbers and key words, line for line.
namespace GameTexts {

constexpr int patternLines = 10581;

QByteArray englishText();
QByteArray persianText();

} // namespace GameTexts
