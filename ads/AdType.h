#pragma once
// The ad formats a paid-revenue record names, with their numbers.

namespace VeskGames::ad {

enum class AdType { INTERSTITIAL = 0, REWARDED = 1, BANNER = 2 };

} // namespace VeskGames::ad
