#pragma once
// What one desktop SDK stand-in was asked and what it answered: a JSON-lines file of its own in
// the data folder, one line per call or callback with the time, the call's name and the
// calling thread. Personal values are masked by the SDK before they get here. Any thread; the
// file is chosen at construction (main thread).

#include "platform/journal/JsonLinesJournal.h"

#include "engine/json/Json.h"

#include <filesystem>
#include <string_view>

namespace platform::analytics {

class SdkJournal {
public:
    // <data folder>/<fileName>.
    explicit SdkJournal(std::string_view fileName);

    const std::filesystem::path& Path() const { return journal.Path(); }

    // Appends {"time": Unix ms, "call": call, "thread": ..., then the members of fields}. The
    // thread is the SDK callback thread's name, "java" on the Java thread, else "main".
    void Write(std::string_view call, const engine::Json& fields = engine::Json::object());

private:
    JsonLinesJournal journal;
};

} // namespace platform::analytics
