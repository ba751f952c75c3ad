// The domestic request and reply records: bodies on the wire, reply type names, and decoding
// of sample replies by type name.

#include "reward/CGBubble.h"
#include "reward/CGCash.h"
#include "reward/CGCashRecord.h"
#include "reward/CGCashTrigger.h"
#include "reward/CGGoldCash.h"
#include "reward/CGGoldList.h"
#include "reward/CGInstallReferrer.h"
#include "reward/CGLookAd.h"
#include "reward/DomesticReplyTypes.h"
#include "reward/GCLogin.h"
#include "reward/ReplyTypes.h"

#include "engine/json/JsonText.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using vesk::CGBase;

// Gives each test its own empty preferences, because some of these requests read stored values in
// their constructors. The store is created before the constructor body installs it and freed after
// the destructor body has removed it, so Prefs is not left pointing at a freed store.
class DomesticRecordsTest : public testing::Test {
protected:
    DomesticRecordsTest() { engine::Prefs::Use(store.get()); }
    ~DomesticRecordsTest() override { engine::Prefs::Use(nullptr); }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
};

// One request with what it should send. The record is made through a function instead of being
// held ready, because the gold list and install referrer requests read preferences on
// construction; the test must be able to fill the store first.
struct Request {
    const char* name;
    std::function<std::shared_ptr<CGBase>()> make;
    const char* path;
    const char* replyType;
    const char* body;  // with userID 1001
};

// Every request but the login (whose values come from the device; see CGLoginTest), filled.
std::vector<Request> Requests()
{
    return {
        {"CGBubble", [] { return std::make_shared<vesk::CGBubble>(); }, "bubble/receive", "vesk.GCBubble",
         R"({"userID":1001})"},
        {"CGGoldCash",
         [] {
             // cashId is not set here, so the 1 in the expected body is the record's own default.
             auto r = std::make_shared<vesk::CGGoldCash>();
             r->account = "payee@example.com";
             r->phoneNumber = "00000000";
             r->realName = "张三";
             return r;
         },
         "gold/cash", "vesk.GCGoldCash",
         R"({"userID":1001,"cashId":1,"account":"payee@example.com","phoneNumber":"00000000","realName":"张三"})"},
        {"CGCashTrigger",
         [] {
             auto r = std::make_shared<vesk::CGCashTrigger>();
             // Widened to a double, 0.3f would be written as 0.30000001192092896. The expected
             // body has 0.3, so the value must be written in its short form.
             r->cashNum = 0.3f;
             r->aliPayAccount = "13800000000";
             r->phoneNumber = "13800000000";
             // The quotes inside the name must come out escaped, or the body would no longer be
             // valid JSON.
             r->realName = "Li \"Lei\"";
             return r;
         },
         "cash/trigger/v2", "vesk.GCCashTrigger",
         R"({"userID":1001,"cashNum":0.3,"aliPayAccount":"13800000000","phoneNumber":"13800000000","realName":"Li \"Lei\""})"},
        {"CGGoldList", [] { return std::make_shared<vesk::CGGoldList>(4); }, "gold/list", "vesk.GCGoldList",
         R"({"userID":1001,"currentGold":5000000000,"useCount":4})"},
        {"CGLookAd",
         [] {
             auto r = std::make_shared<vesk::CGLookAd>();
             // A negative number has to keep its sign in the body.
             r->currentPassedID = -1;
             return r;
         },
         "look/ad/v2", "vesk.GCLookAd", R"({"userID":1001,"currentPassedID":-1})"},
        {"CGCash", [] { return std::make_shared<vesk::CGCash>(); }, "cash/v2", "vesk.GCCash", R"({"userID":1001})"},
        {"CGCashRecord", [] { return std::make_shared<vesk::CGCashRecord>(); }, "cash/record/v2",
         "vesk.GCCashRecord", R"({"userID":1001})"},
        {"CGInstallReferrer", [] { return std::make_shared<vesk::CGInstallReferrer>(); }, "install/referrer",
         "vesk.GCInstallReferrer", R"({"userID":1001,"InstallReferrer":"utm_source=google-play&utm_medium=cpc"})"},
    };
}

