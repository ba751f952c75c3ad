// levelcheck: checks the level files (every file of a level folder, or single files) and, with
// --generate, writes the generated levels. Prints "file:line: problem" lines; exits 1 when there
// are problems, 2 on a usage error.

#include "tools/levelcheck/LevelChecker.h"
#include "tools/levelcheck/LevelGenerator.h"

#include "game/core/ItemTable.h"

#include "engine/resources/Resources.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Usage =
    "usage: levelcheck [FOLDER_OR_FILE...]          check level files (default: the resources' Levels folder)\n"
    "       levelcheck --generate FROM TO [--seed S] [--out FOLDER]\n"
    "                                               write the generated levels FROM..TO\n";

// The whole text must be the number: "21x" stops early, and empty text, a leading space or plus
// sign, or a value too large for T also gives nullopt.
template <class T>
std::optional<T> Number(std::string_view text)
{
    T value{};
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return value;
}

int UsageError(std::string_view problem)
{
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(stderr, "levelcheck: %.*s\n%s", static_cast<int>(problem.size()), problem.data(), Usage);
    return 2;
}

int Generate(const ItemTable& items, const std::vector<std::string_view>& args)
{
    // args[0] is the --generate option itself, so FROM and TO are args[1] and args[2].
    if (args.size() < 3) return UsageError("--generate needs FROM and TO");
    const std::optional<int> from = Number<int>(args[1]);
    const std::optional<int> to = Number<int>(args[2]);
    // The lower bound keeps the generator from writing over the hand-made levels.
    if (!from || !to || *from < LevelGenerator::FirstLevel || *to < *from) {
        return UsageError("FROM and TO are level numbers, FROM at least 21 and not above TO");
    }
    std::uint64_t seed = LevelGenerator::DefaultSeed;
    std::filesystem::path folder = engine::Resources::Root() / "Levels";
    for (std::size_t i = 3; i < args.size(); ++i) {
        // The value is consumed by ++i. An option that comes last without its value falls through
        // to the unknown argument error; a repeated option overrides the earlier one.
        if (args[i] == "--seed" && i + 1 < args.size()) {
            const std::optional<std::uint64_t> given = Number<std::uint64_t>(args[++i]);
            if (!given) return UsageError("--seed needs a whole number");
            seed = *given;
        } else if (args[i] == "--out" && i + 1 < args.size()) {
            folder = std::filesystem::path(args[++i]);
        } else {
            return UsageError("unknown argument");
        }
    }
    const LevelGenerator generator(items);
    // Nothing is printed here, since the constructor and WriteLevels log their own failures.
    if (!generator.Valid() || !generator.WriteLevels(*from, *to, seed, folder)) return 1;
    std::printf("levelcheck: wrote levels %d to %d into %s (seed %llu)\n", *from, *to, folder.string().c_str(),
                static_cast<unsigned long long>(seed));
    return 0;
}

int Check(const ItemTable& items, std::vector<std::string_view> paths)
{
    // paths holds only views, so this string must be a named local that outlives the loop below.
    const std::string defaultFolder = (engine::Resources::Root() / "Levels").string();
    if (paths.empty()) paths.push_back(defaultFolder);
    const LevelChecker checker(items);
    std::size_t problems = 0;
    for (const std::string_view path : paths) {
        const std::filesystem::path target(path);
        std::error_code error;
        const std::vector<std::string> found =
            std::filesystem::is_directory(target, error) ? checker.CheckFolder(target) : checker.CheckFile(target);
        for (const std::string& message : found) std::printf("%s\n", message.c_str());
        problems += found.size();
    }
    if (problems > 0) {
        std::printf("levelcheck: %zu problems\n", problems);
        return 1;
    }
    std::printf("levelcheck: no problems\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The views point into argv, which lasts as long as the program runs.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const std::optional<ItemTable> items = ItemTable::Load();
    if (!items) return 1;
    // Recognised only as the first argument; anywhere later, the loop below rejects it as an
    // unknown option.
    if (!args.empty() && args[0] == "--generate") return Generate(*items, args);
    for (const std::string_view arg : args) {
        if (arg.starts_with("--")) return UsageError("unknown option");
    }
    return Check(*items, args);
}
