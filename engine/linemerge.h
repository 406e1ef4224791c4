#pragma once

#include <QString>

struct MergeResult
{
    bool ok;
    QString digest;   // MD5 of the rewritten file, 32 lowercase hex digits, or empty
};

// Puts the translated text of every "TT <n> "<text>" <key>" line whose key the
// resource also has into the game's text file, in place; every other line
// keeps its bytes, and every line comes back ended by CR LF. A text in which
// not one line is translated is left as it is and fails the merge.
namespace LineMerge {

MergeResult merge(const QString &resourcePath, const QString &gamePath);

} // namespace LineMerge
