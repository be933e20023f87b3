// Files replaced whole and files read as a stream, with the same rules for the editor and the
// tool on every system: the new bytes go to a temporary file beside the target, which takes
// the target's place only once every byte is written and synced, so that a failure leaves the
// old file as it was. Standard library only; what one system alone has lives in its own file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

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
// false when a write failed. An empty text on success, otherwise the cause in the system's
// words. The rules:
// - a symbolic link is written through to the file it names; the link stays a link;
// - an existing target that is not a regular file (a folder, a pipe, a device) is refused,
//   and so is an existing file that may not be written, before anything is written;
// - the replacement keeps an existing file's permissions (a new file gets what the umask
//   leaves of rw-rw-rw-);
// - on every failure the temporary file is removed and the old file is untouched.
std::string ReplaceWhole(const std::filesystem::path &path, const std::function<bool(Output &)> &write);

// Why path cannot be replaced as ReplaceWhole would replace it (not a regular file, read-only,
// held by another program), checked without writing anything; empty when it could be, also
// when nothing is there yet.
std::string CheckReplaceable(const std::filesystem::path &path);

// Whether path names an existing regular file (through links).
bool IsRegularFile(const std::filesystem::path &path);

// Where a reading takes its bytes from.
class Input
{
public:
    virtual ~Input() = default;
    // Reads up to size bytes; how many were read, 0 at the end or on a failure.
    virtual std::size_t read(void *buffer, std::size_t size) = 0;
    // The cause of a failed read, empty while none failed.
    virtual const std::string &failure() const = 0;
};

// Opens path for reading, other writers excluded where the system can. Regular files and
// pipes are read; a folder or a device is refused. Null on failure, with the cause in cause.
std::unique_ptr<Input> OpenInput(const std::filesystem::path &path, std::string &cause);

// Keeps a copy of the existing file at path as backup (replaced whole, by the rules above),
// with the permissions of the file it copies. Does nothing when path is not an existing
// regular file. Empty on success, else the cause.
std::string CopyWhole(const std::filesystem::path &path, const std::filesystem::path &backup);

// The backup's name for path: "<name>.bak" beside it.
std::filesystem::path BackupPathFor(const std::filesystem::path &path);

// For a process that must not leave temporary files behind: a write beyond the file-size limit
// fails (instead of ending the process), and an interrupt or termination first removes the
// temporary file of a replacement under way (one at a time: the programs save from one
// thread). Call once, early.
void GuardTemporaryFiles();

} // namespace nuvask::files
