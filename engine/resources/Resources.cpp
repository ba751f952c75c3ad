/*
 * Finds resource files by relative name under a root folder and reads them as text. LoadText
 * relies on Locate, which checks the name before joining it to Root. The root is worked out again
 * on each lookup, so a change through SetRoot applies from the next one.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtil.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace {
// Empty means no override, so setting an empty path restores the usual search.
std::filesystem::path overrideRoot;

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    // On failure the empty result makes Root fall back to a "resources" folder relative to the
    // working directory.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

// Only plain relative paths of names: no root, no "..", no backslashes or NULs.
bool IsSafe(std::string_view path)
{
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Checks whole components: "a/../b" is refused, "a..b" passes.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == ".." || part == ".") return false;
        start = end + 1;
    }
    return true;
}
} // namespace

std::filesystem::path Resources::Root()
{
    if (!overrideRoot.empty()) return overrideRoot;
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("BUBBLES_RESOURCE_DIR"); dir && *dir) return dir;
    std::error_code error;
#ifdef BUBBLES_RESOURCE_DIR
    if (std::filesystem::is_directory(BUBBLES_RESOURCE_DIR, error)) return BUBBLES_RESOURCE_DIR;
#endif
    return ExecutableFolder() / "resources";
}

void Resources::SetRoot(const std::filesystem::path& folder) { overrideRoot = folder; }

std::optional<std::filesystem::path> Resources::Locate(std::string_view path)
{
    if (!IsSafe(path)) {
        LogWarning("refused the resource path \"", path, "\"");
        return std::nullopt;
    }
    const std::filesystem::path base = Root() / std::filesystem::path(path);
    // The first match wins, the exact name before the extensions, so "level" prefers level.json to
    // level.txt. The extension is appended, not substituted: "a.b" becomes "a.b.json".
    for (const char* extension : {"", ".json", ".txt", ".bytes"}) {
        std::filesystem::path candidate = base;
        candidate += extension;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    const std::optional<std::filesystem::path> file = Locate(path);
    if (!file) return std::nullopt;
    return FileUtil::ReadFile(*file);
}

} // namespace engine
