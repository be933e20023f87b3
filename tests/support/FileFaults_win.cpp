#include "FileFaults.h"

#include <windows.h>

namespace nuvask::testing {

// Windows gives no account the POSIX overrides that root has: nothing to drop.
FilePermissionsEnforced::FilePermissionsEnforced() : m_ok(true) {}

FilePermissionsEnforced::~FilePermissionsEnforced() = default;

// Windows has no owner to hand a file to without an administrator's rights.
bool HandToAnotherUserInStickyFolder(const QString &, const QString &)
{
    return false;
}

FileSizeLimit::FileSizeLimit([[maybe_unused]] std::uint64_t bytes) {}

FileSizeLimit::~FileSizeLimit() = default;

QString CauseText(SystemError error)
{
    // Windows tells a missing folder from a missing file, and ends its texts with a full stop.
    // A read-only file and a folder are refused by the writer before Windows is asked.
    DWORD code = ERROR_DISK_FULL;
    switch (error) {
    case SystemError::ReadOnlyFile:
        return QStringLiteral("The file is read-only");
    case SystemError::IsAFolder:
        return QStringLiteral("Is a directory");
    case SystemError::NotPermitted:
    case SystemError::AccessDenied:
        code = ERROR_ACCESS_DENIED;
        break;
    case SystemError::NoSuchFile:
        code = ERROR_FILE_NOT_FOUND;
        break;
    case SystemError::NoSuchFolder:
        code = ERROR_PATH_NOT_FOUND;
        break;
    case SystemError::FileTooLarge:
        break;
    }
    QString text = qt_error_string(static_cast<int>(code)).trimmed();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

const char *WhyNoReadOnlyFolder()
{
    return "Windows reads a folder's read-only attribute as a hint and still lets files be made in it";
}

const char *WhyNoUnreadableFile()
{
    return "Windows has no owner's read permission to take away; only an access list would, "
           "which Wine does not enforce";
}

const char *WhyNoFileSizeLimit()
{
    return "Windows has no limit on the size of the files a process writes";
}

bool MakeNamedPipe(const QString &)
{
    // Windows' pipes live in their own name space (\\.\pipe\), not among the files.
    return false;
}

} // namespace nuvask::testing
