// Helpers for file-fault tests: a path made read-only or unreadable for the length of a case,
// in a way that holds for root too, probes that show whether the refusal is real, and a disk
// that fills up.
#pragma once

#include <QFileDevice>
#include <QString>

#include <cstdint>

namespace nuvask::testing {

// Root ignores file permissions through CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH and CAP_FOWNER.
// While this lives, they are out of the calling thread's effective set (they stay permitted,
// and the old effective set comes back at the end). Without them there is nothing to do.
class FilePermissionsEnforced
{
public:
    FilePermissionsEnforced();
    ~FilePermissionsEnforced();
    FilePermissionsEnforced(const FilePermissionsEnforced &) = delete;
    FilePermissionsEnforced &operator=(const FilePermissionsEnforced &) = delete;

    // False when the capabilities could not be read or changed.
    bool ok() const { return m_ok; }

private:
    std::uint32_t m_oldEffective[2]{};
    bool m_changed = false;
    bool m_ok = false;
};

// Gives path the permissions while it lives, with root's overrides dropped; the old
// permissions come back first at the end, so that the temporary folders can be removed.
class PathPermissions
{
public:
    PathPermissions(const QString &path, QFileDevice::Permissions permissions);
    ~PathPermissions();
    PathPermissions(const PathPermissions &) = delete;
    PathPermissions &operator=(const PathPermissions &) = delete;

    bool ok() const { return m_set && m_enforced.ok(); }

private:
    QString m_path;
    QFileDevice::Permissions m_old;
    bool m_set = false;
    FilePermissionsEnforced m_enforced;
};

inline constexpr QFileDevice::Permissions kReadOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                            | QFileDevice::ReadOther | QFileDevice::ExeOther;
inline constexpr QFileDevice::Permissions kReadOnlyFile = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
inline constexpr QFileDevice::Permissions kNoAccess = {};

// Hands folder and file (inside it) to another user and makes the folder sticky, the file
// writable by all: with root's overrides dropped, this process can then write files beside
// file but not rename one over it. False when this process may not hand files over (not root).
bool HandToAnotherUserInStickyFolder(const QString &folder, const QString &file);

// Probes that leave nothing behind: whether a new file can be made in folder, whether the
// existing file can be opened for writing (without changing it) or for reading.
bool CanCreateFileIn(const QString &folder);
bool CanWriteFile(const QString &path);
bool CanReadFile(const QString &path);

// Limits the size of files this process writes while it lives: a write beyond it fails with
// EFBIG (SIGXFSZ ignored), as on a disk that is full, even for root. Does nothing where
// WhyNoFileSizeLimit() gives a reason.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    std::uint64_t m_oldLimit = 0;
    void (*m_oldHandler)(int) = nullptr;
};

// The system's words for a failure, as our messages give them as the cause.
enum class SystemError { AccessDenied, ReadOnlyFile, IsAFolder, NoSuchFile, NoSuchFolder, FileTooLarge, NotPermitted };
QString CauseText(SystemError error);

// Why this system cannot make the fault for a test, for its skip message; nullptr where it can.
const char *WhyNoReadOnlyFolder();
const char *WhyNoUnreadableFile();
const char *WhyNoFileSizeLimit();

// Makes a named pipe at path that nobody writes to; false where the system has none in its
// file system.
bool MakeNamedPipe(const QString &path);

} // namespace nuvask::testing
