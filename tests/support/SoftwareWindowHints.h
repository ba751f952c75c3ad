#pragma once
// While alive, asks SDL to draw windows in software and to keep GPU drivers out of the window
// surface too: those drivers leak in ways the sanitizer build reports. Variables set in the
// environment (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION) still win, for a manual look
// at the GPU path.

#include <SDL.h>

namespace testsupport {

class SoftwareWindowHints {
public:
    SoftwareWindowHints()
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    ~SoftwareWindowHints()
    {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    SoftwareWindowHints(const SoftwareWindowHints&) = delete;
    SoftwareWindowHints& operator=(const SoftwareWindowHints&) = delete;
};

} // namespace testsupport
