#pragma once
// The built-in resources: files under the resource folder, loaded by a relative path written
// with '/' and usually without extension ("Json/levels" finds "Json/levels.json"). A path
// that climbs out of the folder or is absolute is refused. Main thread.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // The folder: an override, else $BUBBLES_RESOURCE_DIR, else the one the build names,
    // else "resources" beside the executable.
    static std::filesystem::path Root();
    static void SetRoot(const std::filesystem::path& folder);  // empty: back to the default

    // The file of a resource path (tried as given, then with .json, .txt, .bytes), if any.
    [[nodiscard]] static std::optional<std::filesystem::path> Locate(std::string_view path);
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view path);
    static bool Exists(std::string_view path) { return Locate(path).has_value(); }
};

} // namespace engine
