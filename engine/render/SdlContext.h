#pragma once
// Keeps the SDL parts a renderer or font cache needs started for as long as it lives: SDL_ttf
// always, and the video subsystem (with events) for a window. SDL counts starts and stops, so
// each owner holds its own context and the last one to go shuts the library down. Main thread.

#include <cstdint>
#include <memory>

namespace engine {

class SdlContext {
public:
    // nullptr, logged, when SDL or SDL_ttf cannot start.
    [[nodiscard]] static std::unique_ptr<SdlContext> Create(bool withVideo);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

private:
    explicit SdlContext(std::uint32_t startedSubsystems);

    std::uint32_t subsystems;             // SDL_INIT_* flags this context started
};

} // namespace engine
