#include "engine/prefs/PreferencesFile.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtil.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace engine {
namespace {

constexpr int SchemaVersion = 1;

// The value column has no declared type on purpose: SQLite then keeps every value exactly as
// bound, where a numeric column would turn the string "1e5" into the number 100000. The check
// uses BETWEEN: "IN (0, 1, 2)" builds a temporary index at every insert, three times the cost
// of a bulk Save.
constexpr const char* CreateSchemaSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type BETWEEN 0 AND 2),"
    " value"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// Values of the type column, fixed in the file format.
enum class StoredType { Int = 0, Float = 1, String = 2 };

// A write lock held by another process is waited for this long before Save reports failure.
constexpr int BusyTimeoutMilliseconds = 250;

// The side files SQLite may keep next to a database; they belong to it and move with it.
constexpr const char* SideFileSuffixes[] = {"-wal", "-shm", "-journal"};

bool IsDamage(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ConnectionError(sqlite3* connection)
{
    if (connection == nullptr) return "out of memory";
    std::string text = sqlite3_errmsg(connection);
    if (const int error = sqlite3_system_errno(connection); error != 0) {
        text += " (" + std::generic_category().message(error) + ")";
    }
    return text;
}

struct TextAnswer {
    int code = SQLITE_OK;   // SQLITE_ROW when `text` holds the first column of the first row
    std::string text;
    std::string error;
};

// Runs a fixed statement (never built from input) and returns its first value as text.
TextAnswer QueryText(sqlite3* connection, const char* sql)
{
    TextAnswer answer;
    sqlite3_stmt* raw = nullptr;
    answer.code = sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr);
    if (answer.code == SQLITE_OK) {
        answer.code = sqlite3_step(raw);
        if (answer.code == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(raw, 0);
            answer.text = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    if (answer.code != SQLITE_ROW) answer.error = ConnectionError(connection);
    sqlite3_finalize(raw);
    return answer;
}

enum class Verdict { Valid, Fresh, Foreign, Unusable };

struct Inspection {
    Verdict verdict = Verdict::Unusable;
    std::string reason;
};

// Decides whether an opened file is our store, an empty new file, something else (moved aside),
// or cannot be read right now (left alone: a busy or unreadable file is not a damaged one).
Inspection Inspect(sqlite3* connection)
{
    const TextAnswer check = QueryText(connection, "PRAGMA quick_check(1)");
    if (check.code != SQLITE_ROW) {
        return {IsDamage(check.code) ? Verdict::Foreign : Verdict::Unusable, check.error};
    }
    if (check.text != "ok") return {Verdict::Foreign, "damaged: " + check.text};

    const TextAnswer version = QueryText(connection, "PRAGMA user_version");
    const TextAnswer objects = QueryText(connection, "SELECT count(*) FROM sqlite_schema");
    if (version.code != SQLITE_ROW) return {Verdict::Unusable, version.error};
    if (objects.code != SQLITE_ROW) return {Verdict::Unusable, objects.error};
    if (version.text == "0" && objects.text == "0") return {Verdict::Fresh, ""};
    if (version.text != std::to_string(SchemaVersion)) {
        return {Verdict::Foreign, "not a preferences store (schema version " + version.text + ")"};
    }
    const TextAnswer columns = QueryText(connection, "SELECT key, type, value FROM preferences LIMIT 1");
    if (columns.code != SQLITE_ROW && columns.code != SQLITE_DONE) {
        return {IsDamage(columns.code) || (columns.code & 0xff) == SQLITE_ERROR ? Verdict::Foreign : Verdict::Unusable,
                "not a preferences store: " + columns.error};
    }
    return {Verdict::Valid, ""};
}

// Checks the first bytes before SQLite sees the file: given a file that is not a database, SQLite
// deletes a "-journal" beside it that it cannot read, and the evidence would be lost.
std::optional<std::string> ForeignHeader(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;   // missing, or unreadable: left to SQLite to report
    static constexpr char Magic[] = "SQLite format 3";   // 16 bytes with its terminating zero
    char header[sizeof Magic] = {};
    stream.read(header, sizeof header);
    const std::streamsize got = stream.gcount();
    if (got == 0) return std::nullopt;   // an empty file is a valid new database
    if (got < static_cast<std::streamsize>(sizeof Magic) || !std::equal(header, header + sizeof Magic, Magic)) {
        return "not a database: no SQLite header";
    }
    return std::nullopt;
}

bool Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool AnyExists(const std::string& base)
{
    if (Exists(base)) return true;
    for (const char* suffix : SideFileSuffixes) {
        if (Exists(base + suffix)) return true;
    }
    return false;
}

// Renames the file and its side files to "<name>.corrupt-<unix seconds>" (plus "-2", "-3"...
// when that name is taken). Side files go first: a stale write-ahead log left under the old name
// would be replayed into the fresh store. Returns the new name, or nullopt (logged).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string base = file.string() + ".corrupt-" + std::to_string(seconds);
    std::string target = base;
    for (int attempt = 2; AnyExists(target); ++attempt) target = base + "-" + std::to_string(attempt);

    const auto move = [&](const std::string& from, const std::string& to) {
        std::error_code error;
        std::filesystem::rename(from, to, error);
        if (error) {
            LogError("preferences file '", file.string(), "': cannot move '", from, "' aside: ", error.message());
        }
        return !error;
    };
    for (const char* suffix : SideFileSuffixes) {
        if (Exists(file.string() + suffix) && !move(file.string() + suffix, target + suffix)) return std::nullopt;
    }
    if (!move(file.string(), target)) return std::nullopt;
    [[maybe_unused]] const bool isSynced = FileUtil::SyncFolder(file.parent_path());   // logs on failure
    return target;
}

bool MoveAsideLogged(const std::filesystem::path& file, const std::string& reason)
{
    const std::optional<std::filesystem::path> movedTo = MoveAside(file);
    if (!movedTo) return false;
    LogError("preferences file '", file.string(), "' is not a valid store (", reason, "); moved it to '",
             movedTo->string(), "' and started a fresh store");
    return true;
}

bool Configure(sqlite3* connection, const std::filesystem::path& file)
{
    // WAL: a commit is one flush of the log instead of journal, database and folder flushes.
    const TextAnswer mode = QueryText(connection, "PRAGMA journal_mode = WAL");
    if (mode.code != SQLITE_ROW || mode.text != "wal") {
        LogWarning("preferences file '", file.string(), "': write-ahead logging unavailable (",
                   mode.code == SQLITE_ROW ? mode.text : mode.error, "); using the rollback journal");
    }
    // FULL: the log is flushed at every commit, so a finished Save survives a power loss.
    if (sqlite3_exec(connection, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogError("preferences file '", file.string(), "': cannot enable full sync: ", ConnectionError(connection));
        return false;
    }
    return true;
}

bool CreateSchema(sqlite3* connection, const std::filesystem::path& file)
{
    if (sqlite3_exec(connection, CreateSchemaSql, nullptr, nullptr, nullptr) == SQLITE_OK) {
        // The new file's name must reach the disk too, not only its content.
        return FileUtil::SyncFolder(file.has_parent_path() ? file.parent_path() : ".");
    }
    LogError("preferences file '", file.string(), "': cannot create the store: ", ConnectionError(connection));
    if (sqlite3_get_autocommit(connection) == 0) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

} // namespace

void PreferencesFile::StatementDeleter::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

void PreferencesFile::ConnectionDeleter::operator()(sqlite3* connection) const
{
    sqlite3_close_v2(connection);
}

std::unique_ptr<PreferencesFile> PreferencesFile::Open(const std::filesystem::path& file)
{
    const std::string name = file.string();
    if (!file.has_filename()) {
        LogError("preferences file '", name, "': the path names no file");
        return nullptr;
    }
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            LogError("preferences file '", name, "': cannot create its folder: ", error.message());
            return nullptr;
        }
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Moves an invalid file aside once; a second invalid verdict means the fresh file is no better.
        const auto replace = [&](const std::string& reason) {
            if (attempt == 0) return MoveAsideLogged(file, reason);
            LogError("preferences file '", name, "': still not a valid store after moving the old one aside: ", reason);
            return false;
        };
        std::error_code statusError;
        const auto status = std::filesystem::status(file, statusError);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            LogError("preferences file '", name, "': cannot open: it is not a regular file");
            return nullptr;
        }

        if (const std::optional<std::string> reason = ForeignHeader(file)) {
            if (!replace(*reason)) return nullptr;
            continue;
        }

        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Connection connection(raw);
        if (opened != SQLITE_OK) {
            LogError("preferences file '", name, "': cannot open: ", ConnectionError(raw));
            return nullptr;
        }
        sqlite3_busy_timeout(connection.get(), BusyTimeoutMilliseconds);

        const Inspection inspection = Inspect(connection.get());
        if (inspection.verdict == Verdict::Unusable) {
            LogError("preferences file '", name, "': cannot read: ", inspection.reason);
            return nullptr;
        }
        if (inspection.verdict == Verdict::Foreign) {
            connection.reset();   // releases its locks and shared memory before the rename
            if (!replace(inspection.reason)) return nullptr;
            continue;
        }

        const bool isReadOnly = sqlite3_db_readonly(connection.get(), "main") == 1;
        if (!isReadOnly) {
            if (!Configure(connection.get(), file)) return nullptr;
            if (inspection.verdict == Verdict::Fresh && !CreateSchema(connection.get(), file)) return nullptr;
        }
        std::unique_ptr<PreferencesFile> store(new PreferencesFile(file, std::move(connection), isReadOnly));
        if (!isReadOnly && !store->Prepare()) return nullptr;
        return store;
    }
    return nullptr;
}

