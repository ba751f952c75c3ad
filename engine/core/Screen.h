#pragma once
// The size of the program's screen in pixels: the window's drawable size, or the design size
// when there is no window. Set by the program's loop when the window changes. Main thread.

namespace engine {

class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    static void SetSize(int newWidth, int newHeight)
    {
        width = newWidth;
        height = newHeight;
    }

private:
    static inline int width = 720;
    static inline int height = 1280;
};

} // namespace engine
