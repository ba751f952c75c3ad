/*
 * Runs a services server on a background thread, with its data in a folder that outlives each
 * server instance. Starting binds first and launches the thread only on success; stopping ends the
 * serving loop and then joins, and a restart does both in turn.
 */
#include "tests/support/LocalServices.h"

#include "services/ConfigService.h"
#include "services/ErrorReportService.h"
#include "services/EventService.h"
#include "services/RewardService.h"
#include "services/ServicesServer.h"
#include "services/TrackService.h"

#include <fstream>

namespace testing_support {

LocalServices::LocalServices() { Start(); }

LocalServices::~LocalServices() { StopServing(); }

void LocalServices::Start()
{
    server = std::make_unique<services::ServicesServer>(services::ServicesSettings{.dataFolder = folder.Path()});
    port = 0;
    // Port 0 marks the failure; the server object stays, so the accessors still have a target.
    if (!server->Bind()) return;
    port = server->Port();
    serving = std::thread([this] { [[maybe_unused]] const bool served = server->Run(); });
}

void LocalServices::StopServing()
{
    server->Stop();
    // Must follow Stop, since join waits for Run to return. After a failed bind there is no thread
    // to join.
    if (serving.joinable()) serving.join();
}

bool LocalServices::Restart()
{
    StopServing();
    server.reset();
    Start();
    return IsRunning();
}

void LocalServices::SetConfigDocument(std::string_view text)
{
    std::filesystem::create_directories(folder / "config");
    std::ofstream(folder / "config" / "GameConfig.json", std::ios::binary) << text;
}

void LocalServices::SetConfigMode(services::ConfigMode mode, int status, int delayMs)
{
    server->Config().SetFault({.mode = mode, .status = status, .delayMs = delayMs});
}

services::EventService& LocalServices::Events() { return server->Events(); }
services::ErrorReportService& LocalServices::ErrorReports() { return server->ErrorReports(); }
services::TrackService& LocalServices::Track() { return server->Track(); }

services::RewardService& LocalServices::Rewards() { return server->Rewards(); }

} // namespace testing_support
