#pragma once

namespace Platform {

// What pause() does when no hook is set: Sleep on Windows
// (win/winpause.cpp), a thread sleep elsewhere (pause.cpp).
void systemSleep(int milliseconds);

} // namespace Platform