TEST_F(DomesticRecordsTest, EachRequestHasItsPathReplyTypeAndExactBody)
{
    CGBase::SetPlayerGold(5'000'000'000);  // under the id stored when the record is made: 0
    // Has to be stored before the loop, as the install referrer request copies it while being
    // made.
    engine::Prefs::SetString(vesk::CGInstallReferrer::INSTALL_REFERRER_KEY, "utm_source=google-play&utm_medium=cpc");
    for (const Request& c : Requests()) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<CGBase> record = c.make();
        // Set only after the record is made, so the gold list request has already read its
        // 5000000000 under id 0. The new id changes userID in the body but not currentGold.
        record->userID = 1001;
        EXPECT_EQ(record->path, c.path);
        EXPECT_EQ(record->GetReceiveType(), c.replyType);
        // Compared as text, so member order, number format and escaping all count, not only the
        // values.
        EXPECT_EQ(record->BodyText(), c.body);
    }
}

TEST_F(DomesticRecordsTest, StoredValuesAreReadWhenTheRecordIsMadeAndAbsentOnesAreEmpty)
{
    // Nothing has been stored in this test yet, so these two show the results for absent keys: 0
    // for gold and empty text for the referrer.
    EXPECT_EQ(vesk::CGGoldList(2).currentGold, 0);
    EXPECT_EQ(vesk::CGInstallReferrer().InstallReferrer, "");

    // The domestic screens keep gold as an integer preference under the same key.
    CGBase::SetUserId(77);
    // The key is built from the id stored at this moment, here 77, and the constructor below looks
    // under that same id.
    engine::Prefs::SetInt(CGBase::PLAYER_GOLD_KEY(), 320);
    const vesk::CGGoldList made(1);
    // The record holds its own copy, so it still says 320 after this change.
    engine::Prefs::SetInt(CGBase::PLAYER_GOLD_KEY(), 999);
    EXPECT_EQ(made.currentGold, 320);
}

// One reply to decode and write back. Writing it back shows in a single comparison that each known
// member was read and that the extra one was dropped, since an unread member would come back as
// its default.
struct Reply {
    const char* type;
    const char* sample;    // as the server might send it, with a member no record reads
    const char* expected;  // the decoded record written back
};

