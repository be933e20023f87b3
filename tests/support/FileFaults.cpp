#include "FileFaults.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <csignal>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace nuvask::testing {

namespace {

constexpr std::uint32_t bit(int capability)
{
    return std::uint32_t{1} << (capability % 32);
}

// CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH and CAP_FOWNER all lie in the first word.
constexpr std::uint32_t kOverrides = bit(CAP_DAC_OVERRIDE) | bit(CAP_DAC_READ_SEARCH) | bit(CAP_FOWNER);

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
    if (!getCaps(data))
        return;
    data[0].effective = m_oldEffective[0];
    data[1].effective = m_oldEffective[1];
    setCaps(data);
}

PathPermissions::PathPermissions(const QString &path, QFileDevice::Permissions permissions)
    : m_path(path)
    , m_old(QFile::permissions(path))
{
    m_set = QFile::setPermissions(path, permissions);
}

PathPermissions::~PathPermissions()
{
    // Runs before m_enforced gives root its overrides back; the owner may always chmod.
    if (m_set)
        QFile::setPermissions(m_path, m_old);
}

bool HandToAnotherUserInStickyFolder(const QString &folder, const QString &file)
{
    constexpr uid_t kOther = 65533;
    if (::geteuid() != 0)
        return false;
    const QByteArray f = QFile::encodeName(folder), t = QFile::encodeName(file);
    return ::chown(f.constData(), kOther, kOther) == 0 && ::chown(t.constData(), kOther, kOther) == 0
           && ::chmod(f.constData(), 01777) == 0 && ::chmod(t.constData(), 0666) == 0;
}

bool CanCreateFileIn(const QString &folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral(".probe-") + QUuid::createUuid().toString(QUuid::Id128)));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

bool CanWriteFile(const QString &path)
{
    // Append without writing: the file keeps its bytes and its time.
    QFile probe(path);
    return probe.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly);
}

bool CanReadFile(const QString &path)
{
    QFile probe(path);
    return probe.open(QIODevice::ReadOnly);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}

} // namespace nuvask::testing
