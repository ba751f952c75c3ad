/*
 * Takes a request record to the network and keeps the player's id and balances in the preferences.
 * SendMessage and SendBMessage differ in their route and meet in Send, which fills userID, builds
 * the body and hands both to NetworkManager with the reply type's name. AddEvent registers
 * callbacks under that same name, so both sides depend on GetReceiveType. The balance keys are
 * built from the stored id at each call, so a new id switches to another pair of balances.
 */
#include "reward/CGBase.h"

#include "reward/NetworkManager.h"
#include "reward/ReplyDispatcher.h"
#include "reward/RewardRoute.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <typeinfo>

namespace vesk {

namespace {

constexpr const char* MoneySuffix = "PlayerMoney";
constexpr const char* GoldSuffix = "PlayerGold";

// Whole text as a signed 64-bit number; nullopt for anything else (blanks, signs only, overflow).
std::optional<std::int64_t> ParseInt64(std::string_view text)
{
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that does not fit: "12x" gives 12 without an
    // error, and only the end pointer shows the rest.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    // from_chars also reads "inf" and "nan", which must not become a balance.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

void SaveBalances()
{
    // A store that is not persistent is left alone, so it causes no error at each balance change.
    if (!engine::Prefs::Current().IsPersistent()) return;
    if (!engine::Prefs::Save()) engine::LogError("the new balance could not be saved yet; it is kept for the next save");
}

} // namespace

std::string CGBase::GetReceiveType() const { return ReceiveTypeFor(engine::FullTypeName(typeid(*this))); }

std::string CGBase::ReceiveTypeFor(std::string_view requestTypeName)
{
    std::string name(requestTypeName);
    // The search goes on behind the replaced pair. One step less would spoil "CGGoldList": it
    // becomes "GCGoldList", whose second and third letters are again "CG".
    for (std::size_t at = name.find("CG"); at != std::string::npos; at = name.find("CG", at + 2)) name.replace(at, 2, "GC");
    return name;
}

std::string CGBase::BodyText() const { return ToJson().dump(-1, ' ', false, engine::Json::error_handler_t::replace); }

CGBase& CGBase::SendMessage(int timeoutMilliseconds)
{
    const RewardRoute& route = RewardRoute::Domestic();
    // The login itself is left out, or sending it would ask for another login. The id is read in
    // Send, after login() returns, so an id stored during that call is already used.
    if (path != "login/v2" && route.needsLogin && route.needsLogin() && route.login) route.login();
    return Send(route, timeoutMilliseconds);
}

CGBase& CGBase::SendBMessage(int timeoutMilliseconds) { return Send(RewardRoute::Overseas(), timeoutMilliseconds); }

CGBase& CGBase::Send(const RewardRoute& route, int timeoutMilliseconds)
{
    // Empty when no shared_ptr owns the record, such as one on the stack; then nothing is sent.
    const std::shared_ptr<CGBase> self = weak_from_this().lock();
    BUBBLES_ASSERT(self && "reward requests are sent from a std::shared_ptr");
    if (!self) return *this;
    // Must come before BodyText(), which writes this field into the body.
    userID = UserId();
    if (route.debugLog) route.debugLog("向服务器发送" + path);
    if (!route.baseUrl) {
        engine::LogError("reward request ", path, " has no base URL: its module has not started");
        // The request is still handed over, without an address, so its outcome is left to
        // NetworkManager.
        NetworkManager::Instance().SendMessage(self, "", GetReceiveType(), BodyText(), timeoutMilliseconds);
        return *this;
    }
    NetworkManager::Instance().SendMessage(self, route.baseUrl() + "/" + path, GetReceiveType(), BodyText(),
                                           timeoutMilliseconds);
    return *this;
}

CGBase& CGBase::AddMessageEvent(ReplyCallback callback) { return AddEvent(RewardRoute::Domestic(), std::move(callback)); }

CGBase& CGBase::AddBMessageEvent(ReplyCallback callback) { return AddEvent(RewardRoute::Overseas(), std::move(callback)); }

CGBase& CGBase::AddEvent(const RewardRoute& route, ReplyCallback callback)
{
    // Nothing is queued for later: register callbacks after the route has its dispatcher.
    if (!route.replies) {
        engine::LogError("the reply callback for ", GetReceiveType(), " is dropped: its module has not started");
        return *this;
    }
    route.replies->AddMessageEvent(GetReceiveType(), std::move(callback));
    return *this;
}

// Holds one action; a second call replaces the first. The record owns the action, so one that
// captures a shared_ptr to this same record keeps it alive.
CGBase& CGBase::AddErrorAction(std::function<void()> action)
{
    errorAction = std::move(action);
    return *this;
}

void CGBase::InvokeErrorAction() const
{
    if (errorAction) errorAction();
}

std::int64_t CGBase::UserId()
{
    // The default "0" parses as a number, so a player without an id gives 0 and no error.
    const std::string text = engine::Prefs::GetString(PLAYERID_KEY, "0");
    if (const std::optional<std::int64_t> id = ParseInt64(text)) return *id;
    engine::LogError("the stored player id is not a number (", text.size(), " characters); reading it as 0");
    return 0;
}

void CGBase::SetUserId(std::int64_t id) { engine::Prefs::SetString(PLAYERID_KEY, std::to_string(id)); }

std::string CGBase::PLAYER_MONEY_KEY() { return std::to_string(UserId()) + MoneySuffix; }

std::string CGBase::PLAYER_GOLD_KEY() { return std::to_string(UserId()) + GoldSuffix; }

// Example: 2.675 is held as a double slightly below that value. Where long double is wider, it
// gives 267 cents and so 2.67; a product in double would be exactly 267.5 and round up to 2.68.
double CGBase::RoundToCents(double money)
{
    if (!std::isfinite(money)) return 0;
    // A double times 100 is exact in long double, so halves are found on the value itself, not
    // on a product already rounded; the quotient is the nearest double to the decimal cents.
    const long double cents = std::roundl(static_cast<long double>(money) * 100.0L);
    return static_cast<double>(cents) / 100.0;
}

double CGBase::GetPlayerMoney()
{
    const std::string key = PLAYER_MONEY_KEY();
    const std::string text = engine::Prefs::GetString(key);
    // Text wins over the older float. Unreadable text gives 0 and does not fall back to the float.
    if (!text.empty()) {
        if (const std::optional<double> money = ParseDouble(text)) return *money;
        engine::LogError("the stored money under ", key, " is not a number; reading it as 0");
        return 0;
    }
    // Widening a float shows its error: 0.1f becomes about 0.1000000015, which the rounding brings
    // back to 0.1.
    return RoundToCents(static_cast<double>(engine::Prefs::GetFloat(key, 0.0f)));
}

void CGBase::SetPlayerMoney(double money)
{
    char text[64];
    const auto written = std::to_chars(text, text + sizeof(text), RoundToCents(money), std::chars_format::fixed, 2);
    engine::Prefs::SetString(PLAYER_MONEY_KEY(), std::string_view(text, written.ptr));
    SaveBalances();
}

std::int64_t CGBase::GetPlayerGold()
{
    const std::string key = PLAYER_GOLD_KEY();
    const std::string text = engine::Prefs::GetString(key);
    if (!text.empty()) {
        if (const std::optional<std::int64_t> gold = ParseInt64(text)) return *gold;
        engine::LogError("the stored gold under ", key, " is not a number; reading it as 0");
        return 0;
    }
    return engine::Prefs::GetInt(key, 0);
}

// Once this has run, GetPlayerGold finds text under the key and no longer reaches its integer
// fallback.
void CGBase::SetPlayerGold(std::int64_t gold)
{
    engine::Prefs::SetString(PLAYER_GOLD_KEY(), std::to_string(gold));
    SaveBalances();
}

} // namespace vesk
