#pragma once

// The maker's links: the about page's fixed buttons, the jump list, and the
// channel buttons of the left menu and the finish page all read these.
inline constexpr char makerChannelLink[] = "https://t.me/velmor_team";
inline constexpr char makerSupportLink[] = "https://t.me/velmor_support";
