// The writer's rules for what POSIX systems have: links, pipes, devices, permission bits,
// the file-size limit and signals.
#include "FileTestSupport.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nuvask::files::testing {
namespace {

using std::set;
using std::string;

// Runs the writer and the input opener against real links, pipes, devices and permission bits in
// the test's own folder, and judges each call by the text Said gives, the bytes on disk and the
// names left in the folder. State that belongs to the whole process is kept apart: the umask is
// put back right after the call, and limits and signals are tried in a forked child, whose wait
// status and files the parent then checks.
mode_t ModeOf(const fs::path &path)
{
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // Drops the file type bits that stat reports beside the permissions: 0100600 becomes 0600.
    return st.st_mode & 07777;
}

TEST_F(FilesTest, LinkIsWrittenThroughAndStaysALink)
{
    // The link and its file in different folders: the temporary file goes beside the file.
    fs::create_directory(file("games"));
    fs::create_directory(file("links"));
    WriteBytes(file("games") / "SAVE1.GAM", Pattern(100, 1));
    // A relative target counts from the folder that holds the link, so this one reads
    // links/../games/SAVE1.GAM; taken from the current folder it would lead elsewhere.
    fs::create_symlink("../games/SAVE1.GAM", file("links") / "first.GAM");
    fs::create_symlink("first.GAM", file("links") / "second.GAM"); // a link to a link

    const Bytes game = Pattern(4000, 2);
    EXPECT_EQ(Said(ReplaceWhole(file("links") / "second.GAM", Writing(game))), kOk);
    EXPECT_EQ(ReadBytes(file("games") / "SAVE1.GAM"), game);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file("links") / "first.GAM")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file("links") / "second.GAM")));
    EXPECT_EQ(names(file("games")), set<string>{"SAVE1.GAM"});
    EXPECT_EQ(names(file("links")), (set<string>{"first.GAM", "second.GAM"}));
}

TEST_F(FilesTest, LinkToNoFileYetMakesTheFile)
{
    // The target does not exist, so the save has to follow the link to a name with no file behind
    // it and create made.GAM there.
    fs::create_symlink("made.GAM", file("link.GAM"));
    const Bytes game = Pattern(50, 3);
    EXPECT_EQ(Said(ReplaceWhole(file("link.GAM"), Writing(game))), kOk);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file("link.GAM"))));
    EXPECT_EQ(ReadBytes(file("made.GAM")), game);
}

TEST_F(FilesTest, LinkLoopIsRefused)
{
    fs::create_symlink("b.GAM", file("a.GAM"));
    fs::create_symlink("a.GAM", file("b.GAM"));
    EXPECT_EQ(Said(ReplaceWhole(file("a.GAM"), Writing(Pattern(5, 4)))), std::strerror(ELOOP));
    EXPECT_EQ(names(), (set<string>{"a.GAM", "b.GAM"}));
}

TEST_F(FilesTest, PipesAndDevicesAreRefusedBeforeAnythingIsWritten)
{
    ASSERT_EQ(::mkfifo(file("pipe.GAM").c_str(), 0644), 0);
    fs::create_symlink("pipe.GAM", file("link.GAM"));
    const struct
    {
        fs::path path;
        const char *why;
    } cases[] = {
        {file("pipe.GAM"), "Is a named pipe, not a regular file"},
        {file("link.GAM"), "Is a named pipe, not a regular file"},
        {"/dev/null", "Is a device, not a regular file"},
    };
    for (const auto &c : cases) {
        bool called = false;
        // The callback would report success if it ran, so the expected cause has to come from a
        // refusal made before it.
        EXPECT_EQ(Said(ReplaceWhole(c.path, [&](Output &) { return called = true; })), c.why) << c.path;
        EXPECT_FALSE(called) << c.path;
    }
    EXPECT_TRUE(fs::is_fifo(file("pipe.GAM")));
    EXPECT_EQ(names(), (set<string>{"pipe.GAM", "link.GAM"}));
}

TEST_F(FilesTest, ReplacementKeepsThePermissionsOfTheFileItReplaces)
{
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0755}}) {
        const fs::path path = file("game" + std::to_string(mode) + ".GAM");
        WriteBytes(path, Pattern(10, 5));
        // chmod is not cut by the umask, so the file starts with exactly the mode that must come
        // back.
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        EXPECT_EQ(Said(ReplaceWhole(path, Writing(Pattern(20, 6)))), kOk);
        EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
    }
}

TEST_F(FilesTest, NewFileGetsWhatTheUmaskLeaves)
{
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        const fs::path path = file("new" + std::to_string(mask) + ".GAM");
        const mode_t old = ::umask(mask);
        // Kept in a string so that the umask is back before the checks and the next file.
        const string why = Said(ReplaceWhole(path, Writing(Pattern(20, 7))));
        ::umask(old);
        EXPECT_EQ(why, kOk);
        // With 022 this is 0666 & ~022 = 0644, with 077 it is 0600 and with 002 it is 0664.
        EXPECT_EQ(ModeOf(path), 0666 & ~mask) << std::oct << mask;
    }
}

