/*
 * Computes the ad view's pixel size and margins from the struct's fields and the arguments,
 * changing no field; fractional pixels are rounded down.
 */
#include "ads/NativeAdGeometry.h"

#include <cmath>
#include <cstdlib>

namespace VeskGames::ad {

namespace {

// Rounds towards negative infinity, so a margin of -0.5 becomes -1, where a plain cast would give
// 0.
int Floor(float value) { return static_cast<int>(std::floor(value)); }

} // namespace

int NativeAdGeometry::Width(float units) const { return Floor(units * scaleX); }

int NativeAdGeometry::Height(float units) const { return Floor(units * scaleY); }

int NativeAdGeometry::Left() const
{
    return Floor(static_cast<float>(screenWidth) - screenPos.x - static_cast<float>(Width() / 2));
}

int NativeAdGeometry::LeftFor(int widthPixels) const { return (screenWidth - widthPixels) / 2; }

int NativeAdGeometry::TopFor(int heightPixels) const
{
    // screenPos.y counts up from the bottom: a 1920-pixel screen, y 200 and a 101-pixel view give
    // 1920 - 200 - 50 = 1670.
    return Floor(static_cast<float>(screenHeight) - screenPos.y - static_cast<float>(heightPixels / 2));
}

bool NativeAdGeometry::OffScreen() const
{
    return std::abs(screenPos.x) > static_cast<float>(screenWidth) || std::abs(screenPos.y) > static_cast<float>(screenHeight);
}

float NativeAdGeometry::MatchFor(int screenWidth, int screenHeight)
{
    if (screenWidth <= 0) return 0;
    return static_cast<double>(screenHeight) / static_cast<double>(screenWidth) < 1.35 ? 1.0F : 0.0F;
}

} // namespace VeskGames::ad
