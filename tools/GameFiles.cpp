#include "GameFiles.h"

#include <SaveImage.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nuvask::tool {

namespace {

std::string Failure(const std::string &path, int error)
{
    return path + ": " + std::strerror(error);
}

class FdSource final : public ByteSource
{
public:
    explicit FdSource(int fd) : m_fd(fd) {}
    std::size_t read(std::uint8_t *buffer, std::size_t size) override
    {
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, size);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR) {
                m_error = errno;
                return 0;
            }
        }
    }
    bool failed() const override { return m_error != 0; }
    int error() const { return m_error; }

private:
    int m_fd;
    int m_error = 0;
};

class FdSink final : public ByteSink
{
public:
    explicit FdSink(int fd) : m_fd(fd) {}
    bool write(const std::uint8_t *data, std::size_t size) override
    {
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                m_error = errno;
                return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    int error() const { return m_error; }

private:
    int m_fd;
    int m_error = 0;
};

// The mode a new file gets: the existing file's, or what the umask leaves of rw-rw-rw-.
mode_t ModeFor(const std::string &path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

namespace {

// Opens path as the editor's Open does and runs load over its bytes.
std::optional<std::string> ReadWith(const std::string &path, const std::function<LoadResult(ByteSource &)> &load)
{
    // Without O_NONBLOCK a pipe that nobody writes to would keep open() waiting forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Failure(path, errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return Failure(path, error);
    }
    // A device such as /dev/zero never ends: only files and pipes are read.
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? Failure(path, EISDIR) : path + ": not a file";
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FdSource source(fd);
    const LoadResult result = load(source);
    ::close(fd);
    switch (result) {
    case LoadResult::Ok:
        return std::nullopt;
    case LoadResult::UnexpectedEnd:
        return path + ": " + kUnexpectedFileFormat;
    case LoadResult::TooLarge:
        return path + ": " + kFileTooLarge;
    case LoadResult::ReadError:
        break;
    }
    return Failure(path, source.error());
}

} // namespace

std::optional<std::string> ReadGame(const std::string &path, SaveImage &image, SaveTail &tail)
{
    return ReadWith(path, [&](ByteSource &source) { return LoadGame(source, image, tail); });
}

std::optional<std::string> ReadImage(const std::string &path, SaveImage &image)
{
    return ReadWith(path, [&](ByteSource &source) { return LoadImage(source, image); });
}

std::optional<std::string> WriteGame(const std::string &path, SaveImage &image, const SaveTail &tail)
{
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return Failure(path, errno);

    FdSink sink(fd);
    int error = 0;
    if (!StoreGame(sink, image, tail))
        error = sink.error() != 0 ? sink.error() : EIO;
    if (error == 0 && ::fchmod(fd, ModeFor(path)) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Failure(path, error);
    }
    return std::nullopt;
}

} // namespace nuvask::tool
