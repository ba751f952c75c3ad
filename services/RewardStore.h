#pragma once
// The reward server's stand-in keeps its players in SQLite (<dataFolder>/reward/reward.db):
// each save replaces one player's whole state in one transaction, so a crash leaves either the
// old state or the new one. Every value goes in as a bound parameter. One owner; the caller
// serialises use (RewardService holds its lock around each request).

#include "services/RewardPlayer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace services {

class RewardStore {
public:
    // Opens or creates the store in `folder`. A file there that is not a store is renamed to
    // "reward.db.corrupt-<unix seconds>" (with its side files) and a fresh store takes its place.
    // nullptr (logged) when no store can be used.
    [[nodiscard]] static std::unique_ptr<RewardStore> Open(const std::filesystem::path& folder);

    RewardStore(const RewardStore&) = delete;
    RewardStore& operator=(const RewardStore&) = delete;
    ~RewardStore();

    // The player known by this device key (a digest, never the device id itself), created
    // from `fresh` when there is none. Nothing on a store failure.
    [[nodiscard]] std::optional<std::int64_t> FindOrCreate(std::string_view deviceKey, const RewardPlayer& fresh);
    // Nothing when no such player exists or the store failed.
    [[nodiscard]] std::optional<RewardPlayer> Load(std::int64_t id);
    // Replaces the player's stored state; false (logged, nothing changed) on failure.
    [[nodiscard]] bool Save(const RewardPlayer& player);

private:
    struct ConnectionDeleter {
        void operator()(sqlite3* connection) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionDeleter>;

    explicit RewardStore(Connection openConnection);
    // nullptr when the file cannot be used; `isForeign` tells whether it is not a store at all.
    static std::unique_ptr<RewardStore> OpenFile(const std::filesystem::path& file, bool& isForeign);
    [[nodiscard]] bool Execute(const char* sql);
    [[nodiscard]] bool WriteAll(const RewardPlayer& player);

    Connection connection;
};

} // namespace services
