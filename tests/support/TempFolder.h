#pragma once
// A fresh, empty folder for one test under the system's temporary folder, removed with all its
// contents when the object goes. Unique per process and object, so parallel tests never meet.

#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <unistd.h>

namespace support {

class TempFolder {
public:
    TempFolder()
    {
        std::random_device random;
        for (;;) {
            path = std::filesystem::temp_directory_path() /
                   ("bubbles-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(path, error)) return;
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

private:
    std::filesystem::path path;
};

} // namespace support
