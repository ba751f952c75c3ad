#pragma once
// Base of every request record to the reward server: the server path, the action run when the
// request fails, and the player id that leads every JSON body. Also the home of the stored
// player id, money and gold. Records are sent from a std::shared_ptr (the request holds them
// until it ends). Main thread only.

#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vesk {

class GCBase;
struct RewardRoute;

class CGBase : public engine::JsonRecord, public std::enable_shared_from_this<CGBase> {
public:
    using ReplyCallback = std::function<void(GCBase&)>;

    static constexpr const char* PLAYERID_KEY = "PlayerId";

    ~CGBase() override = default;

    // Derived Fields() call this first, so "userID" leads the body.
    template <class V>
    void Fields(V& v)
    {
        v("userID", userID);
    }

    // The reply type's name: the dynamic type's full name with every "CG" made "GC"
    // ("vesk.CGMessage.B.CGTurnTable" gives "vesk.GCMessage.B.GCTurnTable").
    virtual std::string GetReceiveType() const;
    static std::string ReceiveTypeFor(std::string_view requestTypeName);

    // The JSON body: userID, then the derived record's fields in declaration order.
    [[nodiscard]] std::string BodyText() const;

    // Sends this record (held by a std::shared_ptr) through the domestic route, logging in first
    // when that route knows no player id and this is not the login; or through the overseas
    // route without that gate. userID is set from UserId(). Returns the record for chaining.
    CGBase& SendMessage(int timeoutMilliseconds);
    CGBase& SendBMessage(int timeoutMilliseconds);
    // Registers the callback for this record's reply type in the domestic or overseas route's
    // dispatcher, replacing an earlier one.
    CGBase& AddMessageEvent(ReplyCallback callback);
    CGBase& AddBMessageEvent(ReplyCallback callback);

    CGBase& AddErrorAction(std::function<void()> action);
    void InvokeErrorAction() const;

    // The stored player id; 0 when absent or when the stored text is not a number (logged).
    static std::int64_t UserId();
    static void SetUserId(std::int64_t id);

    // Balances are kept per player id: "<id>PlayerMoney" and "<id>PlayerGold".
    static std::string PLAYER_MONEY_KEY();
    static std::string PLAYER_GOLD_KEY();
    // Money in currency units, rounded to cents, stored as decimal text (an older float value is
    // still read). Setting saves the store at once so a crash keeps the old or the new balance.
    static double GetPlayerMoney();
    static void SetPlayerMoney(double money);
    // Gold, stored as decimal text of a 64-bit number (an older integer value is still read).
    static std::int64_t GetPlayerGold();
    static void SetPlayerGold(std::int64_t gold);
    // Money the way balances are kept: rounded half away from zero to two decimals.
    static double RoundToCents(double money);

    std::string path;                   // server path, such as "login/v2"; not in the body
    std::function<void()> errorAction;  // run when the request fails; not in the body
    std::int64_t userID = 0;            // filled in from UserId() when sent

protected:
    CGBase() = default;
    CGBase& Send(const RewardRoute& route, int timeoutMilliseconds);
    CGBase& AddEvent(const RewardRoute& route, ReplyCallback callback);
    CGBase(const CGBase&) = default;
    CGBase& operator=(const CGBase&) = default;
};

} // namespace vesk
