#pragma once

#include <QByteArray>

// The binary files of the stand-in game: the executable variants and the font
// file "FONT\ENGLISH.DPC" in its two builds and in its replacement form.
namespace GameBinaries {

constexpr int executableVariants = 5;
constexpr int gameBuilds = 2;
constexpr int replacementSize = 5400576;

QByteArray executable(int variant);
QByteArray englishFont(int build);
QByteArray replacementFont();

} // namespace GameBinaries