PreferencesFile::PreferencesFile(std::filesystem::path path, Connection openConnection, bool readOnly)
    : file(std::move(path)), connection(std::move(openConnection)), isReadOnly(readOnly)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0) {
        device = status.st_dev;
        inode = status.st_ino;
    }
}

PreferencesFile::~PreferencesFile() = default;

bool PreferencesFile::Prepare()
{
    const auto prepare = [this](Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v3(connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        if (code != SQLITE_OK) {
            LogError("preferences file '", file.string(), "': cannot prepare statements: ",
                     ConnectionError(connection.get()));
        }
        return code == SQLITE_OK;
    };
    return prepare(begin, "BEGIN IMMEDIATE") && prepare(commit, "COMMIT") && prepare(rollback, "ROLLBACK") &&
           prepare(upsert, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)") &&
           prepare(remove, "DELETE FROM preferences WHERE key = ?1") &&
           prepare(removeAll, "DELETE FROM preferences");
}

bool PreferencesFile::IsInPlace() const
{
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 && status.st_dev == device && status.st_ino == inode;
}

bool PreferencesFile::LoadAll(const std::function<void(std::string_view key, PrefValue value)>& add) const
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection.get(), "SELECT key, type, value FROM preferences", -1, &raw, nullptr) !=
        SQLITE_OK) {
        LogError("preferences file '", file.string(), "': cannot load: ", ConnectionError(connection.get()));
        return false;
    }
    const Statement select(raw);
    int skipped = 0;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        const std::string_view key(reinterpret_cast<const char*>(sqlite3_column_blob(raw, 0)),
                                   static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        const int column = sqlite3_column_type(raw, 2);
        switch (static_cast<StoredType>(sqlite3_column_int(raw, 1))) {
        case StoredType::Int: {
            const sqlite3_int64 value = sqlite3_column_int64(raw, 2);
            if (column != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max()) {
                ++skipped;
            } else {
                add(key, PrefValue(std::in_place_type<int>, static_cast<int>(value)));
            }
            break;
        }
        case StoredType::Float:
            // SQLite has no NaN: a NaN is stored as NULL.
            if (column == SQLITE_NULL) {
                add(key, PrefValue(std::numeric_limits<float>::quiet_NaN()));
            } else if (column == SQLITE_FLOAT || column == SQLITE_INTEGER) {
                add(key, PrefValue(static_cast<float>(sqlite3_column_double(raw, 2))));
            } else {
                ++skipped;
            }
            break;
        case StoredType::String:
            if (column == SQLITE_TEXT || column == SQLITE_BLOB) {
                const void* bytes = sqlite3_column_blob(raw, 2);
                const auto size = static_cast<std::size_t>(sqlite3_column_bytes(raw, 2));
                add(key, PrefValue(std::string(bytes ? static_cast<const char*>(bytes) : "", size)));
            } else {
                ++skipped;
            }
            break;
        default:
            ++skipped;
            break;
        }
    }
    if (skipped > 0) LogWarning("preferences file '", file.string(), "': skipped ", skipped, " unreadable values");
    if (code != SQLITE_DONE) {
        LogError("preferences file '", file.string(), "': cannot load: ", ConnectionError(connection.get()));
        return false;
    }
    return true;
}

