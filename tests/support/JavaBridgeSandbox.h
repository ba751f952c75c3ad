#pragma once
// A Java bridge of its own for one test: a fresh data folder (where the call journal goes), an
// empty registry with the desktop Java classes registered, and the device profile given. Undone
// when the object goes. One per test, on the test's thread. Header-only.

#include "platform/DeviceProfile.h"
#include "platform/java/JavaRegistry.h"
#include "platform/java/desktop/DesktopJavaClasses.h"
#include "platform/journal/JsonLinesJournal.h"

#include "engine/files/DataFolder.h"
#include "engine/json/Json.h"

#include "tests/support/TempFolder.h"

#include <utility>
#include <vector>

namespace testing_support {

// A device with every personal field filled in, for tests of what reaches logs and journals.
inline platform::DeviceProfile SampleDeviceProfile()
{
    platform::DeviceProfile profile;
    profile.androidId = "a1b2c3d4e5f60718";
    profile.oaid = "oaid-0123456789";
    profile.imei = "861234567890123";
    profile.language = "zh_CN";
    profile.country = "CN";
    profile.userAgent = "Mozilla/5.0 (Linux; Android 12)";
    profile.longitudeAndLatitude = "116.397128,39.916527";
    profile.osVersion = "Android 13";
    profile.screenDensity = 3.0f;
    profile.metaData = {{"VKChannelID", "vk_google"}};
    return profile;
}


class JavaBridgeSandbox {
public:
    enum class Classes { Desktop, None };

    explicit JavaBridgeSandbox(platform::DeviceProfile profile = {}, Classes classes = Classes::Desktop)
    {
        engine::DataFolder::SetOverride(folder.Path());
        platform::java::JavaRegistry::Reset();
        platform::DeviceProfile::SetCurrent(std::move(profile));
        if (classes == Classes::Desktop) platform::java::desktop::RegisterDesktopJavaClasses();
    }
    JavaBridgeSandbox(const JavaBridgeSandbox&) = delete;
    JavaBridgeSandbox& operator=(const JavaBridgeSandbox&) = delete;
    ~JavaBridgeSandbox()
    {
        platform::java::JavaRegistry::Reset();
        platform::DeviceProfile::Reset();
        engine::DataFolder::Reset();
    }

    // Every line of the call journal so far (after the Java thread has run what it was given).
    std::vector<engine::Json> Journal() const
    {
        platform::java::JavaRegistry::WaitForJavaThread();
        return platform::JsonLinesJournal::Read(platform::java::JavaRegistry::JournalPath());
    }

    const TempFolder& Folder() const { return folder; }

private:
    TempFolder folder;
};

} // namespace testing_support