// A backup of a private game stays private, whatever the umask or an older backup allowed.
TEST_F(FilesTest, CopyGetsThePermissionsOfItsOriginal)
{
    for (const bool olderBackup : {false, true}) {
        const fs::path game = file(olderBackup ? "old.GAM" : "new.GAM");
        const fs::path backup = BackupPathFor(game);
        WriteBytes(game, Pattern(10, 12));
        ASSERT_EQ(::chmod(game.c_str(), 0600), 0);
        if (olderBackup) {
            WriteBytes(backup, Pattern(10, 13));
            ASSERT_EQ(::chmod(backup.c_str(), 0644), 0);
        }
        // Under 022 a file made in the usual way would get 0644, and the older backup has 0644
        // too, so 0600 can only come from the original.
        const mode_t old = ::umask(022);
        const string why = Said(CopyWhole(game, backup));
        ::umask(old);
        EXPECT_EQ(why, kOk);
        EXPECT_EQ(ModeOf(backup), mode_t{0600}) << olderBackup;
        EXPECT_EQ(ReadBytes(backup), Pattern(10, 12));
    }
}

// Nobody may write a file without a write bit; root could, but the save would replace a file
// the user marked read-only.
TEST_F(FilesTest, ReadOnlyFileIsRefusedForRootToo)
{
    const Bytes old = Pattern(10, 8);
    WriteBytes(file("game.GAM"), old);
    ASSERT_EQ(::chmod(file("game.GAM").c_str(), 0444), 0);
    EXPECT_EQ(Said(ReplaceWhole(file("game.GAM"), Writing(Pattern(20, 9)))), std::strerror(EACCES));
    EXPECT_EQ(Said(CheckReplaceable(file("game.GAM"))), std::strerror(EACCES));
    EXPECT_EQ(ReadBytes(file("game.GAM")), old);
    EXPECT_EQ(names(), set<string>{"game.GAM"});
}

// Runs body in a child process and returns its wait status.
template <typename Body>
int InChild(Body body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The body may end the child with a status of its own; if it returns, _exit ends the child
        // here with 0. Otherwise the child would carry on with the rest of the test, and its
        // TearDown would delete the parent's folder.
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST_F(FilesTest, FileSizeLimitFailsTheWriteAndTheTemporaryFileGoes)
{
    const Bytes old = Pattern(10, 10);
    WriteBytes(file("game.GAM"), old);
    const int status = InChild([&] {
        GuardTemporaryFiles();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered; the hard limit stays as it was read.
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // A check that fails in the child would not reach the parent's test result, so the answer
        // travels as the exit status: 0 for the expected cause, 1 for any other outcome.
        const string why = Said(ReplaceWhole(file("game.GAM"), Writing(Pattern(100000, 11))));
        ::_exit(why == std::strerror(EFBIG) ? 0 : 1);
    });
    // Going over the limit raises SIGXFSZ, which by default ends the process; the child has to
    // outlive it for the write to fail with EFBIG.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(file("game.GAM")), old);
    EXPECT_EQ(names(), set<string>{"game.GAM"});
}

TEST_F(FilesTest, InterruptOrTerminationRemovesTheTemporaryFile)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const Bytes old = Pattern(10, signal);
        WriteBytes(file("game.GAM"), old);
        const int status = InChild([&] {
            GuardTemporaryFiles();
            Said(ReplaceWhole(file("game.GAM"), [&](Output &out) {
                // The signal comes between two pieces, when the replacement is begun but not
                // complete. If the child outlived it, InChild would report a normal exit and the
                // check on the status would fail.
                out.write("half", 4);
                ::raise(signal);
                return out.write("rest", 4);
            }));
        });
        // Ended by the signal, as without the guard, and nothing left.
        ASSERT_TRUE(WIFSIGNALED(status)) << signal;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(ReadBytes(file("game.GAM")), old) << signal;
        EXPECT_EQ(names(), set<string>{"game.GAM"}) << signal;
    }
}

// A pipe nobody writes to must not keep the open waiting, nor be read as an empty file.
TEST_F(FilesTest, InputRefusesPipesAndDevicesAtOnce)
{
    ASSERT_EQ(::mkfifo(file("fifo.GAM").c_str(), 0600), 0);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Four bytes wait in the pipe, so an opener that read it would find content; they fit the
    // pipe's buffer, so this write does not block.
    ASSERT_EQ(::write(fds[1], "game", 4), 4);
    const struct
    {
        fs::path path;
        string why;
    } cases[] = {
        {file("fifo.GAM"), "Is a named pipe, not a regular file"},
        {"/dev/fd/" + std::to_string(fds[0]), "Is a named pipe, not a regular file"},
        {"/dev/zero", "Is a device, not a regular file"},
        {"/dev/null", "Is a device, not a regular file"},
    };
    for (const auto &c : cases) {
        const Expected<std::unique_ptr<Input>> in = OpenInput(c.path);
        EXPECT_FALSE(in) << c.path;
        EXPECT_EQ(in.error(), c.why) << c.path;
    }
    ::close(fds[0]);
    ::close(fds[1]);
}

} // namespace
} // namespace nuvask::files::testing
