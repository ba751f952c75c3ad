/*
 * Stores events as encrypted JSON lines, each followed by an empty line. Append adds to the end
 * and trims the file when it passes the cap; Read gives back decoded records together with their
 * raw lines, and those raw lines are what RemoveAccepted matches against. Both kinds of removal
 * rewrite the file through WriteLines. The cached knownSize ties these together: it must follow
 * each write, or be reset when the outcome is uncertain.
 */
#include "analytics/EventBatchFile.h"

#include "framework/utils/JsonTextUtil.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtil.h"
#include "engine/json/Json.h"

#include <cstdio>
#include <map>
#include <memory>
#include <system_error>
#include <utility>

namespace VeskGames::Tracking {

namespace {

// A unique_ptr does not call its deleter on null, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The non-empty lines of a text; a last line without its line feed counts too.
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // For "a\n\nb\r\n" this yields "a" and "b": the empty line between records disappears, and
        // so does a carriage return before the line feed.
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

EventBatchFile::EventBatchFile(std::filesystem::path filePath, std::uintmax_t cap)
    : path(std::move(filePath)), capBytes(cap)
{
}

bool EventBatchFile::Exists() const
{
    // The error_code overload turns a file system failure into false instead of an exception.
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

std::optional<BatchTrackData> EventBatchFile::DecodeLine(std::string_view line)
{
    const std::optional<std::string> text = JsonTextUtil::DecryptNew(line, JsonTextUtil::Key());
    if (!text) return std::nullopt;
    // Parsing runs with exceptions off; damaged text gives a value that is not an object and is
    // refused by the next check.
    const engine::Json json = engine::Json::parse(*text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto name = json.find("eventName");
    const auto time = json.find("clientTime");
    if (name == json.end() || !name->is_string() || time == json.end() || !time->is_number_integer()) {
        return std::nullopt;
    }
    BatchTrackData record{.eventName = name->get<std::string>(), .clientTime = time->get<std::int64_t>(), .extendParams = {}};
    // A missing or null extendParams is a valid event with no parameters; any other non-object
    // value rejects the whole line.
    const auto params = json.find("extendParams");
    if (params != json.end() && !params->is_null()) {
        if (!params->is_object()) return std::nullopt;
        for (const auto& [key, value] : params->items()) {
            // Strings are stored without quotes and other values as their JSON text, so 3 becomes
            // "3" and true becomes "true".
            record.extendParams[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
    return record;
}

std::optional<EventBatchSnapshot> EventBatchFile::Read() const
{
    if (!Exists()) return std::nullopt;
    const std::optional<std::string> content = engine::FileUtil::ReadFile(path);
    if (!content) return std::nullopt;
    EventBatchSnapshot snapshot;
    snapshot.lines = SplitLines(*content);
    for (const std::string& line : snapshot.lines) {
        std::optional<BatchTrackData> record = DecodeLine(line);
        if (record) {
            snapshot.records.push_back(std::move(*record));
        } else {
            ++snapshot.skippedLines;
        }
    }
    if (snapshot.skippedLines > 0) {
        engine::LogWarning("event batch: skipped ", snapshot.skippedLines, " damaged line(s) of ", path.filename().string());
    }
    return snapshot;
}

bool EventBatchFile::Append(const BatchTrackData& record)
{
    // The size is asked of the file system only when unknown. A missing file gives an error and
    // counts as 0, which also skips the check of the last byte below.
    if (!knownSize) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        knownSize = error ? 0 : size;
    }
    std::string line;
    if (*knownSize > 0) {
        // A crash part-way through a write leaves a last line without its line feed; closing it
        // keeps the new record on a line of its own.
        FileHandle probe(std::fopen(path.c_str(), "rb"));
        if (probe && std::fseek(probe.get(), -1, SEEK_END) == 0 && std::fgetc(probe.get()) != '\n') line = "\n";
    }
    line += JsonTextUtil::EncryptNew(engine::ToJsonText(record), JsonTextUtil::Key());
    // The two line feeds are the "+ 2" in DropOldest's sums and are written the same way by
    // WriteLines; change all three together.
    line += "\n\n";
    FileHandle file(std::fopen(path.c_str(), "ab"));
    // One write per record, so a kill leaves at most the last line torn.
    const bool isWritten = file && std::fwrite(line.data(), 1, line.size(), file.get()) == line.size() &&
                           std::fflush(file.get()) == 0;
    if (!isWritten) {
        engine::LogError("event batch: cannot append to ", path.string());
        // A failed write may still have added some bytes, so the next append measures the file
        // again and closes any torn line.
        knownSize.reset();
        return false;
    }
    *knownSize += line.size();
    if (*knownSize > capBytes) DropOldest();
    return true;
}

void EventBatchFile::DropOldest()
{
    const std::optional<std::string> content = engine::FileUtil::ReadFile(path);
    if (!content) return;
    const std::vector<std::string> lines = SplitLines(*content);
    // Keep the newest lines within three quarters of the cap, so the next appends do not each
    // rewrite the file.
    const std::uintmax_t keepBytes = capBytes / 4 * 3;
    std::uintmax_t kept = 0;
    std::size_t first = lines.size();
    // Walks back from the newest line and stops at the first that does not fit, so what stays is
    // an unbroken tail. With a cap of 100, keepBytes is 75; lines of 28 bytes cost 30 each, so two
    // are kept (60) and a third would make 90.
    while (first > 0 && kept + lines[first - 1].size() + 2 <= keepBytes) {
        kept += lines[first - 1].size() + 2;
        --first;
    }
    // Everything can fit although the file is over the cap, because extra empty lines and carriage
    // returns are not counted here.
    if (first == 0) return;
    const std::vector<std::string> newest(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end());
    if (!WriteLines(newest)) return;
    // Counted only after the rewrite succeeded; when it fails, the old lines are still in the
    // file.
    droppedLines += static_cast<int>(first);
    engine::LogWarning("event batch: over ", capBytes, " bytes, dropped the ", first, " oldest event(s)");
}

bool EventBatchFile::RemoveAccepted(const std::vector<std::string>& acceptedLines)
{
    if (!Exists()) return true;
    const std::optional<std::string> content = engine::FileUtil::ReadFile(path);
    if (!content) return false;
    // Counts copies, so equal lines are removed only as often as they were accepted: accepting one
    // A from A, A, B leaves A, B. The keys are views into acceptedLines, which outlives the map.
    std::map<std::string_view, int> toRemove;
    for (const std::string& line : acceptedLines) ++toRemove[line];
    std::vector<std::string> remaining;
    for (std::string& line : SplitLines(*content)) {
        const auto found = toRemove.find(line);
        if (found != toRemove.end() && found->second > 0) {
            --found->second;
            continue;
        }
        remaining.push_back(std::move(line));
    }
    return WriteLines(remaining);
}

bool EventBatchFile::WriteLines(const std::vector<std::string>& lines)
{
    // Removing a file that is already gone is not an error, so this still returns true.
    if (lines.empty()) {
        std::error_code error;
        std::filesystem::remove(path, error);
        knownSize = 0;
        if (error) engine::LogError("event batch: cannot delete ", path.string(), ": ", error.message());
        return !error;
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\n\n";
    }
    // The atomic write replaces the file as a whole, so a crash does not leave a half-written mix
    // of old and new lines. After a failure the size is unknown and is measured again at the next
    // append.
    if (!engine::FileUtil::WriteFileAtomic(path, text)) {
        knownSize.reset();
        return false;
    }
    knownSize = text.size();
    return true;
}

} // namespace VeskGames::Tracking
