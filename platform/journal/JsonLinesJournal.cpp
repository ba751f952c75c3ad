/*
 * Turns JSON objects into lines of a file and back. Append builds the whole line first, then takes
 * the mutex, opens the file if it is not open yet, and writes. The mutex guards the descriptor and
 * the failure flag; Read is static, opens the file on its own and takes no lock.
 */
#include "platform/journal/JsonLinesJournal.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtil.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Writes all bytes, going on after short writes and interruptions.
bool WriteAll(int descriptor, std::string_view bytes)
{
    // One write may take only part: with 60 of 100 bytes written, the next round starts at byte
    // 60.
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

JsonLinesJournal::JsonLinesJournal(std::filesystem::path path) : file(std::move(path)) {}

JsonLinesJournal::~JsonLinesJournal()
{
    if (descriptor >= 0) ::close(descriptor);
}

bool JsonLinesJournal::Open()
{
    // Called with the mutex held, because the descriptor is set here without a lock of its own.
    if (descriptor >= 0) return true;
    // The error is not examined: if the folder could not be made, the open below fails and reports
    // it.
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // O_APPEND puts every line at the end even when another process writes the same file.
    descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    return descriptor >= 0;
}

bool JsonLinesJournal::Append(const engine::Json& object)
{
    // Bytes that are not UTF-8 become U+FFFD rather than making the dump throw.
    std::string line = object.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    // The dump escapes line breaks inside strings, so this is the only raw one in the line and
    // Read can split on it.
    line += '\n';
    std::lock_guard lock(mutex);
    const bool isWritten = Open() && WriteAll(descriptor, line);
    if (!isWritten) {
        if (!hasReportedFailure) {
            engine::LogError("cannot append to the journal ", file.string(), ": ", std::strerror(errno));
        }
        hasReportedFailure = true;
        return false;
    }
    hasReportedFailure = false;
    return true;
}

std::vector<engine::Json> JsonLinesJournal::Read(const std::filesystem::path& path)
{
    std::vector<engine::Json> objects;
    const std::optional<std::string> text = engine::FileUtil::ReadFile(path);
    if (!text) return objects;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // A last line without a line break gives npos: the line is then all that was left, and the
        // empty rest ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // With exceptions off, bad text gives a discarded value, which is_object() turns down.
        engine::Json parsed = engine::Json::parse(line, nullptr, false);
        if (parsed.is_object()) objects.push_back(std::move(parsed));
    }
    return objects;
}

} // namespace platform
