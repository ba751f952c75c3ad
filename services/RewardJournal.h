#pragma once
// What the reward server's stand-in received: every request to a reward path, whatever was
// answered, with its raw path, headers and body, kept in memory only (the bodies hold device ids
// and payee data) and read by tests through RewardService or GET /control/reward/journal. Keeps
// the newest MaxEntries requests and the first MaxBodyBytes of each body. Any thread.

#include "engine/json/Json.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace services {

struct JournalEntry {
    std::string path;                                        // as sent, query and doubled slashes included
    std::vector<std::pair<std::string, std::string>> headers; // by name, as the server parsed them
    std::string body;                                        // at most MaxBodyBytes
    std::size_t bodyBytes = 0;                               // the whole body's size

    // The value of a header (names compared without case); empty when absent.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

class RewardJournal {
public:
    static constexpr std::size_t MaxEntries = 1000;
    static constexpr std::size_t MaxBodyBytes = 64 * 1024;

    void Add(JournalEntry entry);
    std::vector<JournalEntry> Entries() const;
    // The entries as a JSON array of {"path", "headers": {name: value}, "body", "bodyBytes"}.
    engine::Json ToJson() const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::deque<JournalEntry> entries;
};

} // namespace services
