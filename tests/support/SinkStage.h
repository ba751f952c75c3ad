#pragma once
// What a test of an analytics sink stands on: a Java bridge of its own (fresh data folder,
// where the SDK journals go, and the device profile given), empty in-memory preferences, no
// remote configuration, a headless world with the main-thread dispatcher, and the log captured.
// One per test, on the test's thread. Header-only.

#include "framework/config/GameConfigHelper.h"
#include "framework/config/IGameConfig.h"
#include "framework/thread/MainThreadDispatcher.h"

#include "platform/DeviceProfile.h"
#include "platform/journal/JsonLinesJournal.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

class SinkStage {
public:
    explicit SinkStage(platform::DeviceProfile profile = SampleDeviceProfile()) : bridge(std::move(profile))
    {
        // A configuration read without the log switch turns the whole log off; tests read it.
        engine::Log::SetEnabled(true);
        engine::Prefs::Use(nullptr);
        engine::Prefs::DeleteAll();
        VeskGames::Config::GameConfigHelper::Reset();
        VeskGames::Thread::MainThreadDispatcher::Instance();
        world.Step(0.02);
    }
    SinkStage(const SinkStage&) = delete;
    SinkStage& operator=(const SinkStage&) = delete;
    ~SinkStage()
    {
        VeskGames::Config::GameConfigHelper::Reset();
        engine::Prefs::DeleteAll();
        engine::Log::SetEnabled(true);
    }

    // One frame: the dispatcher runs what the SDK threads posted.
    void Frame() { world.Step(0.02); }
    // Makes the entry the remote configuration in force (not owned; it must outlive the stage).
    void UseRemoteConfig(VeskGames::Config::IGameConfig& config) { VeskGames::Config::GameConfigHelper::SetGameConfig(&config); }

    // The lines of one SDK journal in the data folder, of one call when given.
    std::vector<engine::Json> Journal(std::string_view fileName, std::string_view call = {}) const
    {
        std::vector<engine::Json> lines;
        for (engine::Json& line : platform::JsonLinesJournal::Read(bridge.Folder() / std::string(fileName))) {
            if (call.empty() || line.value("call", "") == call) lines.push_back(std::move(line));
        }
        return lines;
    }

    LogCapture log;
    JavaBridgeSandbox bridge;
    engine::World world;
};

} // namespace testing_support
