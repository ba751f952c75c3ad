#pragma once
// The login reply: the player id, balances and the state of the reward features. Also the
// setters through which the overseas module changes a balance and the two balance change
// events; both hand over to PlayerBalances, which stores, flies and announces. Main thread only.

#include "reward/GCBase.h"
#include "reward/PlayerBalances.h"

#include "framework/events/FEventRegister.h"

#include "engine/json/JsonReader.h"
#include "engine/json/JsonText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class GCLogin : public engine::Record<GCLogin, GCBase> {
public:
    static uiframework::FEvent<>& moneyChangeEvent() { return PlayerBalances::moneyChangeEvent(); }
    static uiframework::FEvent<>& goldChangeEvent() { return PlayerBalances::goldChangeEvent(); }

    template <class V>
    void Fields(V& v)
    {
        GCBase::Fields(v);
        v("id", id);
        v("hasRedPacket", hasRedPacket);
        v("sumCash", sumCash);
        v("surplusTurntableNum", surplusTurntableNum);
        v("surplusBubbleCount", surplusBubbleCount);
        v("cashLimit", cashLimit);
        v("currentGold", currentGold);
        v("goldList", goldList);
        v("bMaxTurntableNum", bMaxTurntableNum);
        v("phoneDuration", phoneDuration);
        v("countDownList", countDownList);
        v("turntableExtraList", turntableExtraList);
        v("time", time);
        v("updateTime", updateTime);
        v("language", language);
    }

    // goldList parsed; nullopt when it is empty, not JSON or not an array (logged). Elements that
    // are not 32-bit integers are left out (logged).
    [[nodiscard]] std::optional<std::vector<std::int32_t>> GoldList() const;
    // countDownList / turntableExtraList (or any such text) parsed into the overseas models;
    // nullopt when the text is empty, not JSON or not an array (logged). Elements are read like
    // every record: bad members keep their defaults, elements that are not objects are left out.
    template <class Model>
    [[nodiscard]] static std::optional<std::vector<Model>> getCountDown(std::string_view json)
    {
        return ParseList<Model>(json, "GCLogin.countDownList");
    }
    template <class Model>
    [[nodiscard]] static std::optional<std::vector<Model>> GetTurnTableExtras(std::string_view json)
    {
        return ParseList<Model>(json, "GCLogin.turntableExtraList");
    }

    // sumCash and the stored money become money rounded to cents; a flight when needMoveAnim and
    // the new amount is above the stored one; moneyChangeEvent when needBroadEvent.
    void SetCurrentMoney(double money, bool needBroadEvent, bool needMoveAnim);
    // The same for gold, without rounding.
    void SetCurrentGold(std::int32_t gold, bool needBroadEvent, bool needMoveAnim);

    std::int32_t id = 0;  // the player id
    bool hasRedPacket = false;
    double sumCash = 0;  // money balance
    std::int32_t surplusTurntableNum = 0;
    std::int32_t surplusBubbleCount = 0;
    std::int32_t cashLimit = 0;
    std::int32_t currentGold = 0;
    std::string goldList;  // JSON array of integers
    std::int32_t bMaxTurntableNum = 0;
    std::int32_t phoneDuration = 0;
    std::string countDownList;       // JSON array of the overseas countdown models
    std::string turntableExtraList;  // JSON array of the overseas wheel-box models
    std::int64_t time = 0;           // server time, Unix milliseconds
    std::int64_t updateTime = 0;     // Unix milliseconds
    std::int32_t language = 0;       // the player's country id

private:
    template <class Model>
    static std::optional<std::vector<Model>> ParseList(std::string_view json, std::string_view context)
    {
        if (json.empty()) return std::nullopt;
        const std::optional<engine::Json> parsed = engine::ParseJson(json, context);
        if (!parsed) return std::nullopt;
        std::vector<Model> list;
        engine::JsonReader reader(context);
        if (!reader.Read(*parsed, list)) return std::nullopt;
        return list;
    }
};

} // namespace vesk
