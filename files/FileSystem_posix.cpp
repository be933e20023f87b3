// FileWriter on POSIX systems: open, write, fsync and rename.
#include "FileSystem.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nuvask::files::os {

namespace {

std::string Cause(int error)
{
    return std::strerror(error);
}

// The kinds of file that are never replaced, named for the user.
std::string KindRefusal(mode_t mode)
{
    if (S_ISDIR(mode))
        return Cause(EISDIR);
    if (S_ISFIFO(mode))
        return "Is a named pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "Is a device, not a regular file";
    if (S_ISSOCK(mode))
        return "Is a socket, not a regular file";
    return {};
}

// The temporary file under way, for the signal handler: a fixed buffer, since a handler may
// not allocate, and signals blocked while it changes.
char g_temporary[4096 + 16];
volatile sig_atomic_t g_haveTemporary = 0;
constexpr int kGuardedSignals[] = {SIGINT, SIGTERM, SIGHUP};

class SignalsBlocked
{
public:
    SignalsBlocked()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int s : kGuardedSignals)
            sigaddset(&set, s);
        pthread_sigmask(SIG_BLOCK, &set, &m_old);
    }
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &m_old, nullptr); }

private:
    sigset_t m_old;
};

void OnGuardedSignal(int signal)
{
    if (g_haveTemporary)
        ::unlink(g_temporary);
    // Then end as the signal would have ended the process.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

class FdOutput final : public Output
{
public:
    explicit FdOutput(int fd) : m_fd(fd) {}
    bool write(const void *data, std::size_t size) override
    {
        auto *bytes = static_cast<const char *>(data);
        while (size > 0) {
            const ssize_t n = ::write(m_fd, bytes, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_error = n < 0 ? errno : EIO;
                return false;
            }
            bytes += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    int error() const { return m_error; }

private:
    int m_fd;
    int m_error = 0;
};

class FdInput final : public Input
{
public:
    explicit FdInput(int fd) : m_fd(fd) {}
    ~FdInput() override { ::close(m_fd); }
    std::size_t read(void *buffer, std::size_t size) override
    {
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, size);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR) {
                m_failure = Cause(errno);
                return 0;
            }
        }
    }
    const std::string &failure() const override { return m_failure; }

private:
    int m_fd;
    std::string m_failure;
};

// A new file beside target that only this call made: O_EXCL under a random name, with the
// permissions a new file gets here (the umask applies).
class Temporary
{
public:
    explicit Temporary(const std::filesystem::path &target) : m_target(target) {}
    ~Temporary() { discard(); }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;

    // The cause when no temporary file could be made.
    std::string create()
    {
        static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device random;
        std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = m_target.native() + ".";
            for (int i = 0; i < 6; ++i)
                name += kLetters[pick(random)];
            const SignalsBlocked blocked;
            m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0) {
                m_name = name;
                if (m_name.size() < sizeof g_temporary) {
                    std::memcpy(g_temporary, m_name.c_str(), m_name.size() + 1);
                    g_haveTemporary = 1;
                }
                return {};
            }
            if (errno != EEXIST)
                return Cause(errno);
        }
        return Cause(EEXIST);
    }

    int fd() const { return m_fd; }

    // Flushed to the disk, closed and renamed over the target.
    std::string commit(const struct stat *existing)
    {
        if (existing && ::fchmod(m_fd, existing->st_mode & 07777) != 0)
            return Cause(errno);
        // Some file systems cannot sync; their data is then as safe as they make it.
        if (::fsync(m_fd) != 0 && errno != EINVAL)
            return Cause(errno);
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            return Cause(errno);
        const SignalsBlocked blocked;
        if (::rename(m_name.c_str(), m_target.c_str()) != 0)
            return Cause(errno);
        g_haveTemporary = 0;
        m_name.clear();
        syncFolder();
        return {};
    }

private:
    void discard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        if (m_name.empty())
            return;
        const SignalsBlocked blocked;
        ::unlink(m_name.c_str());
        g_haveTemporary = 0;
        m_name.clear();
    }

    // So that the rename itself survives a crash; a folder that cannot be synced is no failure.
    void syncFolder() const
    {
        const std::filesystem::path folder = m_target.parent_path().empty() ? "." : m_target.parent_path();
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }

    std::filesystem::path m_target;
    std::string m_name;
    int m_fd = -1;
};

} // namespace

std::string Refusal(const std::filesystem::path &target)
{
    struct stat st;
    if (::stat(target.c_str(), &st) != 0)
        return errno == ENOENT ? std::string() : Cause(errno);
    if (std::string why = KindRefusal(st.st_mode); !why.empty())
        return why;
    // A file that nobody may write is read-only for root too, as the read-only mark is on
    // other systems; the rename would replace it without asking.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return Cause(EACCES);
    // O_NONBLOCK: a file that turned into a pipe since the stat must not keep us waiting.
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Cause(errno);
    ::close(fd);
    return {};
}

std::string Replace(const std::filesystem::path &target, const std::function<bool(Output &)> &write,
                    const std::filesystem::path *permissionsOf)
{
    struct stat st;
    const bool exists = ::stat((permissionsOf ? *permissionsOf : target).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    Temporary temporary(target);
    if (std::string why = temporary.create(); !why.empty())
        return why;
    FdOutput out(temporary.fd());
    if (!write(out))
        return out.error() != 0 ? Cause(out.error()) : "Not every byte could be written";
    return temporary.commit(exists ? &st : nullptr);
}

bool IsRegularFile(const std::filesystem::path &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::unique_ptr<Input> OpenInput(const std::filesystem::path &path, std::string &cause)
{
    // Without O_NONBLOCK a pipe that nobody writes to would keep open() waiting forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        cause = Cause(errno);
        return nullptr;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        cause = Cause(errno);
        ::close(fd);
        return nullptr;
    }
    // A device such as /dev/zero never ends: only files and pipes are read.
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
        cause = S_ISDIR(st.st_mode) ? Cause(EISDIR) : "not a file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<FdInput>(fd);
}

void GuardTemporaryFiles()
{
    // Past the file-size limit a write then fails with EFBIG, and the failure is cleaned up.
    ::signal(SIGXFSZ, SIG_IGN);
    for (int s : kGuardedSignals) {
        struct sigaction old {};
        ::sigaction(s, nullptr, &old);
        // A signal the caller ignores (nohup, a background job) stays ignored.
        if (old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = OnGuardedSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(s, &action, nullptr);
    }
}

} // namespace nuvask::files::os
