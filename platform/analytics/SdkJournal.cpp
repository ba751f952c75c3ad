/*
 * Builds one JSON line per SDK call, stamped with time, call name and calling thread, and appends
 * it to a file in the data folder.
 */
#include "platform/analytics/SdkJournal.h"

#include "platform/analytics/SdkCallbackThread.h"

#include "platform/java/JavaRegistry.h"

#include "engine/files/DataFolder.h"

#include <chrono>
#include <string>

namespace platform::analytics {

namespace {

std::string CallingThread()
{
    const std::string& sdkThread = SdkCallbackThread::CurrentName();
    // The SDK thread's own name comes first; any other thread that is not a Java one is written as
    // "main".
    if (!sdkThread.empty()) return sdkThread;
    return java::JavaRegistry::IsJavaThread() ? "java" : "main";
}

} // namespace

SdkJournal::SdkJournal(std::string_view fileName) : journal(engine::DataFolder::Path() / fileName) {}

void SdkJournal::Write(std::string_view call, const engine::Json& fields)
{
    engine::Json line = engine::Json::object();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    line["call"] = std::string(call);
    line["thread"] = CallingThread();
    if (fields.is_object()) {
        // Copied last, so a caller's field named "time", "call" or "thread" replaces the stamp.
        for (const auto& [key, value] : fields.items()) line[key] = value;
    }
    // A journal that cannot be written has said so once; the SDK call goes on regardless.
    static_cast<void>(journal.Append(line));
}

} // namespace platform::analytics
