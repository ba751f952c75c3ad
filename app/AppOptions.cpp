/*
 * Reads the arguments from left to right into a copy of the defaults and gives up at the first one
 * it cannot accept. Options that take a value consume the next argument through a shared lambda.
 * Rules that span several options are checked after the loop, so their order on the command line
 * does not matter. A repeated option keeps its last value.
 */
#include "app/AppOptions.h"

#include <charconv>

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Advancing i here makes the loop skip the value. Whatever follows is taken, even another
        // option: "--data-dir --headless" names a folder called "--headless".
        auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--frames") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            int frames = 0;
            const auto [end, code] = std::from_chars(text->data(), text->data() + text->size(), frames);
            // from_chars stops at the first character it cannot use, so the end check rejects
            // "12x", which would otherwise pass as 12. The code check catches empty text, words
            // and numbers too big for int; 0 and negatives fail the last test.
            if (code != std::errc() || end != text->data() + text->size() || frames < 1) {
                error = "--frames needs a positive whole number, not \"" + *text + "\"";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (argument == "--level") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            int level = 0;
            const auto [end, code] = std::from_chars(text->data(), text->data() + text->size(), level);
            if (code != std::errc() || end != text->data() + text->size() || level < 1) {
                error = "--level needs a level number (1 or more), not \"" + *text + "\"";
                return std::nullopt;
            }
            options.level = level;
        } else if (argument == "--screenshot") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            options.screenshot = *text;
        } else if (argument == "--data-dir") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            options.dataDir = *text;
        } else if (argument == "--help" || argument == "-h") {
            // Parsing goes on after this, so a later bad argument still gives an error instead of
            // help.
            options.help = true;
        } else {
            error = "unknown argument \"" + argument + "\"";
            return std::nullopt;
        }
    }
    if (!options.screenshot.empty() && !options.headless) {
        error = "--screenshot is for headless runs (add --headless)";
        return std::nullopt;
    }
    return options;
}

const char* AppOptions::Usage()
{
    return "usage: bubbles [--data-dir DIR] [--level N] [--headless [--frames N] [--screenshot FILE.png]]\n"
           "  --data-dir DIR     keep preferences, the device profile and logs in DIR\n"
           "  --level N          open level N directly (the map when it cannot be played)\n"
           "  --headless         run without a window, with a fixed frame time\n"
           "  --frames N         frames of a headless run (default 60)\n"
           "  --screenshot FILE  after a headless run, write the last frame as a PNG\n";
}
