#pragma once
// Screenshot tests against reference pictures kept beside the tests: the renderer's frame is
// compared pixel by pixel with a PNG under tests/, within a small tolerance. Setting
// BUBBLES_UPDATE_REFERENCES=1 writes the frame as the new reference instead (look at it before
// committing it); a mismatch leaves the actual frame next to the build for inspection.

#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testing_support {

struct ReferenceTolerance {
    int channel = 16;            // a pixel differs when one channel is further off than this
    double differingShare = 0.005;  // the share of differing pixels a match may have
    int width = 540;   // the frame is scaled to this size before it is compared and kept
    int height = 960;
};

// The reference file for a name, e.g. "framework/windows/window-scale-in" →
// <repo>/tests/framework/windows/references/window-scale-in.png.
[[nodiscard]] std::filesystem::path ReferencePath(const std::string& name);

// Compares the renderer's current frame with the reference `name`.
[[nodiscard]] testing::AssertionResult MatchesReference(engine::Renderer& renderer, const std::string& name,
                                                        ReferenceTolerance tolerance = {});

} // namespace testing_support
