// Files replaced whole and files read as a stream, with the same rules for the editor and the
// tool on every system: the new bytes go to a temporary file beside the target, which takes
// the target's place only once every byte is written and synced, so that a failure leaves the
// old file as it was. Standard library only; what one system alone has lives in its own file.
#pragma once

#include <Result.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace nuvask::files {

// Where a replacement's bytes go.
class Output
{
public:
    virtual ~Output() = default;
    // Writes all size bytes; false when they could not be written (the cause is kept).
    virtual bool write(const void *data, std::size_t size) = 0;
};

// Replaces the file at path with what write puts into the output it is handed; write returns
// false when a write failed. On failure the cause in the system's words. The rules:
// - a symbolic link is written through to the file it names; the link stays a link;
// - an existing target that is not a regular file (a folder, a pipe, a device) is refused,
//   and so is an existing file that may not be written, before anything is written;
// - the replacement keeps an existing file's permissions (a new file gets what the umask
//   leaves of rw-rw-rw-);
// - on every failure the temporary file is removed and the old file is untouched.
Result ReplaceWhole(const std::filesystem::path &path, const std::function<bool(Output &)> &write);

// Replaces the file at path with the size bytes at data, by the rules of ReplaceWhole.
Result WriteWhole(const std::filesystem::path &path, const void *data, std::size_t size);

// Why path cannot be replaced as ReplaceWhole would replace it (not a regular file, read-only,
// held by another program), checked without writing anything; success when it could be, also
// when nothing is there yet.
Result CheckReplaceable(const std::filesystem::path &path);

// Whether path names an existing regular file (through links).
bool IsRegularFile(const std::filesystem::path &path);

// Refuses an output that is the game being read, by its name or through a link (the same file
// by device and inode, or by volume and file id): "OUT is the game being read", with out as
// given. Success when out does not exist yet or is another file.
Result RefuseGameAsOutput(const std::filesystem::path &out, const std::filesystem::path &game);
// The same for another file being read, such as a patch: "OUT is the patch being read".
Result RefuseInputAsOutput(const std::filesystem::path &out, const std::filesystem::path &input, std::string_view what);

// Where a reading takes its bytes from.
class Input
{
public:
    virtual ~Input() = default;
    // Reads up to size bytes; how many were read, 0 at the end or on a failure.
    virtual std::size_t read(void *buffer, std::size_t size) = 0;
    // The cause of a failed read, empty while none failed.
    virtual const std::string &failure() const = 0;
    // The file's length when it was opened.
    virtual std::uint64_t size() const = 0;
};

// Opens path for reading, other writers excluded where the system can. Only regular files are
// read: a folder, a pipe or a device is refused at once, without waiting for a writer.
Expected<std::unique_ptr<Input>> OpenInput(const std::filesystem::path &path);

// The side of a copy that failed.
enum class CopyStep { Read, Write };

// Keeps a copy of the existing file at path as backup (replaced whole, by the rules above),
// with the permissions of the file it copies. Does nothing when path is not an existing
// regular file. On failure the cause, and in failedAt (when given) whether reading path or
// writing backup failed.
Result CopyWhole(const std::filesystem::path &path, const std::filesystem::path &backup, CopyStep *failedAt = nullptr);

// The backup's name for path: "<name>.bak" beside it, the name cut first (at the start of a
// character, the same cut for the same name) where the whole would pass the folder's limit on
// a name's length, as the temporary file's name is.
std::filesystem::path BackupPathFor(const std::filesystem::path &path);

// The step of a backup that failed.
enum class BackupStep { Read, Write, IsTheGame };

// Before a save over game, the one backup step of the editor and the tool: keeps game's bytes
// as BackupPathFor(game), replacing an older backup. Nothing is written when game is not a
// regular file that the save may replace: the save itself refuses it then, with the game and
// the old backup untouched. A backup that would be the game itself (a symbolic or hard link
// to it, or its own name once cut) is refused before anything is written. On failure the cause
// in the system's words and in failedAt the step that failed.
Result KeepBackup(const std::filesystem::path &game, BackupStep &failedAt);

// For a process that must not leave temporary files behind: a write beyond the file-size limit
// fails (instead of ending the process), and a signal that ends the process (an interrupt, a
// termination, a broken pipe, a quit, an alarm, a user signal) first removes the temporary
// file of a replacement under way (one at a time: the programs save from one thread). Call
// once, early.
void GuardTemporaryFiles();

} // namespace nuvask::files