TEST_F(DomesticRecordsTest, EachReplyDecodesByItsTypeName)
{
    // Create returns null for a name that is not registered, so this has to come first.
    vesk::RegisterDomesticReplyTypes();
    // The same name can have a different form in different replies: goldList is JSON text inside a
    // string in the login, but a real array in the gold list reply. In the same way the login's
    // times are numbers too big for 32 bits, while createTime is a string. The install referrer
    // reply has no fields, so even its "ok" disappears and an empty object is left.
    const Reply cases[] = {
        {"vesk.GCLogin",
         R"({"id":1001,"hasRedPacket":true,"sumCash":12.34,"surplusTurntableNum":3,"surplusBubbleCount":5,)"
         R"("cashLimit":30,"currentGold":4200,"goldList":"[10,20]","bMaxTurntableNum":8,"phoneDuration":600,)"
         R"("countDownList":"[]","turntableExtraList":"[]","time":1766745600000,"updateTime":1766745600123,)"
         R"("language":62,"token":"x"})",
         R"({"id":1001,"hasRedPacket":true,"sumCash":12.34,"surplusTurntableNum":3,"surplusBubbleCount":5,)"
         R"("cashLimit":30,"currentGold":4200,"goldList":"[10,20]","bMaxTurntableNum":8,"phoneDuration":600,)"
         R"("countDownList":"[]","turntableExtraList":"[]","time":1766745600000,"updateTime":1766745600123,)"
         R"("language":62})"},
        {"vesk.GCBubble", R"({"currentGold":4300,"surplusBubbleCount":4,"gold":100,"x":0})",
         R"({"currentGold":4300,"surplusBubbleCount":4,"gold":100})"},
        {"vesk.GCGoldCash",
         R"({"result":true,"isCash":false,"surplusCash":2,"currentGold":100,"uuid":"c-1","TIP":"已提交","x":0})",
         R"({"result":true,"isCash":false,"surplusCash":2,"currentGold":100,"uuid":"c-1","TIP":"已提交"})"},
        {"vesk.GCCashTrigger", R"({"isCash":true,"surplusCash":0.5,"uuid":"c-2","TIP":"","x":0})",
         R"({"isCash":true,"surplusCash":0.5,"uuid":"c-2","TIP":""})"},
        {"vesk.GCGoldList", R"({"currentGold":50,"goldList":[5,10,-1],"x":0})",
         R"({"currentGold":50,"goldList":[5,10,-1]})"},
        {"vesk.GCLookAd", R"({"hasRedPacket":true,"x":0})", R"({"hasRedPacket":true})"},
        {"vesk.GCCash", R"({"redMoney":0.3,"sumCash":12.64,"hasRedPacket":false,"isIndulge":true,"x":0})",
         R"({"redMoney":0.3,"sumCash":12.64,"hasRedPacket":false,"isIndulge":true})"},
        {"vesk.GCCashRecord", R"({"uuid":"c-3","cashNum":30,"createTime":"1766745600000","x":0})",
         R"({"uuid":"c-3","cashNum":30,"createTime":"1766745600000"})"},
        {"vesk.GCInstallReferrer", R"({"ok":true})", R"({})"},
    };
    for (const Reply& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh capture for each case, so an entry can only come from the reply being decoded.
        testing_support::LogCapture log;
        const std::unique_ptr<vesk::GCBase> record = vesk::ReplyTypes::Create(c.type);
        ASSERT_NE(record, nullptr);
        const std::optional<engine::Json> json = engine::ParseJson(c.sample, c.type);
        ASSERT_TRUE(json);
        ASSERT_TRUE(record->FromJson(*json, c.type));
        EXPECT_EQ(record->ToJson().dump(), c.expected);
        // A member the record does not know is skipped silently, without even a low-level message,
        // so a server may add members freely.
        EXPECT_TRUE(log.Entries().empty());
    }
}

