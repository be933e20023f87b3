#include "FileFaults.h"

namespace nuvask::testing {

// Windows gives no account the POSIX overrides that root has: nothing to drop.
FilePermissionsEnforced::FilePermissionsEnforced()
    : m_ok(true)
{
}

FilePermissionsEnforced::~FilePermissionsEnforced() = default;

FileSizeLimit::FileSizeLimit([[maybe_unused]] std::uint64_t bytes) {}

FileSizeLimit::~FileSizeLimit() = default;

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

} // namespace nuvask::testing
