// Costs of the reward records on every request and reply: writing a request body, and decoding a
// login reply (the largest) into the record its type name names.

#include "reward/CGCashTrigger.h"
#include "reward/DomesticReplyTypes.h"
#include "reward/GCBase.h"
#include "reward/ReplyTypes.h"

#include "engine/json/JsonText.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace {

void BM_CashTriggerBody(benchmark::State& state)
{
    // The record is filled once, before the loop, so the timed part is the writing of the body
    // alone.
    vesk::CGCashTrigger record;
    record.userID = 1001;
    record.cashNum = 0.3f;
    record.aliPayAccount = "13800000000";
    record.phoneNumber = "00000000";
    // Non-ASCII text, so the writer's handling of multi-byte characters is part of the cost.
    record.realName = "张三";
    for (auto _ : state) {
        std::string body = record.BodyText();
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_CashTriggerBody);

void BM_DecodeLoginReplyByName(benchmark::State& state)
{
    // Done once and untimed, before the loop asks for a record by its type name.
    vesk::RegisterDomesticReplyTypes();
    // goldList, countDownList and turntableExtraList hold JSON as quoted text, so the outer parse
    // leaves them as strings and their arrays are still unread after it.
    const std::string text =
        R"({"id":1001,"hasRedPacket":true,"sumCash":12.34,"surplusTurntableNum":3,"surplusBubbleCount":5,)"
        R"("cashLimit":30,"currentGold":4200,"goldList":"[10,20,30,40]","bMaxTurntableNum":8,"phoneDuration":600,)"
        R"("countDownList":"[{\"type\":1,\"endTime\":1766745600000}]","turntableExtraList":"[]",)"
        R"("time":1766745600000,"updateTime":1766745600123,"language":62})";
    for (auto _ : state) {
        std::unique_ptr<vesk::GCBase> record = vesk::ReplyTypes::Create("vesk.GCLogin");
        const std::optional<engine::Json> json = engine::ParseJson(text, "vesk.GCLogin");
        // The tests run left to right, so a null record or a failed parse gives false before
        // either is dereferenced.
        const bool read = record && json && record->FromJson(*json, "vesk.GCLogin");
        benchmark::DoNotOptimize(read);
    }
    // Iterations times the reply's length, which makes the report show bytes of JSON decoded per
    // second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DecodeLoginReplyByName);

} // namespace
