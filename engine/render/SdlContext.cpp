/*
 * Starts the video subsystem when asked and then SDL_ttf, and hands the started flags to the
 * object, so its destructor stops just what Create started.
 */
#include "engine/render/SdlContext.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

std::unique_ptr<SdlContext> SdlContext::Create(bool withVideo)
{
    const std::uint32_t flags = withVideo ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0;
    if (flags != 0 && SDL_InitSubSystem(flags) != 0) {
        LogError("SDL: cannot start video: ", SDL_GetError());
        return nullptr;
    }
    if (TTF_Init() != 0) {
        LogError("SDL_ttf: cannot start: ", TTF_GetError());
        if (flags != 0) {
            SDL_QuitSubSystem(flags);
        }
        return nullptr;
    }
    return std::unique_ptr<SdlContext>(new SdlContext(flags));
}

SdlContext::SdlContext(std::uint32_t startedSubsystems) : subsystems(startedSubsystems) {}

SdlContext::~SdlContext()
{
    TTF_Quit();
    if (subsystems != 0) {
        SDL_QuitSubSystem(subsystems);
        // SDL_Quit stops every subsystem, so it waits until no other holder has one running.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

} // namespace engine
