#pragma once
// The local services in one HTTP server: owns the listening socket, the routes and each
// service. Bind() opens the port, Run() serves on the calling thread until Stop(), which any
// thread (or a signal waiter) may call. Paths under /control/ answer loopback peers only.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace httplib {
class Server;
} // namespace httplib

namespace services {

class ConfigService;
class ErrorReportService;
class EventService;
class TrackService;
class RewardService;

struct ServicesSettings {
    std::filesystem::path dataFolder;      // the services' files (config/GameConfig.json, reward/, ...)
    std::string bindAddress = "127.0.0.1";
    int port = 0;                          // 0: any free port
};

class ServicesServer {
public:
    explicit ServicesServer(ServicesSettings settings);
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;
    ~ServicesServer();

    // The bound port; 0 before a successful Bind().
    int Port() const { return port; }
    ConfigService& Config() { return *config; }
    EventService& Events() { return *events; }
    ErrorReportService& ErrorReports() { return *errorReports; }
    TrackService& Track() { return *track; }
    RewardService& Rewards() { return *rewards; }

    // Opens the listening socket; false (logged) when the address or port cannot be had.
    [[nodiscard]] bool Bind();
    // Serves until Stop(); false when it ended for another reason. Call after Bind().
    bool Run();
    // Ends Run() (now or, if it has not begun, as soon as it does) and any delayed answers.
    void Stop();

private:
    ServicesSettings settings;
    std::unique_ptr<ConfigService> config;    // the routes point into it, so it outlives them
    std::unique_ptr<EventService> events;     // likewise
    std::unique_ptr<ErrorReportService> errorReports;  // likewise
    std::unique_ptr<TrackService> track;      // likewise
    std::unique_ptr<RewardService> rewards;   // likewise
    std::unique_ptr<httplib::Server> server;
    int port = 0;
    std::atomic<bool> isStopRequested = false;
    std::atomic<bool> isInRun = false;
    std::atomic<bool> isStopped = false;
};

} // namespace services
