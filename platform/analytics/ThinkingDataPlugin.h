#pragma once
// The desktop's "cn.vesk.plugin.ThinkingDataPlugin", the maker's Java plug-in over the
// ThinkingData SDK: static init(activity, appId, serverUrl, distinctId), track(eventName,
// propertiesJson) and userSet(propertiesJson). Every call goes to "thinkingdata.jsonl" in the
// data folder, properties as JSON with personal members masked. Any thread.

#include "platform/analytics/SdkJournal.h"

#include "platform/java/JavaRegistry.h"

#include <mutex>
#include <string>
#include <string_view>

namespace platform::analytics {

class ThinkingDataPlugin {
public:
    static constexpr const char* ClassName = "cn.vesk.plugin.ThinkingDataPlugin";
    static constexpr const char* JournalFileName = "thinkingdata.jsonl";

    ThinkingDataPlugin();
    ThinkingDataPlugin(const ThinkingDataPlugin&) = delete;
    ThinkingDataPlugin& operator=(const ThinkingDataPlugin&) = delete;

    // The Java class over one plug-in object (chosen journal file included). A null activity
    // throws java.lang.NullPointerException, as the SDK would fail without a context.
    [[nodiscard]] static java::JavaClassDef Definition();

private:
    void Init(std::string_view appId, std::string_view serverUrl, std::string_view distinctId);
    void Track(std::string_view eventName, std::string_view properties);
    void UserSet(std::string_view properties);

    SdkJournal journal;
    std::mutex mutex;
    bool isInitialised = false;
};

} // namespace platform::analytics
