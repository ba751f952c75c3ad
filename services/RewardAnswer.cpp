/*
 * Shared groundwork for the reward answers: tolerant readers for request fields, conversion of
 * stored amounts, and builders that turn orders, boxes and cards into reply JSON. The readers give
 * zero or empty text for a missing or mistyped field, so callers test for those values instead of
 * catching errors. The builders only read the player, so a caller must change its state before
 * asking for a model that should show the change.
 */
#include "services/RewardAnswer.h"

#include "services/RewardCatalog.h"
#include "services/RewardStore.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace services {

namespace {

// Two lower-case digits per byte, so 10 becomes "0a" and a digest is 64 characters. Empty if
// hashing fails.
std::string Sha256Hex(std::string_view bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) return {};
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        std::array<char, 3> pair{};
        std::snprintf(pair.data(), pair.size(), "%02x", digest[i]);
        hex += pair.data();
    }
    return hex;
}

// A step outside the table gets 0, which OrderModel then shows as no time left.
int StepDurationMs(const RewardOrder& order)
{
    const std::span<const int> durations = order.kind == OrderKind::Phone ? PhoneStepDurationsMs() : StepDurationsMs();
    if (order.step < 1 || static_cast<std::size_t>(order.step) > durations.size()) return 0;
    return durations[static_cast<std::size_t>(order.step - 1)];
}

// Must agree with the running test in FindOrder, or a countdown would show for an order that
// cannot be advanced.
bool IsRunning(const RewardOrder& order)
{
    return (order.kind == OrderKind::OverseasCash && order.type == 0) || (order.kind == OrderKind::Phone && order.type == 1);
}

} // namespace

RewardAnswer Reply(engine::Json record) { return {.record = std::move(record), .tips = {}}; }

RewardAnswer Tips(std::string_view text) { return {.record = {}, .tips = std::string(text)}; }

// Fractions are cut off, so 7.9 reads as 7; a number sent as text reads as 0. Callers cannot tell
// a missing field from a real 0.
std::int64_t ReadInt(const engine::Json& body, const char* key)
{
    const auto found = body.find(key);
    if (found == body.end()) return 0;
    if (found->is_number_integer()) return found->get<std::int64_t>();
    if (found->is_number_float()) {
        const double value = found->get<double>();
        // Out-of-range or non-finite numbers read as absent rather than as an undefined cast.
        if (!std::isfinite(value) || std::fabs(value) > 9.0e15) return 0;
        return static_cast<std::int64_t>(value);
    }
    return 0;
}

double ReadNumber(const engine::Json& body, const char* key)
{
    const auto found = body.find(key);
    if (found == body.end() || !found->is_number()) return 0.0;
    const double value = found->get<double>();
    return std::isfinite(value) ? value : 0.0;
}

std::string ReadText(const engine::Json& body, const char* key)
{
    const auto found = body.find(key);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The first non-empty identifier in list order wins, so a device that later sends an earlier one
// gets a different key. The package and field name are hashed too, which keeps equal ids from
// different games or fields apart. Empty when no identifier is present.
std::string DeviceKey(const engine::Json& login)
{
    for (const char* key : {"deviceudid", "deviceidfv", "Android_id", "OAID", "IMEI", "deviceidfa", "gps_adid"}) {
        const std::string id = ReadText(login, key);
        if (!id.empty()) return Sha256Hex(ReadText(login, "gamePackage") + '\n' + key + '\n' + id);
    }
    return {};
}

std::optional<RewardPlayer> LoadPlayer(RewardStore& store, const engine::Json& body)
{
    const std::int64_t id = ReadInt(body, "userID");
    if (id <= 0) return std::nullopt;
    return store.Load(id);
}

// Limits only the reported value: 3000000000 gold is shown as 2147483647 while the stored balance
// keeps the full amount.
int Gold32(std::int64_t gold)
{
    return static_cast<int>(std::clamp<std::int64_t>(gold, 0, std::numeric_limits<int>::max()));
}

double Amount(int currency, std::int64_t amount)
{
    return currency == 1 ? Money(amount) : static_cast<double>(amount);
}

std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

engine::Json OrderModel(const RewardOrder& order, std::int64_t nowMs)
{
    std::int64_t surplus = 0;
    std::int64_t start = 0;
    if (IsRunning(order)) {
        start = order.stepStartMs;
        // Whole seconds left, rounded down and never negative: a step started at 1000 lasting
        // 30000 gives 25 at time 5500.
        surplus = std::max<std::int64_t>(0, (order.stepStartMs + StepDurationMs(order) - nowMs) / 1000);
    }
    // "id" carries the step, not the order's own id. Orders that are not running report 0 for both
    // times.
    return {{"cashId", order.cashId}, {"id", order.step}, {"ad", order.adLeft},
            {"st", start}, {"surplus", surplus}, {"type", order.type}};
}

std::string CountDownList(const RewardPlayer& player, std::int64_t nowMs)
{
    engine::Json list = engine::Json::array();
    for (const RewardOrder& order : player.orders) {
        if (order.kind == OrderKind::OverseasCash || order.kind == OrderKind::Phone) {
            list.push_back(OrderModel(order, nowMs));
        }
    }
    return list.dump();
}

engine::Json BoxModel(const RewardPlayer& player, int boxId)
{
    const MilestoneBox* box = FindMilestoneBox(boxId);
    if (!box) return engine::Json::object();
    // Opened means already paid out; a box whose reward is still pending reports state 0.
    const bool isOpened = std::find(player.openedBoxes.begin(), player.openedBoxes.end(), boxId) != player.openedBoxes.end();
    return {{"id", box->id}, {"state", isOpened ? 1 : 0}, {"reward", Money(box->rewardCents)}};
}

engine::Json BoxModels(const RewardPlayer& player)
{
    engine::Json boxes = engine::Json::array();
    for (const MilestoneBox& box : MilestoneBoxes()) boxes.push_back(BoxModel(player, box.id));
    return boxes;
}

engine::Json CardModel(const BubbleCard& card)
{
    return {{"id", card.id}, {"type", card.type}, {"amount", Amount(card.type, card.amount)}, {"status", card.status}};
}

// One above the highest id rather than the count, so gaps cause no duplicates: ids 1 and 5 give 6.
// The first order gets 1.
std::int64_t NextOrderId(const RewardPlayer& player)
{
    std::int64_t highest = 0;
    for (const RewardOrder& order : player.orders) highest = std::max(highest, order.id);
    return highest + 1;
}

} // namespace services
