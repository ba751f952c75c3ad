/*
 * Checks how DeviceProfile is loaded from device.json in the data folder: which defaults stand in
 * when the file is absent, malformed or partly wrong, and what is logged about it. The fixture
 * points the data folder at a temporary one and clears the cached profile, so a test writes its
 * file first and then calls Current(), which loads once and keeps the result. A later edit of the
 * file is not seen until Reset() or SetPath() drops that result. Several tests also search the
 * captured log to show that identifiers do not appear in it.
 */
#include "platform/DeviceProfile.h"

#include "engine/crypto/Md5.h"
#include "engine/files/DataFolder.h"
#include "engine/json/JsonWriter.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using engine::LogLevel;
using platform::DeviceProfile;

void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next read. Binary mode keeps "\n" as one byte on every platform. The parent folder must
    // exist already, because a failed open is silent here.
    std::ofstream(file, std::ios::binary) << text;
}

// Each test gets its own data folder and a profile that is read afresh; the log is captured.
class DeviceProfileTest : public testing::Test {
protected:
    DeviceProfileTest()
    {
        // The members are built before this body runs, so the folder exists and the log is already
        // being captured when the profile is reset.
        engine::DataFolder::SetOverride(folder.Path());
        DeviceProfile::Reset();
    }
    ~DeviceProfileTest() override
    {
        // The body of a destructor runs before the members are destroyed, so the override is gone
        // before the temporary folder is.
        DeviceProfile::Reset();
        engine::DataFolder::Reset();
    }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
};

bool Mentions(const testing_support::LogCapture& log, std::string_view text)
{
    // Searches these three levels one after another; a text logged at some other level would not
    // be found.
    for (const LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (log.Has(level, {text})) return true;
    }
    return false;
}

bool IsMd5Hex(const std::string& text)
{
    // The length test is needed as well, because find_first_not_of also returns npos for an empty
    // string. Upper-case digits are rejected.
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(DeviceProfileTest, WithoutAFileEveryFieldHasItsDefault)
{
    const DeviceProfile& profile = DeviceProfile::Current();
    EXPECT_TRUE(IsMd5Hex(profile.androidId)) << profile.androidId;
    // The generated id is kept out of the log just like one read from a file.
    EXPECT_FALSE(Mentions(log, profile.androidId));
    EXPECT_EQ(profile.language, "en_US");
    EXPECT_EQ(profile.country, "US");
    EXPECT_EQ(profile.installReferrer, "utm_source=google-play&utm_medium=organic");
    EXPECT_EQ(profile.installReferrerCode, 0);
    ASSERT_EQ(profile.attributions.size(), 1u);
    EXPECT_EQ(profile.attributions[0].network, "Organic");
    EXPECT_EQ(profile.metaData, (std::map<std::string, std::string>{{"VKShow", "1"}})) << "the desktop keeps its log";
    EXPECT_EQ(profile.screenDensity, 2.0f);
    EXPECT_TRUE(log.Has(LogLevel::Info, {"no device profile at", (folder / "device.json").string()}));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "device.json"));  // defaults are not written out
}

