#pragma once
// Level texts for fuzzing the level parser: random texts drawn mostly from the format's own
// alphabet and keywords, and mutations of a valid level (cut, inserted, repeated and swapped
// pieces). Draws from engine::Random, so a seed gives the same cases. Header-only, so the
// fuzz benchmark uses the same cases as the test.

#include "engine/core/Random.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace testing_support {

class LevelFuzzCases {
public:
    explicit LevelFuzzCases(std::string validLevel) : base(std::move(validLevel)) {}

    // Every fourth case is random text, the others mutate the valid level.
    std::string Next()
    {
        ++count;
        if (count % 4 == 0) return RandomText();
        std::string text = base;
        const int mutations = engine::Random::Range(1, 5);
        for (int i = 0; i < mutations; ++i) Mutate(text);
        return text;
    }

private:
    static constexpr std::array<std::string_view, 24> Tokens{
        "MODE ", "SIZE ", "LIMIT ", "COLOR LIMIT ", "STARS ", "POWERUPS ", "/", " ", "  ", "\n", "\r\n", "\r",
        "\t", "-", "0", "2", "7", "11", "70", "999", "2147483647", "2147483648", "-2147483649", std::string_view("\0", 1)};

    static std::string_view Token() { return Tokens[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Tokens.size())))]; }

    static std::size_t Position(const std::string& text)
    {
        return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(text.size()) + 1));
    }

    static std::string RandomText()
    {
        std::string text;
        const int pieces = engine::Random::Range(0, 120);
        for (int i = 0; i < pieces; ++i) {
            if (engine::Random::Range(0, 5) == 0) {
                text += static_cast<char>(engine::Random::Range(0, 256));
            } else {
                text += Token();
            }
        }
        return text;
    }

    static void Mutate(std::string& text)
    {
        const std::size_t at = Position(text);
        switch (engine::Random::Range(0, 6)) {
        case 0: text.erase(at, static_cast<std::size_t>(engine::Random::Range(1, 40))); break;
        case 1: text.insert(at, Token()); break;
        case 2:
            if (at < text.size()) text[at] = static_cast<char>(engine::Random::Range(0, 256));
            break;
        case 3: {  // repeat a line many times: grids that run past the map
            const std::size_t start = text.rfind('\n', at);
            const std::size_t from = start == std::string::npos ? 0 : start + 1;
            const std::string line = text.substr(from, text.find('\n', from) - from) + "\n";
            const int copies = engine::Random::Range(1, 90);
            for (int i = 0; i < copies; ++i) text.insert(from, line);
            break;
        }
        case 4: text.resize(at); break;
        default: {  // swap two pieces of the text
            const std::size_t other = Position(text);
            if (at < text.size() && other < text.size()) std::swap(text[at], text[other]);
            break;
        }
        }
        if (text.empty()) text = Token();
    }

    std::string base;
    int count = 0;
};

} // namespace testing_support
