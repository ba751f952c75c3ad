#pragma once
// The event-server sink's batch file: one scrambled line per recorded event. Lines leave it only
// when the server has accepted them; a torn or damaged line is skipped and counted, never
// blocking the rest; past its size cap the oldest lines are dropped (and logged). Owned by the
// sink; main thread (a crash at any moment leaves every earlier whole line readable).

#include "analytics/EventServerRecords.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeskGames::Tracking {

// What one read of the file found.
struct EventBatchSnapshot {
    std::vector<BatchTrackData> records;  // the whole lines, in file order
    // The raw lines read (good and bad): what leaves the file once the records are accepted.
    std::vector<std::string> lines;
    int skippedLines = 0;  // torn, hand-damaged or not an event
};

class EventBatchFile {
public:
    static constexpr std::uintmax_t DefaultCapBytes = 8u * 1024u * 1024u;

    explicit EventBatchFile(std::filesystem::path path, std::uintmax_t capBytes = DefaultCapBytes);

    const std::filesystem::path& Path() const { return path; }
    bool Exists() const;
    // Every line of the file; nullopt while it is missing or cannot be read (logged).
    [[nodiscard]] std::optional<EventBatchSnapshot> Read() const;
    // Oldest lines dropped by the cap since this object was made.
    int DroppedLines() const { return droppedLines; }

    // Appends one record as a line (after closing a torn last line left by a crash). False
    // (logged) when it cannot write.
    [[nodiscard]] bool Append(const BatchTrackData& record);
    // Removes those lines (each once, the first match), keeping everything appended since the
    // read they came from. Deletes the file when nothing is left.
    [[nodiscard]] bool RemoveAccepted(const std::vector<std::string>& acceptedLines);

    // One line's record; nullopt when it is not a whole event.
    [[nodiscard]] static std::optional<BatchTrackData> DecodeLine(std::string_view line);

private:
    [[nodiscard]] bool WriteLines(const std::vector<std::string>& lines);
    void DropOldest();

    std::filesystem::path path;
    std::uintmax_t capBytes;
    std::optional<std::uintmax_t> knownSize;  // learnt at the first append, then kept up to date
    int droppedLines = 0;
};

} // namespace VeskGames::Tracking
