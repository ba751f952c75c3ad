#pragma once
// Where a store keeps its files: the one folder a path provider hands out. Implementations
// decide where that folder is; users only combine their own names with it.

#include <filesystem>

namespace VeskGames {

class DataPath {
public:
    virtual ~DataPath() = default;
    virtual std::filesystem::path Path() const = 0;

protected:
    DataPath() = default;
    DataPath(const DataPath&) = default;
    DataPath& operator=(const DataPath&) = default;
};

} // namespace VeskGames
