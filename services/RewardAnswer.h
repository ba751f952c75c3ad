#pragma once
// What one reward path answers (a reply record, or a "TIPS" text the client shows as a toast),
// and the helpers the domestic and overseas answers share: tolerant reading of request members,
// the player a request names, and the order models the replies carry. Any thread.

#include "services/RewardPlayer.h"

#include "engine/json/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services {

class RewardStore;

struct RewardAnswer {
    engine::Json record;   // the reply record when `tips` is empty
    std::string tips;      // "TIPS:" and the text to show
};

[[nodiscard]] RewardAnswer Reply(engine::Json record);
[[nodiscard]] RewardAnswer Tips(std::string_view text);

// Request members by name: a wrong type or an absent member reads as 0 or "".
[[nodiscard]] std::int64_t ReadInt(const engine::Json& body, const char* key);
[[nodiscard]] double ReadNumber(const engine::Json& body, const char* key);
[[nodiscard]] std::string ReadText(const engine::Json& body, const char* key);

// The digest that identifies the device a login names (the package and the first device id it
// carries); empty when it carries none. The ids themselves are never kept.
[[nodiscard]] std::string DeviceKey(const engine::Json& login);

// The player the request's userID names; nothing when there is none.
[[nodiscard]] std::optional<RewardPlayer> LoadPlayer(RewardStore& store, const engine::Json& body);

// Gold as the replies' 32-bit members carry it.
[[nodiscard]] int Gold32(std::int64_t gold);
// An amount of a currency (1 money in cents, 2 gold in coins) as the replies' number.
[[nodiscard]] double Amount(int currency, std::int64_t amount);

// Unix milliseconds now.
[[nodiscard]] std::int64_t NowMs();

// An order as the client's order model reads it.
[[nodiscard]] engine::Json OrderModel(const RewardOrder& order, std::int64_t nowMs);
// The player's orders, as the login's countDownList text.
[[nodiscard]] std::string CountDownList(const RewardPlayer& player, std::int64_t nowMs);
// The milestone boxes with the player's state, as the client's box models.
[[nodiscard]] engine::Json BoxModels(const RewardPlayer& player);
[[nodiscard]] engine::Json BoxModel(const RewardPlayer& player, int boxId);
[[nodiscard]] engine::Json CardModel(const BubbleCard& card);
// The next free order id of the player.
[[nodiscard]] std::int64_t NextOrderId(const RewardPlayer& player);

// The texts the answers show when a request cannot be served.
inline constexpr const char* TipsNoPlayer = "TIPS:Please log in again";
inline constexpr const char* TipsStore = "TIPS:The server could not save, please try again";

} // namespace services
