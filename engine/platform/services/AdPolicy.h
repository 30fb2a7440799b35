#pragma once

namespace engine::platform::services {

// How the ad stand-in answers a rewarded video: watched to the end, closed before the end, never loaded, or
// loaded but failing when shown.
enum class AdPolicy { AlwaysFinish, CloseEarly, NeverLoad, FailToShow };

}  // namespace engine::platform::services
