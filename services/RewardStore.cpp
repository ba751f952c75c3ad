/*
 * Keeps each player's state in one SQLite file, spread over a row in players and child rows in the
 * other tables that carry the player's id. Open prepares the file and its schema, FindOrCreate
 * turns a device key into an id, Load builds the player for that id, and Save writes the changed
 * player back whole. Reads and writes go through Statement, which holds one prepared statement,
 * while Execute runs fixed SQL such as BEGIN, COMMIT and the schema. Load and Save each open their
 * own transaction on the shared connection, so neither can run inside the other.
 */
#include "services/RewardStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>
#include <utility>
#include <vector>

namespace services {

namespace {

// Runs on every open; IF NOT EXISTS leaves existing tables exactly as they are, so a column added
// here does not reach a file that already has the table. The child keys start with playerId, so an
// order or card id need only be unique within one player.
constexpr const char* SchemaSql = R"(
CREATE TABLE IF NOT EXISTS players (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    deviceKey TEXT NOT NULL UNIQUE,
    moneyCents INTEGER NOT NULL, gold INTEGER NOT NULL,
    spinsLeft INTEGER NOT NULL, bubblesLeft INTEGER NOT NULL, language INTEGER NOT NULL,
    redPacketsOpened INTEGER NOT NULL, gamePasses INTEGER NOT NULL, boards INTEGER NOT NULL,
    boardBonusTaken INTEGER NOT NULL, createdMs INTEGER NOT NULL, updatedMs INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS orders (
    playerId INTEGER NOT NULL, id INTEGER NOT NULL, kind INTEGER NOT NULL, cashId INTEGER NOT NULL,
    step INTEGER NOT NULL, adLeft INTEGER NOT NULL, type INTEGER NOT NULL, amountCents INTEGER NOT NULL,
    uuid TEXT NOT NULL, createdMs INTEGER NOT NULL, stepStartMs INTEGER NOT NULL, hasAddress INTEGER NOT NULL,
    PRIMARY KEY (playerId, id));
CREATE TABLE IF NOT EXISTS cards (
    playerId INTEGER NOT NULL, id INTEGER NOT NULL, type INTEGER NOT NULL, amount INTEGER NOT NULL,
    status INTEGER NOT NULL, PRIMARY KEY (playerId, id));
CREATE TABLE IF NOT EXISTS draws (
    playerId INTEGER NOT NULL, seq INTEGER NOT NULL, areaId INTEGER NOT NULL, bonusType INTEGER NOT NULL,
    amount INTEGER NOT NULL, createdMs INTEGER NOT NULL, PRIMARY KEY (playerId, seq));
CREATE TABLE IF NOT EXISTS boxes (
    playerId INTEGER NOT NULL, boxId INTEGER NOT NULL, PRIMARY KEY (playerId, boxId));
CREATE TABLE IF NOT EXISTS pending (
    playerId INTEGER NOT NULL, kind INTEGER NOT NULL, rewardId INTEGER NOT NULL, currency INTEGER NOT NULL,
    amount INTEGER NOT NULL, PRIMARY KEY (playerId, kind));
)";

// Load reads these by position, from id at 0 to updatedMs at 11, so a change of order here must be
// made there too. The device key is left out: a loaded player is known by its id alone.
constexpr const char* PlayerColumns =
    "id, moneyCents, gold, spinsLeft, bubblesLeft, language, redPacketsOpened, gamePasses, boards, "
    "boardBonusTaken, createdMs, updatedMs";

// One prepared statement, finalized when it goes; values are only ever bound, never spliced.
class Statement {
public:
    // A failed prepare leaves the statement null. Binds then do nothing and Step returns
    // SQLITE_ERROR, so callers need to check only the result of Step or Run.
    Statement(sqlite3* db, const char* sql) : connection(db)
    {
        if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK) {
            engine::LogError("reward store: cannot prepare a statement: ", sqlite3_errmsg(connection));
            statement = nullptr;
        }
    }
    // A copy would finalize the same statement a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement); }

