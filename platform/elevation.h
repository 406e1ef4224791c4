#pragma once

namespace Platform {

// Whether the process runs elevated: the token's TokenElevation on Windows
// (a failed query counts as not elevated); elsewhere, the effective user is root.
bool isElevated();

} // namespace Platform
