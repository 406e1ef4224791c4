#pragma once

#include <QByteArray>

// The localization's game file resource as bytes (0 the font, 1 the texts).
QByteArray resourceBytes(int file);

// The text resource's own keys, each with a one-letter text: the merge makes
// this file more than twice as long.
QByteArray shortTexts();
