#pragma once
// The configuration server's stand-in: serves the game configuration document at
// /config/GameConfig (any query string is ignored) and takes its fault mode from
// POST /control/config. Owned by ServicesServer; its handlers run on the server's threads.

#include "services/AnswerDelay.h"
#include "services/ConfigFault.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace services {

class ConfigService {
public:
    // The document is <dataFolder>/config/GameConfig.json, read at each request so it can be
    // edited while the services run; without it, the built-in one (read now).
    explicit ConfigService(const std::filesystem::path& dataFolder);
    ConfigService(const ConfigService&) = delete;
    ConfigService& operator=(const ConfigService&) = delete;
    ~ConfigService();

    static constexpr const char* DocumentPath = "/config/GameConfig";
    static constexpr const char* ControlPath = "/control/config";

    // The text served in normal mode; nothing when the file exists but cannot be read.
    [[nodiscard]] std::optional<std::string> Document() const;
    ConfigFault Fault() const;

    void Register(httplib::Server& server);
    void SetFault(const ConfigFault& next);
    // Answers still being delayed end at once, with 503; later ones are not delayed.
    void Shutdown();

private:
    void AnswerDocument(httplib::Response& response);
    void AnswerControl(const httplib::Request& request, httplib::Response& response);

    std::filesystem::path documentFile;
    std::string builtInDocument;
    mutable std::mutex mutex;
    ConfigFault fault;
    AnswerDelay delay;
};

} // namespace services
