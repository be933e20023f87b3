// FileWriter on POSIX systems: open, write, fsync and rename.
#include "FileSystem.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>

#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nuvask::files::os {

namespace {

std::string Cause(int error)
{
    return std::strerror(error);
}

Result Failed(int error)
{
    return Result::failure(Cause(error));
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
// Every signal whose default action ends the process without a core and that a user, a shell
// or a closed pipe may send while a save runs.
constexpr int kGuardedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};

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
    FdInput(int fd, std::uint64_t size) : m_fd(fd), m_size(size) {}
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
    std::uint64_t size() const override { return m_size; }

private:
    int m_fd;
    std::uint64_t m_size;
    std::string m_failure;
};

constexpr int kRandomLetters = 6;

// The temporary's path without its random end.
std::string TemporaryStem(const std::filesystem::path &target)
{
    return FittedStem(target, 1 + kRandomLetters).native();
}

// A new file beside target that only this call made: O_EXCL under a random name, with the
// permissions a new file gets here (the umask applies).
class Temporary
{
public:
    explicit Temporary(const std::filesystem::path &target) : m_target(target) {}
    ~Temporary() { discard(); }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;

    // Fails with the cause when no temporary file could be made.
    Result create()
    {
        static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device random;
        std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
        const std::string stem = TemporaryStem(m_target);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = stem + ".";
            for (int i = 0; i < kRandomLetters; ++i)
                name += kLetters[pick(random)];
            const SignalsBlocked blocked;
            m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0) {
                m_name = name;
                if (m_name.size() < sizeof g_temporary) {
                    std::memcpy(g_temporary, m_name.c_str(), m_name.size() + 1);
                    g_haveTemporary = 1;
                }
                return Result::success();
            }
            if (errno != EEXIST)
                return Failed(errno);
        }
        return Failed(EEXIST);
    }

    int fd() const { return m_fd; }

    // Flushed to the disk, closed and renamed over the target.
    Result commit(const struct stat *existing)
    {
        if (existing && ::fchmod(m_fd, existing->st_mode & 07777) != 0)
            return Failed(errno);
        // Some file systems cannot sync; their data is then as safe as they make it.
        if (::fsync(m_fd) != 0 && errno != EINVAL)
            return Failed(errno);
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            return Failed(errno);
        const SignalsBlocked blocked;
        if (::rename(m_name.c_str(), m_target.c_str()) != 0)
            return Failed(errno);
        g_haveTemporary = 0;
        m_name.clear();
        syncFolder();
        return Result::success();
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

Result Refusal(const std::filesystem::path &target)
{
    struct stat st;
    if (::stat(target.c_str(), &st) != 0)
        return errno == ENOENT ? Result::success() : Failed(errno);
    if (std::string why = KindRefusal(st.st_mode); !why.empty())
        return Result::failure(why);
    // A file that nobody may write is read-only for root too, as the read-only mark is on
    // other systems; the rename would replace it without asking.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return Failed(EACCES);
    // O_NONBLOCK: a file that turned into a pipe since the stat must not keep us waiting.
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Failed(errno);
    ::close(fd);
    return Result::success();
}

Result Replace(const std::filesystem::path &target, const std::function<bool(Output &)> &write, const std::filesystem::path *permissionsOf)
{
    struct stat st;
    const bool exists = ::stat((permissionsOf ? *permissionsOf : target).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    Temporary temporary(target);
    if (Result made = temporary.create(); !made)
        return made;
    FdOutput out(temporary.fd());
    if (!write(out))
        return out.error() != 0 ? Failed(out.error()) : Result::failure("Not every byte could be written");
    return temporary.commit(exists ? &st : nullptr);
}

std::filesystem::path FittedStem(const std::filesystem::path &target, std::size_t endLength)
{
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    std::string name = target.filename().native();
    const std::size_t room = static_cast<std::size_t>(limit) - endLength;
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    // In place of the old name: the folder keeps its own separators.
    std::filesystem::path fitted = target;
    fitted.replace_filename(name);
    return fitted;
}

bool IsRegularFile(const std::filesystem::path &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SameFile(const std::filesystem::path &a, const std::filesystem::path &b)
{
    struct stat first, second;
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

Expected<std::unique_ptr<Input>> OpenInput(const std::filesystem::path &path)
{
    // The kind is checked before the open, which a device may act on; the open itself does not
    // wait (O_NONBLOCK: a pipe that nobody writes to would keep it waiting for ever), and its
    // kind is checked again in case the name changed hands in between.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return Failed(errno);
    if (std::string why = KindRefusal(st.st_mode); !why.empty())
        return Result::failure(why);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Failed(errno);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        ::close(fd);
        return S_ISREG(st.st_mode) ? Failed(error) : Result::failure(KindRefusal(st.st_mode));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::unique_ptr<Input>(std::make_unique<FdInput>(fd, static_cast<std::uint64_t>(st.st_size)));
}

void GuardTemporaryFiles()
{
    // Past the file-size limit a write then fails with EFBIG, and the failure is cleaned up.
    ::signal(SIGXFSZ, SIG_IGN);
    for (int s : kGuardedSignals) {
        struct sigaction old
        {};
        ::sigaction(s, nullptr, &old);
        // A signal the caller ignores (nohup, a background job) stays ignored.
        if (old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action
        {};
        action.sa_handler = OnGuardedSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(s, &action, nullptr);
    }
}

} // namespace nuvask::files::os
