/*
 * Saves the renderer's frame as a PNG of fixed size and either keeps it as the new reference or
 * compares it with the stored one. Both modes write through SaveScaled, so a reference and a later
 * frame go through the same scaling and encoding. The comparison then loads both files through
 * LoadRgba, which gives them one pixel layout, and counts the pixels that differ. The outcome is
 * returned as a gtest assertion result whose message names the files involved.
 */
#include "tests/support/ReferenceImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <string>
#include <system_error>

namespace testing_support {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Null when either the load or the conversion fails. RGBA32 puts the bytes in the order R, G, B, A
// on any platform, and the pixel loop in MatchesReference relies on those four bytes per pixel.
SurfacePtr LoadRgba(const std::filesystem::path& png)
{
    SurfacePtr loaded(IMG_Load(png.c_str()));
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// The renderer's frame scaled to the reference size, written as a PNG.
bool SaveScaled(engine::Renderer& renderer, const std::filesystem::path& png, int width, int height)
{
    const std::filesystem::path full = png.string() + ".full.png";
    if (!renderer.SaveScreenshot(full)) return false;
    const SurfacePtr frame = LoadRgba(full);
    // The full-size file is only an intermediate, already in memory by now, so it is removed even
    // when loading it failed. The error_code overload keeps a failed removal from throwing.
    std::error_code error;
    std::filesystem::remove(full, error);
    if (!frame) return false;
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!scaled) return false;
    // A frame already at the target size is copied without filtering. Any other is stretched to
    // fill the whole target, so a different aspect ratio gets distorted.
    if (frame->w == width && frame->h == height) {
        if (SDL_BlitSurface(frame.get(), nullptr, scaled.get(), nullptr) != 0) return false;
    } else if (SDL_SoftStretchLinear(frame.get(), nullptr, scaled.get(), nullptr) != 0) {
        return false;
    }
    return IMG_SavePNG(scaled.get(), png.c_str()) == 0;
}

bool UpdateRequested()
{
    // Only the exact value "1" switches to writing; unset or "true" still compares.
    const char* value = std::getenv("BUBBLES_UPDATE_REFERENCES");
    return value && std::string_view(value) == "1";
}

std::filesystem::path ActualPath(const std::string& name)
{
    // Flattening keeps all frames in one folder: "framework/windows/fade" in process 1234 becomes
    // framework-windows-fade.1234.actual.png.
    std::string flat = name;
    for (char& c : flat) {
        if (c == '/') c = '-';
    }
    // One file per process: the release and sanitizer runs (or two checkouts) may compare the
    // same picture at the same time.
    return std::filesystem::temp_directory_path() / "bubbles-references" /
           (flat + "." + std::to_string(getpid()) + ".actual.png");
}

} // namespace

std::filesystem::path ReferencePath(const std::string& name)
{
    // The extension is appended rather than replaced, so a dot in the name survives: "ui/v1.2"
    // gives ui/references/v1.2.png.
    const std::filesystem::path relative(name);
    return std::filesystem::path(BUBBLES_TEST_DIR) / relative.parent_path() / "references" /
           (relative.filename().string() + ".png");
}

testing::AssertionResult MatchesReference(engine::Renderer& renderer, const std::string& name,
                                          ReferenceTolerance tolerance)
{
    const std::filesystem::path reference = ReferencePath(name);
    std::error_code error;
    if (UpdateRequested()) {
        std::filesystem::create_directories(reference.parent_path(), error);
        if (!SaveScaled(renderer, reference, tolerance.width, tolerance.height)) {
            return testing::AssertionFailure() << "cannot write " << reference;
        }
        return testing::AssertionSuccess() << "reference written: " << reference;
    }
    const std::filesystem::path actualFile = ActualPath(name);
    // The error is not looked at here, because a missing folder makes the save below fail and that
    // is reported.
    std::filesystem::create_directories(actualFile.parent_path(), error);
    if (!SaveScaled(renderer, actualFile, tolerance.width, tolerance.height)) {
        return testing::AssertionFailure() << "cannot write " << actualFile;
    }

    const SurfacePtr expected = LoadRgba(reference);
    if (!expected) {
        return testing::AssertionFailure() << "no reference picture " << reference << " (the frame is in "
                                           << actualFile << "; run with BUBBLES_UPDATE_REFERENCES=1 to make one)";
    }
    const SurfacePtr actual = LoadRgba(actualFile);
    if (!actual) return testing::AssertionFailure() << "cannot read back " << actualFile;
    // The frame has the tolerance's size, so this catches a reference made at another one. The
    // loop below needs equal sizes, since it uses the same x and y in both buffers.
    if (actual->w != expected->w || actual->h != expected->h) {
        return testing::AssertionFailure() << "size " << actual->w << "x" << actual->h << ", reference "
                                           << expected->w << "x" << expected->h << " (frame in " << actualFile << ")";
    }

    long differing = 0;
    for (int y = 0; y < actual->h; ++y) {
        // Rows are found by pitch, which is in bytes and may exceed width * 4; each surface has
        // its own.
        const auto* a = static_cast<const unsigned char*>(actual->pixels) + y * actual->pitch;
        const auto* e = static_cast<const unsigned char*>(expected->pixels) + y * expected->pitch;
        for (int x = 0; x < actual->w * 4; x += 4) {
            for (int c = 0; c < 4; ++c) {
                // The limit itself still passes: with 16, a difference of 16 is accepted and 17 is
                // not. The break counts a pixel once, however many of its channels are off.
                if (std::abs(int{a[x + c]} - int{e[x + c]}) > tolerance.channel) {
                    ++differing;
                    break;
                }
            }
        }
    }
    // At 540x960 there are 518400 pixels, so a share of 0.005 allows 2592 differing pixels and
    // fails at 2593.
    const double share = static_cast<double>(differing) / (static_cast<double>(actual->w) * actual->h);
    if (share > tolerance.differingShare) {
        return testing::AssertionFailure() << differing << " pixels (" << share * 100 << "%) differ from " << reference
                                           << " (frame in " << actualFile << ")";
    }
    // Only a match deletes the frame; the failures above leave it for the path in their message.
    std::filesystem::remove(actualFile, error);
    return testing::AssertionSuccess();
}

} // namespace testing_support
