/*
 * Records requests in a deque behind one mutex, dropping the oldest when it is full. Readers get
 * copies, so they can work on them while requests keep arriving.
 */
#include "services/RewardJournal.h"

#include <algorithm>
#include <cctype>

namespace services {

namespace {

// Sizes are compared first because std::equal reads as many characters of b as a has. The casts
// matter since std::tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// The first match wins when a name repeats. An empty result can also be a header with an empty
// value; HasHeader tells the two apart.
std::string JournalEntry::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) return value;
    }
    return {};
}

bool JournalEntry::HasHeader(std::string_view name) const
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto& header) { return SameName(header.first, name); });
}

void RewardJournal::Add(JournalEntry entry)
{
    // Leaves bodyBytes alone, so a cut body still shows its full size.
    if (entry.body.size() > MaxBodyBytes) entry.body.resize(MaxBodyBytes);
    const std::lock_guard lock(mutex);
    entries.push_back(std::move(entry));
    while (entries.size() > MaxEntries) entries.pop_front();
}

std::vector<JournalEntry> RewardJournal::Entries() const
{
    const std::lock_guard lock(mutex);
    return {entries.begin(), entries.end()};
}

engine::Json RewardJournal::ToJson() const
{
    engine::Json journal = engine::Json::array();
    // Walks a copy, so the lock is not held while the JSON is built.
    for (const JournalEntry& entry : Entries()) {
        engine::Json headers = engine::Json::object();
        // A repeated name keeps its last value here, while Header gives the first.
        for (const auto& [name, value] : entry.headers) headers[name] = value;
        // Bodies are kept as bytes; invalid UTF-8 is shown replaced rather than refused.
        journal.push_back({{"path", entry.path}, {"headers", std::move(headers)}, {"body", entry.body},
                           {"bodyBytes", entry.bodyBytes}});
    }
    return journal;
}

void RewardJournal::Clear()
{
    const std::lock_guard lock(mutex);
    entries.clear();
}

} // namespace services
