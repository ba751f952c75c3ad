#pragma once
// An append-only file of JSON objects, one per line, where the desktop stand-ins of the phone's
// SDKs and bridges write what they were asked, so a person or a test can see it. Append is safe
// from any thread; each line goes to the end of the file in one write call (more only when the
// system takes part of it), so a crash can at worst cut the last line short, which Read skips.

#include "engine/json/Json.h"

#include <filesystem>
#include <mutex>
#include <vector>

namespace platform {

class JsonLinesJournal {
public:
    // The folder is created at the first append; the file is never truncated.
    explicit JsonLinesJournal(std::filesystem::path path);
    JsonLinesJournal(const JsonLinesJournal&) = delete;
    JsonLinesJournal& operator=(const JsonLinesJournal&) = delete;
    ~JsonLinesJournal();

    const std::filesystem::path& Path() const { return file; }

    // Appends the object as one compact line. False (and one error until an append works
    // again) when the file cannot be written.
    [[nodiscard]] bool Append(const engine::Json& object);

    // The objects of a journal file in order; lines that are not JSON objects are skipped.
    // Empty when the file does not exist.
    [[nodiscard]] static std::vector<engine::Json> Read(const std::filesystem::path& path);

private:
    bool Open();

    std::filesystem::path file;
    std::mutex mutex;
    int descriptor = -1;
    bool hasReportedFailure = false;
};

} // namespace platform
