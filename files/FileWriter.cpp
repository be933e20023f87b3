#include "FileWriter.h"

#include "FileSystem.h"

#include <system_error>
#include <vector>

namespace nuvask::files {

namespace fs = std::filesystem;

namespace {

// A path in UTF-8, for messages, on every system.
std::string Shown(const fs::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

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

Result Replace(const fs::path &path, const std::function<bool(Output &)> &write, const fs::path *permissionsOf)
{
    const fs::path target = Resolve(path);
    // A link that reaches a file although its text names nothing is a link to a deleted file
    // (/proc/self/fd/N): following the text would create "NAME (deleted)" beside it.
    std::error_code error;
    if (target != path && fs::exists(path, error) && !fs::exists(fs::symlink_status(target, error)))
        return Result::failure("Is a link to a deleted file");
    if (Result refused = os::Refusal(target); !refused)
        return refused;
    return os::Replace(target, write, permissionsOf);
}

} // namespace

Result ReplaceWhole(const fs::path &path, const std::function<bool(Output &)> &write)
{
    return Replace(path, write, nullptr);
}

Result WriteWhole(const fs::path &path, const void *data, std::size_t size)
{
    return Replace(
        path, [&](Output &out) { return size == 0 || out.write(data, size); }, nullptr);
}

Result CheckReplaceable(const fs::path &path)
{
    return os::Refusal(Resolve(path));
}

bool IsRegularFile(const fs::path &path)
{
    return os::IsRegularFile(path);
}

Result RefuseGameAsOutput(const fs::path &out, const fs::path &game)
{
    return RefuseInputAsOutput(out, game, "game");
}

Result RefuseInputAsOutput(const fs::path &out, const fs::path &input, std::string_view what)
{
    if (os::SameFile(out, input))
        return Result::failure(Shown(out) + " is the " + std::string(what) + " being read");
    return Result::success();
}

Expected<std::unique_ptr<Input>> OpenInput(const fs::path &path)
{
    return os::OpenInput(path);
}

Result CopyWhole(const fs::path &path, const fs::path &backup, CopyStep *failedAt)
{
    if (!os::IsRegularFile(path))
        return Result::success();
    const auto failed = [failedAt](CopyStep step, const std::string &cause) {
        if (failedAt)
            *failedAt = step;
        return Result::failure(cause);
    };
    Expected<std::unique_ptr<Input>> in = os::OpenInput(path);
    if (!in)
        return failed(CopyStep::Read, in.error());
    std::string readFailure;
    const fs::path original = Resolve(path);
    Result written = Replace(
        backup,
        [&](Output &out) {
            std::vector<char> buffer(64 * 1024);
            for (;;) {
                const std::size_t n = (*in)->read(buffer.data(), buffer.size());
                if (n == 0)
                    break;
                if (!out.write(buffer.data(), n))
                    return false;
            }
            readFailure = (*in)->failure();
            return readFailure.empty();
        },
        &original);
    // A failed read shows as a failed write of the copy: name the read's cause instead.
    if (!readFailure.empty())
        return failed(CopyStep::Read, readFailure);
    return written ? written : failed(CopyStep::Write, written.error());
}

fs::path BackupPathFor(const fs::path &path)
{
    static constexpr char kBackupEnd[] = ".bak";
    fs::path backup = os::FittedStem(path, sizeof kBackupEnd - 1);
    backup += kBackupEnd;
    return backup;
}

Result KeepBackup(const fs::path &game, BackupStep &failedAt)
{
    if (!CheckReplaceable(game) || !os::IsRegularFile(game))
        return Result::success();
    const fs::path backup = BackupPathFor(game);
    if (os::SameFile(backup, game)) {
        failedAt = BackupStep::IsTheGame;
        return Result::failure("it is the game itself");
    }
    CopyStep step = CopyStep::Write;
    const Result copied = CopyWhole(game, backup, &step);
    if (!copied)
        failedAt = step == CopyStep::Read ? BackupStep::Read : BackupStep::Write;
    return copied;
}

void GuardTemporaryFiles()
{
    os::GuardTemporaryFiles();
}

} // namespace nuvask::files
