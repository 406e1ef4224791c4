/*
 * Converts in two calls, one to measure and one to fill; empty input gives an empty result too, as
 * MultiByteToWideChar rejects a zero length.
 */
#include "widepath.h"

#include <windows.h>

namespace Platform {

std::wstring widePath(const std::string &utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(size_t(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), &text[0], length);
    return text;
}

} // namespace Platform
