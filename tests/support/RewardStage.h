#pragma once
// A headless frame loop for reward-client tests: an in-memory preferences store, an HTTP client
// polled by the world, the network host, a reply dispatcher on the shared queue and both routes
// pointing at a base URL the test gives. Everything it sets process-wide is undone when it goes.

#include "reward/NetworkManager.h"
#include "reward/ReplyDispatcher.h"
#include "reward/RewardRoute.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include "framework/config/AppConfig.h"
#include "framework/net/GameHttp.h"
#include "framework/utils/GameUtils.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace testing_support {

class RewardStage {
public:
    static constexpr double Frame = 1.0 / 60.0;
    static constexpr const char* DeviceId = "7a1f3c9e5b2d4e6f8a0c";

    struct Host : engine::Component {};

    explicit RewardStage(std::string baseUrl, engine::HttpClientSettings settings = {}) : client(std::move(settings))
    {
        engine::Prefs::Use(store.get());
        // Sending reads the build configuration, which applies its log switch; tests read the log.
        VeskGames::BuildTools::Config::AppConfig::Instance();
        engine::Log::SetEnabled(true);
        VeskGames::Utils::GameUtils::SetUDID(DeviceId);
        client.Attach(world);
        framework::GameHttp::Use(&client);
        vesk::NetworkManager::Reset();
        vesk::NetworkManager::Init(host);
        UseBaseUrl(std::move(baseUrl));
    }
    RewardStage(const RewardStage&) = delete;
    RewardStage& operator=(const RewardStage&) = delete;
    ~RewardStage()
    {
        vesk::RewardRoute::Domestic() = {};
        vesk::RewardRoute::Overseas() = {};
        vesk::NetworkManager::Reset();
        framework::GameHttp::Use(nullptr);
        engine::Prefs::Use(nullptr);
    }

    void UseBaseUrl(std::string baseUrl)
    {
        for (vesk::RewardRoute* route : {&vesk::RewardRoute::Domestic(), &vesk::RewardRoute::Overseas()}) {
            *route = {};
            route->baseUrl = [baseUrl] { return baseUrl; };
            route->replies = &dispatcher;
        }
    }

    void Step() { world.Step(Frame); }
    // Steps (without dispatching) until done() or 10 s of real time pass; false on the time limit.
    bool StepUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
        }
        return true;
    }
    // One frame the way a running reward module spends it: the loop, then at most one reply.
    bool StepAndDispatch()
    {
        Step();
        return dispatcher.DispatchOne();
    }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    engine::World world;
    engine::HttpClient client;
    Host& host = world.CreateObject("network").AddComponent<Host>();
    vesk::ReplyDispatcher dispatcher{vesk::NetworkManager::Buffer()};
};

} // namespace testing_support
