#pragma once
// The engine's log: three levels, written to standard error and, once a file is set, to a log
// file; a switch turns all output off. Safe to call from any thread; listeners are called on
// the writing thread, outside the log's lock.

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel level, std::string_view message)>;

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // The switch: when off, nothing is written and no listener is called.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Appends to the file from now on (creating its folder); an empty path closes it.
    static bool SetFile(const std::filesystem::path& path);
    // Standard error can be silenced (tests that provoke errors on purpose).
    static void SetStderrEnabled(bool enabled);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Joins its arguments as text with the classic locale, whatever the user's locale is.
template <typename... Args>
std::string Concat(const Args&... args)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    (stream << ... << args);
    return stream.str();
}

template <typename... Args>
void LogInfo(const Args&... args) { Log::Info(Concat(args...)); }
template <typename... Args>
void LogWarning(const Args&... args) { Log::Warning(Concat(args...)); }
template <typename... Args>
void LogError(const Args&... args) { Log::Error(Concat(args...)); }

} // namespace engine
