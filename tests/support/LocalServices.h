#pragma once
// The local services (bubbles-services) run in-process for one test: on a free loopback port,
// served from a background thread, with a fresh data folder; stopped in the destructor.

#include "services/ConfigFault.h"

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace services {
class ErrorReportService;
class EventService;
class RewardService;
class ServicesServer;
class TrackService;
}

namespace testing_support {

class LocalServices {
public:
    LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;
    ~LocalServices();

    // False when the services could not bind a port (the test should stop there).
    bool IsRunning() const { return port != 0; }
    int Port() const { return port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::string ConfigUrl() const { return BaseUrl() + "/config/GameConfig"; }
    const std::filesystem::path& DataFolder() const { return folder.Path(); }

    // Writes the document the configuration service serves from now on.
    void SetConfigDocument(std::string_view text);
    // Switches the configuration service's fault mode directly (not over HTTP).
    void SetConfigMode(services::ConfigMode mode, int status = 500, int delayMs = 3000);
    // The event server's stand-in, for its journal, auth record and fault mode.
    services::EventService& Events();
    // The error-report server's stand-in, for the reports it got and its fault mode.
    services::ErrorReportService& ErrorReports();
    // The track server's stand-in, for what it received and its fault mode.
    services::TrackService& Track();
    // The reward server's stand-in, for its journal and fault scripts.
    services::RewardService& Rewards();
    // Stops the services and starts them again on the same data folder (on a new free port);
    // false when they could not bind.
    [[nodiscard]] bool Restart();

private:
    void Start();
    void StopServing();

    TempFolder folder;
    std::unique_ptr<services::ServicesServer> server;
    std::thread serving;
    int port = 0;
};

} // namespace testing_support
