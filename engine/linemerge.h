#pragma once

#include <QString>

struct MergeResult
{
    bool ok;
    QString digest;   // MD5 of the rewritten file, 32 lowercase hex digits, or empty
};

// Puts the translated text of every "TT <n> "<text>" <key>" line whose key the
// resource also has into the game's text file, in place; every other byte of
// the file stays as it was.
namespace LineMerge {

MergeResult merge(const QString &resourcePath, const QString &gamePath);

} // namespace LineMerge
