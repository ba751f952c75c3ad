/*
 * Exposes one shared plug-in object as a table of static Java methods and journals what they
 * receive. Definition builds the table; its lambdas check or forward the arguments to Init, Track
 * and UserSet. Those three share a flag under one mutex, and the flag decides only the "outcome"
 * text: a call before init is still written, as "not initialised".
 */
#include "platform/analytics/ThinkingDataPlugin.h"

#include "platform/PersonalData.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaMethod.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"

#include <memory>

namespace platform::analytics {

namespace {

// The properties as the journal keeps them: the JSON object with personal members masked, or,
// for text that is not an object, only its length.
engine::Json JournaledProperties(std::string_view text)
{
    // With exceptions switched off, malformed text comes back as a discarded value instead of
    // throwing into the caller.
    engine::Json parsed = engine::Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // Valid JSON of another kind lands here too: "[1,2]" gives notAnObject true and length 5.
        return engine::Json{{"notAnObject", true}, {"length", text.size()}};
    }
    for (auto& [key, value] : parsed.items()) {
        if (!IsPersonalKey(key)) continue;
        // Masking works on text, so a number such as 42 is dumped to "42" first and the member
        // becomes a string.
        value = MaskPersonal(value.is_string() ? value.get<std::string>() : value.dump());
    }
    return parsed;
}

} // namespace

ThinkingDataPlugin::ThinkingDataPlugin() : journal(JournalFileName) {}

java::JavaClassDef ThinkingDataPlugin::Definition()
{
    using java::JavaMethodOf;
    using java::JavaObject;
    // Each lambda holds a copy of this pointer, so the plug-in lives as long as the class
    // definition or a copy of its methods.
    const auto plugin = std::make_shared<ThinkingDataPlugin>();
    // Methods listed as personal have their string arguments masked in the bridge's own journal,
    // apart from the masking done here.
    java::JavaClassDef definition{.name = ClassName, .personal = {"init", "track", "userSet"}};
    definition.staticMethods["init"] = JavaMethodOf([plugin](const JavaObject& activity, const std::string& appId,
                                                             const std::string& serverUrl, const std::string& distinctId) {
        // Thrown before Init runs, so the flag stays as it was and this plug-in's journal gets no
        // line.
        if (activity.IsNull()) throw java::JavaException("java.lang.NullPointerException: the context is null");
        plugin->Init(appId, serverUrl, distinctId);
    });
    definition.staticMethods["track"] = JavaMethodOf([plugin](const std::string& eventName, const std::string& properties) {
        plugin->Track(eventName, properties);
    });
    definition.staticMethods["userSet"] = JavaMethodOf([plugin](const std::string& properties) {
        plugin->UserSet(properties);
    });
    return definition;
}

void ThinkingDataPlugin::Init(std::string_view appId, std::string_view serverUrl, std::string_view distinctId)
{
    std::lock_guard lock(mutex);
    // The flag is read before it is set below: the first call records "initialised", a later one
    // "already initialised".
    journal.Write("init", {{"appId", MaskPersonal(appId)},
                           {"serverUrl", std::string(serverUrl)},
                           {"distinctId", MaskPersonal(distinctId)},
                           {"outcome", isInitialised ? "already initialised" : "initialised"}});
    isInitialised = true;
}

void ThinkingDataPlugin::Track(std::string_view eventName, std::string_view properties)
{
    std::lock_guard lock(mutex);
    journal.Write("track", {{"eventName", std::string(eventName)},
                            {"properties", JournaledProperties(properties)},
                            {"outcome", isInitialised ? "sent" : "not initialised"}});
}

void ThinkingDataPlugin::UserSet(std::string_view properties)
{
    std::lock_guard lock(mutex);
    journal.Write("userSet", {{"properties", JournaledProperties(properties)},
                              {"outcome", isInitialised ? "sent" : "not initialised"}});
}

} // namespace platform::analytics
