/*
 * Makes a uniquely named folder with mkdtemp and deletes it recursively on destruction; if
 * creation fails, path stays empty and nothing is removed.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace testing_support {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "bubbles-test-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path = made;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

} // namespace testing_support