bool PreferencesFile::Step(sqlite3_stmt* statement, std::string_view what)
{
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        LogError("cannot save preferences to '", file.string(), "' (", what, "): ", ConnectionError(connection.get()));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

bool PreferencesFile::Write(bool clearFirst, std::span<const PrefChange> changes)
{
    if (isReadOnly) {
        LogError("cannot save preferences to '", file.string(), "': the file is read-only");
        return false;
    }
    if (!Step(begin.get(), "begin")) return false;

    // Bound, never spliced into the SQL text. SQLITE_STATIC: the bytes outlive the step that reads them.
    const auto bindText = [](sqlite3_stmt* statement, int index, std::string_view text) {
        sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
    };
    bool isWritten = !clearFirst || Step(removeAll.get(), "clear");
    for (const PrefChange& change : changes) {
        if (!isWritten) break;
        if (change.value == nullptr) {
            bindText(remove.get(), 1, change.key);
            isWritten = Step(remove.get(), "delete");
            continue;
        }
        bindText(upsert.get(), 1, change.key);
        if (const int* number = std::get_if<int>(change.value)) {
            sqlite3_bind_int(upsert.get(), 2, static_cast<int>(StoredType::Int));
            sqlite3_bind_int(upsert.get(), 3, *number);
        } else if (const float* real = std::get_if<float>(change.value)) {
            sqlite3_bind_int(upsert.get(), 2, static_cast<int>(StoredType::Float));
            if (std::isnan(*real)) {
                sqlite3_bind_null(upsert.get(), 3);
            } else {
                sqlite3_bind_double(upsert.get(), 3, static_cast<double>(*real));
            }
        } else {
            sqlite3_bind_int(upsert.get(), 2, static_cast<int>(StoredType::String));
            bindText(upsert.get(), 3, std::get<std::string>(*change.value));
        }
        isWritten = Step(upsert.get(), "write");
    }
    if (isWritten && Step(commit.get(), "commit")) return true;
    if (sqlite3_get_autocommit(connection.get()) == 0) {
        [[maybe_unused]] const bool isRolledBack = Step(rollback.get(), "rollback");
    }
    return false;
}

} // namespace engine
