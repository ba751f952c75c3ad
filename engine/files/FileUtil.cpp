#include "engine/files/FileUtil.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

std::string ErrorText(int error)
{
    return std::generic_category().message(error);
}

// Owns a POSIX file descriptor; Close() reports the error that close(2) may return.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd >= 0) ::close(fd);
    }

    int Get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }

    // Returns 0 or the errno of a failed close. Closed either way.
    int Close()
    {
        const int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

// Returns 0 or the errno of the failed write.
int WriteAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

} // namespace

std::optional<std::string> FileUtil::ReadFile(const std::filesystem::path& file)
{
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        const int error = errno;
        if (error != ENOENT) LogError("cannot read '", file.string(), "': ", ErrorText(error));
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) == 0 && S_ISDIR(status.st_mode)) {
        LogError("cannot read '", file.string(), "': it is a folder");
        return std::nullopt;
    }
    std::string content;
    if (S_ISREG(status.st_mode) && status.st_size > 0) content.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            LogError("cannot read '", file.string(), "': ", ErrorText(errno));
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

bool FileUtil::WriteFileAtomic(const std::filesystem::path& file, std::string_view content)
{
    if (!file.has_filename()) {
        LogError("cannot write '", file.string(), "': the path names no file");
        return false;
    }
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        LogError("cannot write '", file.string(), "': cannot create its folder: ", folderError.message());
        return false;
    }

    // Same folder, so the rename never crosses file systems; the random part keeps two writers
    // (or a stale file left by a crash) from sharing a temporary file.
    std::string temporaryName = file.filename().string();
    temporaryName.insert(0, 1, '.');
    temporaryName.append(".tmp-XXXXXX");
    std::string temporary = (folder / temporaryName).string();
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.IsOpen()) {
        LogError("cannot write '", file.string(), "': cannot create a temporary file: ", ErrorText(errno));
        return false;
    }

    const auto fail = [&](std::string_view step, int error) {
        LogError("cannot write '", file.string(), "': ", step, ": ", ErrorText(error));
        ::unlink(temporary.c_str());
        return false;
    };

    // A replaced file keeps its permissions; a new one stays private to the user.
    struct stat existing {};
    if (::stat(file.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        if (::fchmod(fd.Get(), existing.st_mode & 07777) != 0) return fail("cannot copy permissions", errno);
    }
    if (const int error = WriteAll(fd.Get(), content); error != 0) return fail("write failed", error);
    if (::fsync(fd.Get()) != 0) return fail("flush to disk failed", errno);
    if (const int error = fd.Close(); error != 0) return fail("close failed", error);
    if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("rename failed", errno);
    // The new content is in place now; the folder flush makes the rename itself survive a power loss.
    return SyncFolder(folder);
}

bool FileUtil::SyncFolder(const std::filesystem::path& folder)
{
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        LogError("cannot flush folder '", folder.string(), "': ", ErrorText(errno));
        return false;
    }
    // Some file systems cannot flush a folder at all (EINVAL); there is nothing more to do there.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) {
        LogError("cannot flush folder '", folder.string(), "': ", ErrorText(errno));
        return false;
    }
    return true;
}

} // namespace engine