    bool IsReady() const { return statement != nullptr; }
    // Each call fills the next placeholder, so the calls must follow the order of the question
    // marks in the SQL. Nothing resets the index or the statement, which is why the loops below
    // make a new Statement for each row.
    Statement& Bind(std::int64_t value)
    {
        // SQLite numbers parameters from 1, hence the increment before use; result columns count
        // from 0.
        if (statement) sqlite3_bind_int64(statement, ++index, value);
        return *this;
    }
    Statement& Bind(std::string_view text)
    {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the text may go away before Step.
        // The length is passed because a string_view need not end in a null character.
        if (statement) sqlite3_bind_text64(statement, ++index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code (logged).
    int Step()
    {
        if (!statement) return SQLITE_ERROR;
        const int code = sqlite3_step(statement);
        if (code != SQLITE_ROW && code != SQLITE_DONE) {
            engine::LogError("reward store: a statement failed: ", sqlite3_errmsg(connection));
        }
        return code;
    }
    // For statements that yield no rows; a returned row counts as failure too.
    bool Run() { return Step() == SQLITE_DONE; }
    // The column readers hold good only while the last Step returned SQLITE_ROW.
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement, column); }
    int Int32(int column) const { return sqlite3_column_int(statement, column); }
    std::string Text(int column) const
    {
        // The text is fetched before its length, since fetching may convert the value and the byte
        // count must describe the converted form. It is copied out because SQLite's pointer lasts
        // only until the next step; NULL becomes an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
    }

private:
    sqlite3* connection;
    sqlite3_stmt* statement = nullptr;
    int index = 0;
};

} // namespace

void RewardStore::ConnectionDeleter::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

RewardStore::RewardStore(Connection openConnection) : connection(std::move(openConnection)) {}

RewardStore::~RewardStore() = default;

// Tries the file at most twice. Only a file judged foreign is moved aside; one that is locked or
// cannot be opened for other reasons stays where it is and gives nullptr. A folder that could not
// be created shows up as a failed open.
std::unique_ptr<RewardStore> RewardStore::Open(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / "reward.db";
    bool isForeign = false;
    std::unique_ptr<RewardStore> store = OpenFile(file, isForeign);
    if (store || !isForeign) return store;
    // A file that is not a store (damaged, or something else under the name) is kept beside for
    // a person to look at, and the players start afresh rather than the service never answering.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    // At second 1700000000, reward.db-wal becomes reward.db-wal.corrupt-1700000000.
    const std::string suffix = ".corrupt-" + std::to_string(seconds);
    // The failed OpenFile has already closed its connection, so this process no longer holds the
    // files. The side files must move as well, because SQLite finds them by name and would pair an
    // old log with the new database.
    for (const char* side : {"", "-wal", "-shm"}) {
        const std::filesystem::path from = file.string() + side;
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, file.string() + side + suffix, error);
        if (error) {
            engine::LogError("reward store: cannot move ", from.string(), " aside: ", error.message());
            return nullptr;
        }
    }
    engine::LogWarning("reward store: ", file.string(), " was not a store; kept as ", file.filename().string(), suffix,
                       " and started afresh");
    return OpenFile(file, isForeign);
}

std::unique_ptr<RewardStore> RewardStore::OpenFile(const std::filesystem::path& file, bool& isForeign)
{
    isForeign = false;
    sqlite3* raw = nullptr;
    // SQLite may not read the file's content at this point, so something that is no database can
    // still open well and is found out only by the first statements below.
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Takes ownership before the result is checked, because a failed open usually still yields a
    // handle that has to be closed.
    Connection connection(raw);
    if (opened != SQLITE_OK) {
        engine::LogError("reward store: cannot open ", file.string(), ": ", raw ? sqlite3_errmsg(raw) : "out of memory");
        return nullptr;
    }
    // A lock held by another connection is waited for up to two seconds before a statement fails
    // as busy.
    sqlite3_busy_timeout(connection.get(), 2000);
    std::unique_ptr<RewardStore> store(new RewardStore(std::move(connection)));
    // Full synchronisation: a committed save survives a power cut, not only a crash.
    if (!store->Execute("PRAGMA journal_mode = WAL") || !store->Execute("PRAGMA synchronous = FULL") ||
        !store->Execute(SchemaSql)) {
        // The code belongs to the most recent call on the connection, so it is read before
        // anything else uses it. A busy or read-only file gives another code and is therefore not
        // taken for foreign.
        const int code = sqlite3_errcode(store->connection.get());
        isForeign = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        engine::LogError("reward store: ", file.string(), " is not a usable store");
        return nullptr;
    }
    return store;
}

