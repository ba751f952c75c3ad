/*
 * Reads the arguments as pairs of a name and a value, filling a settings object that starts with
 * its defaults. The first problem ends the parse with a message, and the check for the required
 * folder comes after the last pair.
 */
#include "services/ServicesOptions.h"

#include <charconv>

namespace services {

namespace {

// The whole text must be a number: "80a" stops before the end and "+80" is not accepted by
// from_chars. "70000" does parse but fails the range check, and a number too large for an int is
// reported as a failure.
std::optional<int> ParsePort(std::string_view text)
{
    int value = -1;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc{} || end != text.data() + text.size() || value < 0 || value > 65535) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<ServicesSettings> ParseServicesOptions(std::span<const std::string_view> args, std::string& error)
{
    ServicesSettings settings;
    bool hasData = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view name = args[i];
        // The name is checked before its value, so a misspelt last argument is reported as
        // unknown, not as lacking a value.
        if (name != "--port" && name != "--data" && name != "--bind") {
            error = "unknown argument " + std::string(name);
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = std::string(name) + " needs a value";
            return std::nullopt;
        }
        // Steps past the value so that the loop continues at the next name. A repeated option
        // overwrites the earlier one.
        const std::string_view value = args[++i];
        if (name == "--port") {
            const std::optional<int> port = ParsePort(value);
            if (!port) {
                error = "--port needs a number from 0 to 65535";
                return std::nullopt;
            }
            settings.port = *port;
        } else if (name == "--data") {
            settings.dataFolder = std::string(value);
            hasData = true;
        } else {
            settings.bindAddress = std::string(value);
        }
    }
    if (!hasData) {
        error = "--data is required";
        return std::nullopt;
    }
    return settings;
}

} // namespace services