TEST_F(DeviceProfileTest, ReadsTheFileInTheDataFolderOnce)
{
    // The second attribution has no delay and deviceModel is absent, so both must fall back to
    // their defaults; unknownKey has no matching field and must not disturb the others.
    WriteFile(folder / "device.json", R"({
        "androidId": "a1b2c3", "language": "zh_CN", "country": "CN",
        "metaData": {"VKChannelID": "store-7", "VKShow": "1"},
        "installReferrer": "utm_source=ads&utm_medium=cpc", "installReferrerCode": 2,
        "attributions": [{"network": "Facebook Installs", "delaySeconds": 1.5}, {"network": "Organic"}],
        "googleAdId": "ad-id", "unknownKey": true
    })");
    const DeviceProfile& profile = DeviceProfile::Current();
    EXPECT_EQ(profile.androidId, "a1b2c3");
    EXPECT_EQ(profile.language, "zh_CN");
    EXPECT_EQ(profile.country, "CN");
    EXPECT_EQ(profile.metaData, (std::map<std::string, std::string>{{"VKChannelID", "store-7"}, {"VKShow", "1"}}));
    EXPECT_EQ(profile.installReferrer, "utm_source=ads&utm_medium=cpc");
    EXPECT_EQ(profile.installReferrerCode, 2);
    ASSERT_EQ(profile.attributions.size(), 2u);
    EXPECT_EQ(profile.attributions[0].network, "Facebook Installs");
    EXPECT_EQ(profile.attributions[0].delaySeconds, 1.5f);
    EXPECT_EQ(profile.attributions[1].delaySeconds, 0.0f);
    EXPECT_EQ(profile.googleAdId, "ad-id");
    EXPECT_EQ(profile.deviceModel, "Desktop");  // absent: default
    EXPECT_FALSE(Mentions(log, "a1b2c3"));
    EXPECT_FALSE(Mentions(log, "ad-id"));

    WriteFile(folder / "device.json", R"({"language": "pt_BR"})");
    EXPECT_EQ(DeviceProfile::Current().language, "zh_CN");  // loaded once
    // The cached profile has to be dropped here, or the new file would go unread as it did just
    // above.
    DeviceProfile::Reset();
    engine::DataFolder::SetOverride(folder.Path());
    EXPECT_EQ(DeviceProfile::Current().language, "pt_BR");
}

TEST_F(DeviceProfileTest, AnEmptyAndroidIdInTheFileStaysEmpty)
{
    // A member that is present but empty differs from an absent one: the absent id is replaced by
    // a 32-digit default, this one is kept.
    WriteFile(folder / "device.json", R"({"androidId": ""})");
    EXPECT_EQ(DeviceProfile::Current().androidId, "");
}

TEST_F(DeviceProfileTest, AFileThatIsNotJsonGivesAnErrorWithFileAndLineThenDefaults)
{
    const std::filesystem::path file = folder / "device.json";
    // The string opened on the third line is never closed, so parsing fails there. The valid
    // language on the second line is lost too, since a file that does not parse contributes
    // nothing.
    WriteFile(file, "{\n  \"language\": \"de_DE\",\n  \"androidId\": \"private-id-123\n}\n");
    const DeviceProfile& profile = DeviceProfile::Current();
    EXPECT_EQ(profile.language, "en_US");
    EXPECT_TRUE(IsMd5Hex(profile.androidId));
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 matches at the start only, so the message must begin with the path
    // followed by ":3:".
    EXPECT_EQ(errors[0].rfind(file.string() + ":3:", 0), 0u) << errors[0];
    // A parse error that quoted the text it stopped at would put the id in the log.
    EXPECT_FALSE(Mentions(log, "private-id"));
}

TEST_F(DeviceProfileTest, AWrongTypeWarnsAndKeepsThatFieldsDefaultOnly)
{
    WriteFile(folder / "device.json",
              R"({"androidId": 12345, "language": "fr_FR", "metaData": {"VKChannelID": 7, "VKShow": "x"},
                  "attributions": "Organic", "screenDensity": "3"})");
    const DeviceProfile& profile = DeviceProfile::Current();
    EXPECT_TRUE(IsMd5Hex(profile.androidId));
    EXPECT_EQ(profile.language, "fr_FR");
    // Inside metaData the wrong entry alone is dropped. The file's "x" replaces the default "1",
    // so the map is not reset as a whole.
    EXPECT_EQ(profile.metaData, (std::map<std::string, std::string>{{"VKShow", "x"}}));
    EXPECT_EQ(profile.attributions.size(), 1u);
    EXPECT_EQ(profile.screenDensity, 2.0f);
    // The whole list is compared, order included. The density warning comes before the metaData
    // one although the file has them the other way round, so the order follows the reading of the
    // fields, not the text.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"DeviceProfile.androidId: expected string, got integer",
                                        "DeviceProfile.screenDensity: expected number, got string",
                                        R"(DeviceProfile.metaData["VKChannelID"]: expected string, got integer)",
                                        "DeviceProfile.attributions: expected array, got string"}));
    EXPECT_FALSE(Mentions(log, "12345"));
}

