#pragma once

namespace Kestrune::Ad::Enum {

// The ad kinds the wrapper knows, with the SDK's type and show-style codes of each.
enum class adType { BannerBottom = 0, BannerTop = 1, BannerLeft = 2, BannerRight = 3, Interstitial = 4, RewardedVideo = 5 };

struct AdCodes {
    int type;
    int style;
};

// The SDK's codes; false for a value outside the six kinds.
inline bool CodesOf(adType ad, AdCodes& codes) {
    switch (ad) {
        case adType::BannerBottom: codes = {2, 2}; return true;
        case adType::BannerTop: codes = {2, 4}; return true;
        case adType::BannerLeft: codes = {2, 8}; return true;
        case adType::BannerRight: codes = {2, 16}; return true;
        case adType::Interstitial: codes = {1, 1}; return true;
        case adType::RewardedVideo: codes = {4, 32}; return true;
    }
    return false;
}

}  // namespace Kestrune::Ad::Enum
