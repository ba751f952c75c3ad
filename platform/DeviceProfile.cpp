/*
 * Holds one process-wide device profile, read from a JSON file on the first call to Current and
 * cached from then on. SetPath and Reset drop the cached profile so that the next Current loads
 * again, while SetCurrent puts a given profile in its place without touching the file. Load
 * answers every failure it detects with a default profile, so callers need no error path.
 */
#include "platform/DeviceProfile.h"

#include "engine/core/Log.h"
#include "engine/crypto/Guid.h"
#include "engine/crypto/Md5.h"
#include "engine/files/DataFolder.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonText.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

namespace platform {

namespace {

struct ProfileState {
    std::filesystem::path file;  // empty: the data folder's device.json
    std::optional<DeviceProfile> current;
};

// A function-local static is built on first use, so this state is ready even for code that runs
// during static initialisation.
ProfileState& State()
{
    static ProfileState state;
    return state;
}

std::optional<std::string> ReadText(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    // A read error part-way discards the text already collected, so a truncated file is not taken
    // for a whole one.
    if (stream.bad()) return std::nullopt;
    return std::move(text).str();
}

std::string Trimmed(const std::string& text)
{
    constexpr const char* space = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    // For "ab12\n" the first kept index is 0 and the last is 3, so the length is 3 - 0 + 1 = 4.
    // Text of nothing but white space has already returned empty.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

} // namespace

const DeviceProfile& DeviceProfile::Current()
{
    ProfileState& state = State();
    // Defaults from a failed load are cached too, so a file that appears later goes unnoticed
    // until SetPath or Reset. The returned reference points into this state and must not be kept
    // across those calls.
    if (!state.current) state.current = Load(Path());
    return *state.current;
}

void DeviceProfile::SetPath(const std::filesystem::path& file)
{
    State().file = file;
    State().current.reset();
}

void DeviceProfile::SetCurrent(DeviceProfile profile)
{
    State().current = std::move(profile);
}

void DeviceProfile::Reset()
{
    State().file.clear();
    State().current.reset();
}

std::filesystem::path DeviceProfile::Path()
{
    const ProfileState& state = State();
    return state.file.empty() ? engine::DataFolder::Path() / "device.json" : state.file;
}

DeviceProfile DeviceProfile::Load(const std::filesystem::path& file)
{
    std::error_code error;
    // The error_code overload does not throw; a check that fails returns false and is handled like
    // a missing file.
    if (!std::filesystem::exists(file, error)) {
        engine::LogInfo("no device profile at ", file.string(), "; using the defaults");
        return {};
    }
    const std::optional<std::string> text = ReadText(file);
    if (!text) {
        engine::LogError("cannot read the device profile ", file.string(), "; using the defaults");
        return {};
    }
    const std::optional<engine::Json> json = engine::ParseJson(*text, file.string());
    if (!json) {
        engine::LogInfo("device profile: using the defaults");
        return {};
    }
    DeviceProfile profile;
    if (!engine::FromJson(*json, profile, "DeviceProfile")) {
        engine::LogInfo("device profile ", file.string(), " is not a JSON object; using the defaults");
        // Returns a new default object and not profile, which the failed conversion may have
        // partly filled.
        return {};
    }
    engine::LogInfo("device profile read from ", file.string());
    return profile;
}

std::string DeviceProfile::DefaultAndroidId(const std::filesystem::path& machineIdFile)
{
    if (const std::optional<std::string> text = ReadText(machineIdFile)) {
        const std::string machineId = Trimmed(*text);
        // Trimming comes before hashing, so a trailing newline does not change the id; the same
        // file content gives the same id each time.
        if (!machineId.empty()) return engine::Md5Hex(machineId);
    }
    // With the file unreadable or blank the id comes from a new GUID, so two calls give different
    // ids; a caller that needs a stable one must keep it.
    return engine::Md5Hex(engine::Guid::New().ToString());
}

} // namespace platform
