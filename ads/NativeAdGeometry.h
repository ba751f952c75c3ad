#pragma once
// The arithmetic that turns the native-ad placeholder into the ad view's rectangle in whole
// screen pixels (origin bottom-left for the placeholder's point, top/left margins for the view).
// A plain value; NativeADSizeCalc fills it from the live layout, tests fill it by hand.

#include "engine/core/Vector2.h"

namespace VeskGames::ad {

struct NativeAdGeometry {
    static constexpr const char* OffScreenError = "原生的播放位置可能有误！请及时修复";

    int screenWidth = 0;
    int screenHeight = 0;
    engine::Vector2 size;            // the placeholder, canvas units
    float scaleX = 1;                // screen pixels per canvas unit, across
    float scaleY = 1;                // screen pixels per canvas unit, up
    engine::Vector2 screenPos;       // the placeholder's centre, screen pixels, y up

    int Width() const { return Width(size.x); }
    int Height() const { return Height(size.y); }
    // The right-hand margin of the placeholder, which is its left margin when it is centred.
    int Left() const;
    // The distance from the top of the screen to the placeholder's top edge.
    int Top() const { return TopFor(Height()); }

    int Width(float units) const;
    int Height(float units) const;
    // A view of that many pixels centred across the screen.
    int LeftFor(int widthPixels) const;
    // The top of a view of that many pixels centred on the placeholder's point.
    int TopFor(int heightPixels) const;

    // True when the placeholder's point lies beyond the screen (|x| > width or |y| > height).
    bool OffScreen() const;

    // The canvas scaler's width/height match for a screen: 1 on wide screens (height / width
    // below 1.35), where following the height keeps the layout on screen, else 0.
    static float MatchFor(int screenWidth, int screenHeight);
};

} // namespace VeskGames::ad
