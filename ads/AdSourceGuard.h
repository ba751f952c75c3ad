#pragma once
// Calls from a mediation policy into one of its sources, each under a guard: a source that
// throws is logged with the operation and its adID, and the policy goes on with its walk (a
// query that throws answers false; a show that throws is reported to the request's listener as
// an error, so the caller still hears how the show ended). Main thread.

#include "framework/config/AdConfig.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace VeskGames::ad {

class AdShowListener;

class AdSourceGuard {
public:
    AdSourceGuard() = delete;

    // Whether the call returned normally.
    template <typename Call>
    static bool Run(std::string_view operation, const Config::AdConfig& config, Call&& call)
    {
        try {
            call();
            return true;
        } catch (const std::exception& error) {
            LogFailure(operation, config, error.what());
        } catch (...) {
            LogFailure(operation, config, "unknown exception");
        }
        return false;
    }

    // The source's answer; false when it throws.
    template <typename Query>
    static bool Ask(std::string_view operation, const Config::AdConfig& config, Query&& query)
    {
        bool answer = false;
        return Run(operation, config, [&] { answer = query(); }) && answer;
    }

    // A show: when the source throws, listener (if any) hears onError(codeID, message).
    template <typename Call>
    static void Show(std::string_view operation, const Config::AdConfig& config, const std::string& codeID,
                     const std::shared_ptr<AdShowListener>& listener, Call&& call)
    {
        if (!Run(operation, config, call)) ReportShowFailure(operation, codeID, listener);
    }

private:
    static void LogFailure(std::string_view operation, const Config::AdConfig& config, std::string_view what);
    static void ReportShowFailure(std::string_view operation, const std::string& codeID,
                                  const std::shared_ptr<AdShowListener>& listener);
};

} // namespace VeskGames::ad
