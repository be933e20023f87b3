#include "FileWriter.h"

#include "FileSystem.h"

#include <system_error>
#include <vector>

namespace nuvask::files {

namespace fs = std::filesystem;

namespace {

// As many links as the systems themselves follow before they give up.
constexpr int kMaxLinks = 40;

// The file that a write through path lands in: links followed one by one, so that a link to
// a file not yet there still names where the file goes. A loop stays a link, which the
// system's own check then refuses.
fs::path Resolve(fs::path path)
{
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)) || error)
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

std::string Replace(const fs::path &path, const std::function<bool(Output &)> &write, const fs::path *permissionsOf)
{
    const fs::path target = Resolve(path);
    if (std::string why = os::Refusal(target); !why.empty())
        return why;
    return os::Replace(target, write, permissionsOf);
}

} // namespace

std::string ReplaceWhole(const fs::path &path, const std::function<bool(Output &)> &write)
{
    return Replace(path, write, nullptr);
}

std::string CheckReplaceable(const fs::path &path)
{
    return os::Refusal(Resolve(path));
}

bool IsRegularFile(const fs::path &path)
{
    return os::IsRegularFile(path);
}

std::unique_ptr<Input> OpenInput(const fs::path &path, std::string &cause)
{
    return os::OpenInput(path, cause);
}

std::string CopyWhole(const fs::path &path, const fs::path &backup)
{
    if (!os::IsRegularFile(path))
        return {};
    std::string cause;
    const std::unique_ptr<Input> in = os::OpenInput(path, cause);
    if (!in)
        return cause;
    std::string readFailure;
    const fs::path original = Resolve(path);
    std::string why = Replace(backup, [&](Output &out) {
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const std::size_t n = in->read(buffer.data(), buffer.size());
            if (n == 0)
                break;
            if (!out.write(buffer.data(), n))
                return false;
        }
        readFailure = in->failure();
        return readFailure.empty();
    }, &original);
    // A failed read shows as a failed write of the copy: name the read's cause instead.
    return readFailure.empty() ? why : readFailure;
}

fs::path BackupPathFor(const fs::path &path)
{
    fs::path backup = path;
    backup += ".bak";
    return backup;
}

void GuardTemporaryFiles()
{
    os::GuardTemporaryFiles();
}

} // namespace nuvask::files
