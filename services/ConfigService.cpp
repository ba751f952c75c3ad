/*
 * Serves the configuration document and spoils the answer as the current fault asks. A control
 * request is parsed, stored by SetFault() and echoed back; a document request copies the fault
 * once and follows that copy to its end. The mutex guards the fault alone and is never held during
 * a wait or a file read, so a delayed answer does not block a control request.
 */
#include "services/ConfigService.h"

#include "services/FaultAnswers.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtil.h"
#include "engine/resources/Resources.h"

#include <httplib.h>

#include <system_error>

namespace services {

namespace {

constexpr const char* BuiltInResource = "Configs/GameConfig/GameConfig";
// Used when the built-in resource cannot be loaded, so the service still has valid JSON to serve.
constexpr const char* EmptyDocument = R"({"configs":[]})";

std::string FaultJson(const ConfigFault& fault)
{
    return engine::Concat(R"({"mode":")", ConfigModeName(fault.mode), R"(","status":)", fault.status,
                          R"(,"delayMs":)", fault.delayMs, "}");
}

} // namespace

ConfigService::ConfigService(const std::filesystem::path& dataFolder)
    : documentFile(dataFolder / "config" / "GameConfig.json"),
      builtInDocument(engine::Resources::LoadText(BuiltInResource).value_or(EmptyDocument))
{
}

ConfigService::~ConfigService() = default;

std::optional<std::string> ConfigService::Document() const
{
    std::error_code error;
    // A check that fails with an error counts as a missing file, so the built-in text is served;
    // only a file that is seen but cannot be read gives nothing.
    if (!std::filesystem::exists(documentFile, error)) return builtInDocument;
    return engine::FileUtil::ReadFile(documentFile);
}

ConfigFault ConfigService::Fault() const
{
    const std::lock_guard lock(mutex);
    return fault;
}

void ConfigService::Register(httplib::Server& server)
{
    server.Get(DocumentPath, [this](const httplib::Request&, httplib::Response& response) {
        AnswerDocument(response);
    });
    server.Post(ControlPath, [this](const httplib::Request& request, httplib::Response& response) {
        AnswerControl(request, response);
    });
}

void ConfigService::SetFault(const ConfigFault& next)
{
    {
        const std::lock_guard lock(mutex);
        fault = next;
    }
    engine::LogInfo("config service: mode ", ConfigModeName(next.mode));
}

void ConfigService::Shutdown() { delay.Shutdown(); }

void ConfigService::AnswerDocument(httplib::Response& response)
{
    const ConfigFault now = Fault();
    if (now.mode == ConfigMode::Fail) {
        response.status = now.status;
        response.set_content("configuration unavailable\n", "text/plain");
        return;
    }
    if (now.mode == ConfigMode::Garbage) {
        response.status = 200;
        response.set_content(GarbagePage, "text/html; charset=utf-8");
        return;
    }
    if (now.mode == ConfigMode::Delay) {
        engine::LogInfo("config service: answering in ", now.delayMs, " ms");
        // The document is read after the wait, so an edit made during the delay is already in the
        // answer.
        if (!delay.Wait(now.delayMs)) {
            AnswerShuttingDown(response);
            return;
        }
    }
    const std::optional<std::string> document = Document();
    if (!document) {
        response.status = 500;
        response.set_content("configuration unreadable\n", "text/plain");
        return;
    }
    response.status = 200;
    if (now.mode == ConfigMode::Truncated) {
        // The half is rounded down: the 14 bytes of EmptyDocument would be cut to 7, {"confi,
        // which no longer parses.
        response.set_content(document->substr(0, document->size() / 2), JsonType);
    } else {
        response.set_content(*document, JsonType);
    }
}

void ConfigService::AnswerControl(const httplib::Request& request, httplib::Response& response)
{
    std::string error;
    const std::optional<ConfigFault> next = ParseConfigFault(request.body, error);
    if (!next) {
        engine::LogWarning("config service: control refused: ", error);
        response.status = 400;
        response.set_content(error + "\n", "text/plain");
        return;
    }
    SetFault(*next);
    response.status = 200;
    // Echoes the fault with its defaults filled in: {"mode":"fail"} comes back with status 500 and
    // delayMs 3000.
    response.set_content(FaultJson(*next), JsonType);
}

} // namespace services