// A member of the wrong type keeps its default and is named in one warning; a missing member
// keeps its default; the rest of the reply is still read. Nothing throws.
TEST_F(DomesticRecordsTest, WrongTypesAndMissingMembersKeepTheirDefaults)
{
    vesk::RegisterDomesticReplyTypes();
    struct Case {
        const char* type;
        const char* sample;
        // The record writes all its fields, so those not read show their defaults here: 0, 0.0,
        // false, empty text or an empty array.
        const char* expected;
        const char* warned;  // the member named in the warning, or "" for none
    };
    // Numbers are not forced into shape: 1.5 is no integer, and 5000000000 is above the 32-bit
    // limit of 2147483647, so both leave id at 0. A whole number is fine for a floating-point
    // field, so sumCash 3 is written back as 3.0. In an array only the bad element is dropped:
    // [5,"x",7] becomes [5,7], and the warning gives its position in the input, goldList[1]. Text
    // holding an array is not an array, and 1 does not count as true.
    const Case cases[] = {
        {"vesk.GCBubble", R"({"currentGold":"4300","gold":100})", R"({"currentGold":0,"surplusBubbleCount":0,"gold":100})",
         "currentGold"},
        {"vesk.GCLogin", R"({"id":1.5,"sumCash":3})",
         R"({"id":0,"hasRedPacket":false,"sumCash":3.0,"surplusTurntableNum":0,"surplusBubbleCount":0,)"
         R"("cashLimit":0,"currentGold":0,"goldList":"","bMaxTurntableNum":0,"phoneDuration":0,)"
         R"("countDownList":"","turntableExtraList":"","time":0,"updateTime":0,"language":0})",
         "id"},
        {"vesk.GCLogin", R"({"id":5000000000})",
         R"({"id":0,"hasRedPacket":false,"sumCash":0.0,"surplusTurntableNum":0,"surplusBubbleCount":0,)"
         R"("cashLimit":0,"currentGold":0,"goldList":"","bMaxTurntableNum":0,"phoneDuration":0,)"
         R"("countDownList":"","turntableExtraList":"","time":0,"updateTime":0,"language":0})",
         "id"},
        {"vesk.GCGoldList", R"({"goldList":[5,"x",7]})", R"({"currentGold":0,"goldList":[5,7]})", "goldList[1]"},
        {"vesk.GCGoldList", R"({"goldList":"[5]"})", R"({"currentGold":0,"goldList":[]})", "goldList"},
        {"vesk.GCLookAd", R"({"hasRedPacket":1})", R"({"hasRedPacket":false})", "hasRedPacket"},
        {"vesk.GCCashRecord", R"({"createTime":1766745600000,"uuid":null})", R"({"uuid":"","cashNum":0,"createTime":""})",
         "createTime"},
        {"vesk.GCCash", R"({})", R"({"redMoney":0.0,"sumCash":0.0,"hasRedPacket":false,"isIndulge":false})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.sample);
        testing_support::LogCapture log;
        const std::unique_ptr<vesk::GCBase> record = vesk::ReplyTypes::Create(c.type);
        ASSERT_NE(record, nullptr);
        const std::optional<engine::Json> json = engine::ParseJson(c.sample, c.type);
        ASSERT_TRUE(json);
        // Unusable members do not make decoding fail; false is kept for a reply that is no object
        // at all. A caller can therefore get true together with default values.
        EXPECT_TRUE(record->FromJson(*json, c.type));
        EXPECT_EQ(record->ToJson().dump(), c.expected);
        // Looks at the first character, which is the terminator when no warning is expected.
        if (*c.warned) {
            // The warning names the full path of the member, for example
            // "vesk.GCGoldList.goldList[1]".
            EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {std::string(c.type) + "." + c.warned}));
        } else {
            EXPECT_TRUE(log.Messages(engine::LogLevel::Warning).empty());
        }
    }
}

// A reply that is not a JSON object is refused (logged) and leaves the record as it was.
TEST_F(DomesticRecordsTest, AReplyThatIsNotAnObjectIsRefused)
{
    vesk::RegisterDomesticReplyTypes();
    // All four are valid JSON, so parsing succeeds and it is FromJson that has to turn them down.
    const char* samples[] = {"[1,2]", "\"ok\"", "42", "null"};
    for (const char* sample : samples) {
        SCOPED_TRACE(sample);
        testing_support::LogCapture log;
        const std::unique_ptr<vesk::GCBase> record = vesk::ReplyTypes::Create("vesk.GCLookAd");
        ASSERT_NE(record, nullptr);
        const std::optional<engine::Json> json = engine::ParseJson(sample, "vesk.GCLookAd");
        // Asks whether a value was parsed, not what it is, so a parsed JSON null passes here as
        // well.
        ASSERT_TRUE(json);
        EXPECT_FALSE(record->FromJson(*json, "vesk.GCLookAd"));
        // The record was newly made, so being left as it was means it still holds its defaults.
        EXPECT_EQ(record->ToJson().dump(), R"({"hasRedPacket":false})");
        EXPECT_FALSE(log.Entries().empty());
    }
    // Registering the domestic replies does not make an unknown name resolve; it still gives null.
    EXPECT_EQ(vesk::ReplyTypes::Create("vesk.GCNoSuchReply"), nullptr);
}

} // namespace