TEST_F(DeviceProfileTest, AFileThatIsNotAnObjectGivesDefaults)
{
    // This is well-formed JSON of the wrong shape, so it gives a warning where unparsable text
    // gives an error.
    WriteFile(folder / "device.json", R"(["en_GB"])");
    EXPECT_EQ(DeviceProfile::Current().language, "en_US");
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"DeviceProfile: expected object, got array"}));
}

TEST_F(DeviceProfileTest, SetPathAndSetCurrentReplaceTheProfile)
{
    const std::filesystem::path other = folder / "phones" / "pixel.json";
    std::filesystem::create_directories(other.parent_path());
    WriteFile(other, R"({"country": "BR"})");
    // This call caches the default profile, so the next step also shows that SetPath() discards
    // what was loaded.
    EXPECT_EQ(DeviceProfile::Current().country, "US");
    DeviceProfile::SetPath(other);
    EXPECT_EQ(DeviceProfile::Path(), other);
    EXPECT_EQ(DeviceProfile::Current().country, "BR");

    DeviceProfile given;
    given.country = "VN";
    DeviceProfile::SetCurrent(given);
    EXPECT_EQ(DeviceProfile::Current().country, "VN");

    // Reset() undoes both the path and the given profile. The data folder has no device.json in
    // this test, so the country is the default again.
    DeviceProfile::Reset();
    EXPECT_EQ(DeviceProfile::Path(), folder / "device.json");
    EXPECT_EQ(DeviceProfile::Current().country, "US");
}

TEST_F(DeviceProfileTest, TheDefaultAndroidIdComesFromTheMachineId)
{
    // The spaces and the line break are trimmed before hashing: the expected value is the hash of
    // the 32 digits alone.
    WriteFile(folder / "machine-id", "  0123456789abcdef0123456789abcdef\n");
    EXPECT_EQ(DeviceProfile::DefaultAndroidId(folder / "machine-id"), engine::Md5Hex("0123456789abcdef0123456789abcdef"));

    // Without a machine id each profile gets a random id of the same form.
    WriteFile(folder / "blank-id", " \n");
    // A file of mere whitespace trims to nothing and is treated like an absent one. Two calls must
    // differ, so a caller that needs a stable id has to keep the first.
    for (const std::filesystem::path& missing : {folder / "no-such-file", folder / "blank-id"}) {
        SCOPED_TRACE(missing.string());
        const std::string first = DeviceProfile::DefaultAndroidId(missing);
        EXPECT_TRUE(IsMd5Hex(first)) << first;
        EXPECT_NE(DeviceProfile::DefaultAndroidId(missing), first);
    }
}

TEST_F(DeviceProfileTest, WritesBackWhatItReads)
{
    DeviceProfile profile;
    profile.androidId = "id";
    profile.metaData = {{"VKChannelID", "c"}};
    profile.attributions = {{"Unattributed", 2.0f}};
    const std::string text = engine::ToJsonText(profile);
    // Fixes the order of the leading members and shows that empty strings are written rather than
    // left out.
    EXPECT_EQ(text.rfind(R"({"androidId":"id","oaid":"","imei":"")", 0), 0u) << text;
    WriteFile(folder / "device.json", text);
    const DeviceProfile& back = DeviceProfile::Current();
    // Comparing the text of both profiles covers each member that is written, without naming them
    // one by one.
    EXPECT_EQ(engine::ToJsonText(back), text);
}

} // namespace