bool RewardStore::Execute(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(connection.get(), sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    engine::LogError("reward store: ", message ? message : "unknown error");
    sqlite3_free(message);
    return false;
}

// A new player gets only its players row: the id and the lists in `fresh` are not written, and the
// id returned is the one SQLite assigned.
std::optional<std::int64_t> RewardStore::FindOrCreate(std::string_view deviceKey, const RewardPlayer& fresh)
{
    Statement find(connection.get(), "SELECT id FROM players WHERE deviceKey = ?");
    find.Bind(deviceKey);
    const int found = find.Step();
    if (found == SQLITE_ROW) return find.Int(0);
    // Only SQLITE_DONE proves that the key is absent; after an error the player may well exist, so
    // nothing is inserted.
    if (found != SQLITE_DONE) return std::nullopt;

    Statement insert(connection.get(),
                     "INSERT INTO players (deviceKey, moneyCents, gold, spinsLeft, bubblesLeft, language, "
                     "redPacketsOpened, gamePasses, boards, boardBonusTaken, createdMs, updatedMs) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(deviceKey).Bind(fresh.moneyCents).Bind(fresh.gold).Bind(fresh.spinsLeft).Bind(fresh.bubblesLeft);
    insert.Bind(fresh.language).Bind(fresh.redPacketsOpened).Bind(fresh.gamePasses).Bind(fresh.boards);
    insert.Bind(fresh.isBoardBonusTaken ? 1 : 0).Bind(fresh.createdMs).Bind(fresh.updatedMs);
    if (!insert.Run()) return std::nullopt;
    // The id column is an INTEGER PRIMARY KEY and so is the rowid itself. It must be read before
    // another insert on this connection replaces it.
    return sqlite3_last_insert_rowid(connection.get());
}

std::optional<RewardPlayer> RewardStore::Load(std::int64_t id)
{
    sqlite3* db = connection.get();
    // One read transaction, so the rows come from one committed state.
    if (!Execute("BEGIN")) return std::nullopt;
    RewardPlayer player;
    bool isRead = false;
    {
        // The inner scope finalizes this statement before COMMIT. It stops at its single row
        // without reaching the end, and left open it would keep the read going.
        Statement select(db, (std::string("SELECT ") + PlayerColumns + " FROM players WHERE id = ?").c_str());
        select.Bind(id);
        if (select.Step() == SQLITE_ROW) {
            isRead = true;
            player.id = select.Int(0);
            player.moneyCents = select.Int(1);
            player.gold = select.Int(2);
            player.spinsLeft = select.Int32(3);
            player.bubblesLeft = select.Int32(4);
            player.language = select.Int32(5);
            player.redPacketsOpened = select.Int32(6);
            player.gamePasses = select.Int32(7);
            player.boards = select.Int32(8);
            player.isBoardBonusTaken = select.Int32(9) != 0;
            player.createdMs = select.Int(10);
            player.updatedMs = select.Int(11);
        }
    }
    if (isRead) {
        // Orders and cards come back sorted by id, whatever order they had in the saved lists.
        Statement orders(db, "SELECT id, kind, cashId, step, adLeft, type, amountCents, uuid, createdMs, stepStartMs, "
                             "hasAddress FROM orders WHERE playerId = ? ORDER BY id");
        orders.Bind(id);
        while (orders.Step() == SQLITE_ROW) {
            player.orders.push_back({.id = orders.Int(0), .kind = static_cast<OrderKind>(orders.Int32(1)),
                                     .cashId = orders.Int32(2), .step = orders.Int32(3), .adLeft = orders.Int32(4),
                                     .type = orders.Int32(5), .amountCents = orders.Int(6), .uuid = orders.Text(7),
                                     .createdMs = orders.Int(8), .stepStartMs = orders.Int(9),
                                     .hasAddress = orders.Int32(10) != 0});
        }
        Statement cards(db, "SELECT id, type, amount, status FROM cards WHERE playerId = ? ORDER BY id");
        cards.Bind(id);
        while (cards.Step() == SQLITE_ROW) {
            player.cards.push_back({cards.Int32(0), cards.Int32(1), cards.Int(2), cards.Int32(3)});
        }
        // seq only restores the order in which the draws were saved; it is not kept in the player.
        Statement draws(db, "SELECT areaId, bonusType, amount, createdMs FROM draws WHERE playerId = ? ORDER BY seq");
        draws.Bind(id);
        while (draws.Step() == SQLITE_ROW) {
            player.draws.push_back({draws.Int32(0), draws.Int32(1), draws.Int(2), draws.Int(3)});
        }
        Statement boxes(db, "SELECT boxId FROM boxes WHERE playerId = ? ORDER BY boxId");
        boxes.Bind(id);
        while (boxes.Step() == SQLITE_ROW) player.openedBoxes.push_back(boxes.Int32(0));
        Statement pending(db, "SELECT kind, rewardId, currency, amount FROM pending WHERE playerId = ? ORDER BY kind");
        pending.Bind(id);
        while (pending.Step() == SQLITE_ROW) {
            player.pending.push_back({pending.Int32(0), pending.Int32(1), pending.Int32(2), pending.Int(3)});
        }
    }
    // Also runs when no player was found, since a transaction left open would make the next BEGIN
    // fail.
    if (!Execute("COMMIT")) return std::nullopt;
    if (!isRead) return std::nullopt;
    return player;
}

// The write lock is taken at the start, so a competing writer shows up before any row is touched.
// Any failure in WriteAll or in the commit then drops the whole change.
bool RewardStore::Save(const RewardPlayer& player)
{
    if (!Execute("BEGIN IMMEDIATE")) return false;
    if (WriteAll(player) && Execute("COMMIT")) return true;
    // Some errors make SQLite roll back by itself. Autocommit is off only while a transaction is
    // still open, and only then is there something to roll back.
    if (sqlite3_get_autocommit(connection.get()) == 0) {
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    engine::LogError("reward store: player ", player.id, " was not saved; the stored state is unchanged");
    return false;
}

// Must run inside Save's transaction: it returns at the first failure and leaves the rows half
// replaced for Save to undo.
bool RewardStore::WriteAll(const RewardPlayer& player)
{
    sqlite3* db = connection.get();
    Statement update(db, "UPDATE players SET moneyCents = ?, gold = ?, spinsLeft = ?, bubblesLeft = ?, language = ?, "
                         "redPacketsOpened = ?, gamePasses = ?, boards = ?, boardBonusTaken = ?, updatedMs = ? "
                         "WHERE id = ?");
    // createdMs and the device key are not part of the update and keep the values from the insert.
    update.Bind(player.moneyCents).Bind(player.gold).Bind(player.spinsLeft).Bind(player.bubblesLeft);
    update.Bind(player.language).Bind(player.redPacketsOpened).Bind(player.gamePasses).Bind(player.boards);
    update.Bind(player.isBoardBonusTaken ? 1 : 0).Bind(player.updatedMs).Bind(player.id);
    // An update that matches no row still succeeds, with 0 changes. Without the count, an unknown
    // id would gain child rows with no player to own them.
    if (!update.Run() || sqlite3_changes(db) != 1) return false;

    // The old rows go first, so entries dropped from the lists vanish and those that stay do not
    // collide with their own earlier rows.
    for (const char* sql : {"DELETE FROM orders WHERE playerId = ?", "DELETE FROM cards WHERE playerId = ?",
                            "DELETE FROM draws WHERE playerId = ?", "DELETE FROM boxes WHERE playerId = ?",
                            "DELETE FROM pending WHERE playerId = ?"}) {
        Statement clear(db, sql);
        if (!clear.Bind(player.id).Run()) return false;
    }
    // Two orders with the same id break the primary key and fail the whole save; the same holds
    // for cards and opened boxes.
    for (const RewardOrder& order : player.orders) {
        Statement insert(db, "INSERT INTO orders (playerId, id, kind, cashId, step, adLeft, type, amountCents, uuid, "
                             "createdMs, stepStartMs, hasAddress) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        insert.Bind(player.id).Bind(order.id).Bind(static_cast<std::int64_t>(order.kind)).Bind(order.cashId);
        insert.Bind(order.step).Bind(order.adLeft).Bind(order.type).Bind(order.amountCents).Bind(order.uuid);
        insert.Bind(order.createdMs).Bind(order.stepStartMs).Bind(order.hasAddress ? 1 : 0);
        if (!insert.Run()) return false;
    }
    for (const BubbleCard& card : player.cards) {
        Statement insert(db, "INSERT INTO cards (playerId, id, type, amount, status) VALUES (?, ?, ?, ?, ?)");
        if (!insert.Bind(player.id).Bind(card.id).Bind(card.type).Bind(card.amount).Bind(card.status).Run()) return false;
    }
    // Numbered afresh on each save: three draws get 1, 2 and 3, and if the first is later removed
    // the other two become 1 and 2.
    std::int64_t seq = 0;
    for (const WheelDraw& draw : player.draws) {
        Statement insert(db, "INSERT INTO draws (playerId, seq, areaId, bonusType, amount, createdMs) VALUES (?, ?, ?, ?, ?, ?)");
        insert.Bind(player.id).Bind(++seq).Bind(draw.areaId).Bind(draw.bonusType).Bind(draw.amount).Bind(draw.createdMs);
        if (!insert.Run()) return false;
    }
    for (const int box : player.openedBoxes) {
        Statement insert(db, "INSERT INTO boxes (playerId, boxId) VALUES (?, ?)");
        if (!insert.Bind(player.id).Bind(box).Run()) return false;
    }
    // The key is the player and the kind, so a player can have one pending reward of each kind.
    for (const PendingReward& reward : player.pending) {
        Statement insert(db, "INSERT INTO pending (playerId, kind, rewardId, currency, amount) VALUES (?, ?, ?, ?, ?)");
        if (!insert.Bind(player.id).Bind(reward.kind).Bind(reward.rewardId).Bind(reward.currency).Bind(reward.amount).Run()) {
            return false;
        }
    }
    return true;
}

} // namespace services
