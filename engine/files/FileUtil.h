#pragma once
// Whole-file reads and crash-safe whole-file writes. Static and stateless: safe from any thread,
// though two writers racing on one path leave whichever rename came last.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileUtil {
public:
    // The file's bytes, unchanged (binary-safe). A missing file is an ordinary answer: nullopt
    // without a log line. Any other failure (a directory, no permission, a read error) logs.
    [[nodiscard]] static std::optional<std::string> ReadFile(const std::filesystem::path& file);

    // Replaces the file with `content` so that a crash or power loss at any moment leaves the old
    // content or the new, never a mix: the bytes go to a uniquely named temporary file in the same
    // folder, which is flushed to disk, renamed over the target, and the folder is flushed too.
    // Creates the folder if missing. On failure the temporary file is removed and the old file is
    // untouched.
    [[nodiscard]] static bool WriteFileAtomic(const std::filesystem::path& file, std::string_view content);

    // Flushes a folder's entries (creations, renames, removals) to disk.
    [[nodiscard]] static bool SyncFolder(const std::filesystem::path& folder);
};

} // namespace engine
