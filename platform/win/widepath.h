#pragma once

#include <string>

namespace Platform {

// The UTF-16 form of a UTF-8 path for the wide Windows calls; empty when the
// bytes are no valid UTF-8, which every such call then refuses.
std::wstring widePath(const std::string &utf8);

} // namespace Platform
