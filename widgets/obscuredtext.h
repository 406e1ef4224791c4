#pragma once

#include <QByteArray>
#include <QString>

// Texts that must not lie in the binary as plain strings (templates, notices,
// rich text) are kept as their UTF-8 bytes XORed with a rolling key and
// revealed when first needed. tools/obscure-text/obscure-text.py writes the
// byte arrays; obscureText is the same encoding, for tests and tools.
QString revealText(const unsigned char *obscured, int size);
QByteArray obscureText(const QString &text);
