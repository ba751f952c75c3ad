#pragma once
// The switchable log facade of the framework: writes to the engine log at the information,
// warning or error level while enabled (the default), and drops everything while disabled.
// Safe from any thread; the switch is process-wide.

#include "framework/utils/StringFormat.h"

#include <string_view>

class DebugTool {
public:
    DebugTool() = delete;

    static void SetDebugEnable(bool isEnabled);
    static bool IsDebugEnabled();

    static void Log(std::string_view message);
    static void Warn(std::string_view message);
    static void Error(std::string_view message);

    // The pattern is filled by Format ("{0}", "{1}", ...); nothing is formatted while disabled.
    template <typename... Args>
    static void LogFormat(std::string_view format, const Args&... args)
    {
        if (IsDebugEnabled()) Log(Format(format, args...));
    }
    template <typename... Args>
    static void WarnFormat(std::string_view format, const Args&... args)
    {
        if (IsDebugEnabled()) Warn(Format(format, args...));
    }
    template <typename... Args>
    static void ErrorFormat(std::string_view format, const Args&... args)
    {
        if (IsDebugEnabled()) Error(Format(format, args...));
    }
};
