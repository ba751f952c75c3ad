#pragma once
// The SQLite file behind Preferences: opens and checks it (a corrupt or foreign file is moved
// aside and replaced), loads every value, and writes a batch of changes as one durable
// transaction. Owned by one Preferences; main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A stored value: exactly one of the three types a key can hold.
using PrefValue = std::variant<int, float, std::string>;

// One key's new state for PreferencesFile::Write.
struct PrefChange {
    std::string_view key;
    const PrefValue* value = nullptr;   // nullptr removes the key
};

class PreferencesFile {
public:
    // Opens the store at `file`, creating it and its folder if missing. A file that is not a valid
    // store (not SQLite, damaged, another schema) is renamed to "<name>.corrupt-<unix seconds>"
    // with its side files, and a fresh store takes its place. nullptr when the file cannot be used
    // at all (no permission, a folder in the way, the move failed); the reason is logged.
    static std::unique_ptr<PreferencesFile> Open(const std::filesystem::path& file);

    PreferencesFile(const PreferencesFile&) = delete;
    PreferencesFile& operator=(const PreferencesFile&) = delete;
    ~PreferencesFile();

    const std::filesystem::path& File() const { return file; }
    // True when the file could only be opened for reading; Write then always fails.
    bool IsReadOnly() const { return isReadOnly; }
    // False once the file opened has been removed or replaced on disk: writes would go to a file
    // nobody can open again.
    bool IsInPlace() const;

    // Calls `add` for every stored value. Rows this version cannot read are skipped with a warning.
    [[nodiscard]] bool LoadAll(const std::function<void(std::string_view key, PrefValue value)>& add) const;

    // In one transaction: removes every key if `clearFirst`, then applies `changes` in order.
    // Durable on disk when it returns true; on failure nothing is changed and the error is logged.
    [[nodiscard]] bool Write(bool clearFirst, std::span<const PrefChange> changes);

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    struct ConnectionDeleter {
        void operator()(sqlite3* connection) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionDeleter>;

    PreferencesFile(std::filesystem::path path, Connection openConnection, bool readOnly);
    [[nodiscard]] bool Prepare();
    // Runs a statement that returns no rows and resets it; logs `what` failed.
    [[nodiscard]] bool Step(sqlite3_stmt* statement, std::string_view what);

    std::filesystem::path file;
    Connection connection;              // statements below are finalized before it closes
    bool isReadOnly = false;
    dev_t device = 0;                   // identity of the opened file, for IsInPlace()
    ino_t inode = 0;
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement upsert;
    Statement remove;
    Statement removeAll;
};

} // namespace engine
