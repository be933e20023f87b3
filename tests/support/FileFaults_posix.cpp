/*
 * Makes file operations fail for real on Linux, even when the tests run as root, by dropping
 * capabilities, changing owners or lowering the file size limit. The two classes save the old
 * state when built and restore it when destroyed, so nested objects must end in reverse order.
 * Capabilities belong to a thread, so a FilePermissionsEnforced must end in the thread that made
 * it.
 */
#include "FileFaults.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace nuvask::testing {

namespace {

// Version 3 capability sets span two 32-bit words, and this is the place within a word: capability
// 33 gives 1 << 1 in the second.
constexpr std::uint32_t bit(int capability)
{
    return std::uint32_t{1} << (capability % 32);
}

// CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH and CAP_FOWNER all lie in the first word.
constexpr std::uint32_t kOverrides = bit(CAP_DAC_OVERRIDE) | bit(CAP_DAC_READ_SEARCH) | bit(CAP_FOWNER);

// The kernel fills two structures for version 3, hence the array of two; pid 0 in the header means
// the calling thread.
bool getCaps(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCaps(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

FilePermissionsEnforced::FilePermissionsEnforced()
{
    __user_cap_data_struct data[2]{};
    if (!getCaps(data))
        return;
    m_oldEffective[0] = data[0].effective;
    m_oldEffective[1] = data[1].effective;
    // Nothing to drop, as for an ordinary user or inside another such object; m_changed stays
    // false, so the destructor leaves the set alone.
    if ((data[0].effective & kOverrides) == 0) {
        m_ok = true;
        return;
    }
    data[0].effective &= ~kOverrides;
    m_changed = m_ok = setCaps(data);
}

FilePermissionsEnforced::~FilePermissionsEnforced()
{
    if (!m_changed)
        return;
    __user_cap_data_struct data[2]{};
    // Read afresh because capset replaces the permitted and inheritable sets too, and those must
    // go back as they are.
    if (!getCaps(data))
        return;
    data[0].effective = m_oldEffective[0];
    data[1].effective = m_oldEffective[1];
    setCaps(data);
}

bool HandToAnotherUserInStickyFolder(const QString &folder, const QString &file)
{
    constexpr uid_t kOther = 65533;
    if (::geteuid() != 0)
        return false;
    const QByteArray f = QFile::encodeName(folder), t = QFile::encodeName(file);
    // The chmod calls come after the files have changed owner and so need CAP_FOWNER: call this
    // before the overrides are dropped. A failure part way leaves the earlier steps done.
    return ::chown(f.constData(), kOther, kOther) == 0 && ::chown(t.constData(), kOther, kOther) == 0
           && ::chmod(f.constData(), 01777) == 0 && ::chmod(t.constData(), 0666) == 0;
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_oldLimit = limit.rlim_cur;
    // By default SIGXFSZ ends the process, so it is ignored before the limit drops.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes; the hard one stays, which lets the destructor raise it again.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_oldLimit);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_oldHandler);
}

QString CauseText(SystemError error)
{
    switch (error) {
    case SystemError::AccessDenied:
    case SystemError::ReadOnlyFile:
        return qt_error_string(EACCES);
    case SystemError::IsAFolder:
        return qt_error_string(EISDIR);
    case SystemError::NoSuchFile:
    case SystemError::NoSuchFolder:
        return qt_error_string(ENOENT);
    case SystemError::NotPermitted:
        return qt_error_string(EPERM);
    case SystemError::FileTooLarge:
        break;
    }
    return qt_error_string(EFBIG);
}

const char *WhyNoReadOnlyFolder()
{
    return nullptr;
}

const char *WhyNoUnreadableFile()
{
    return nullptr;
}

const char *WhyNoFileSizeLimit()
{
    return nullptr;
}

// False also when path already exists. With no writer, a plain blocking open for reading waits.
bool MakeNamedPipe(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace nuvask::testing
