// The writer's rules that hold on every system.
#include "FileTestSupport.h"

namespace nuvask::files::testing {
namespace {

using std::set;
using std::string;

TEST_F(FilesTest, ReplaceWritesANewFileAndReplacesAnOldOneWhole)
{
    const Bytes first = Pattern(5000, 1), second = Pattern(300, 2);
    EXPECT_EQ(Said(ReplaceWhole(file("game.GAM"), Writing(first))), kOk);
    EXPECT_EQ(ReadBytes(file("game.GAM")), first);
    // Shorter than the old file: nothing of the old bytes may stay behind the new ones.
    EXPECT_EQ(Said(ReplaceWhole(file("game.GAM"), Writing(second))), kOk);
    EXPECT_EQ(ReadBytes(file("game.GAM")), second);
    EXPECT_EQ(names(), set<string>{"game.GAM"});
}

TEST_F(FilesTest, ReplaceWritesEveryPieceInOrder)
{
    // 196625 bytes in pieces of 1000 make 197 writes, the last of 625 bytes, so the data matches
    // neither the piece size nor a multiple of 65536.
    const Bytes bytes = Pattern(3 * 65536 + 17, 3);
    const string why = Said(ReplaceWhole(file("game.GAM"), [&](Output &out) {
        for (std::size_t at = 0; at < bytes.size(); at += 1000) {
            if (!out.write(bytes.data() + at, std::min<std::size_t>(1000, bytes.size() - at)))
                return false;
        }
        return true;
    }));
    EXPECT_EQ(why, kOk);
    EXPECT_EQ(ReadBytes(file("game.GAM")), bytes);
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    const Bytes old = Pattern(700, 4);
    WriteBytes(file("game.GAM"), old);
    // The write's own result is ignored: returning false is what makes the replacement fail, even
    // after some bytes were accepted.
    const string why = Said(ReplaceWhole(file("game.GAM"), [](Output &out) {
        out.write("new", 3);
        return false;
    }));
    EXPECT_EQ(why, "Not every byte could be written");
    EXPECT_EQ(ReadBytes(file("game.GAM")), old);
    EXPECT_EQ(names(), set<string>{"game.GAM"});
}

TEST_F(FilesTest, FolderAtThePathIsRefusedBeforeAnythingIsWritten)
{
    fs::create_directory(file("game.GAM"));
    bool called = false;
    // The assignment also returns true, so a callback run by mistake would not fail by itself; the
    // flag shows that it ran.
    const string why = Said(ReplaceWhole(file("game.GAM"), [&](Output &) { return called = true; }));
    EXPECT_EQ(why, "Is a directory");
    EXPECT_FALSE(called);
    EXPECT_TRUE(fs::is_directory(file("game.GAM")));
    EXPECT_EQ(names(), set<string>{"game.GAM"});
    // The check made without writing must give the same reason as the real replacement.
    EXPECT_EQ(Said(CheckReplaceable(file("game.GAM"))), "Is a directory");
}

TEST_F(FilesTest, MissingFolderIsReportedAndNothingMade)
{
    // The folder "gone" is never created. The wording of the error is left open, but the empty
    // listing shows that the writer did not make the folder itself.
    const string why = Said(ReplaceWhole(file("gone") / "game.GAM", Writing(Pattern(10, 5))));
    EXPECT_NE(why, kOk);
    EXPECT_TRUE(names().empty());
}

// The last step can fail too: here the target became a folder with a file in it while the
// bytes were written, so the rename cannot put the new file in its place.
TEST_F(FilesTest, FailedFinalReplaceIsReportedAndCleanedUp)
{
    const fs::path target = file("game.GAM");
    WriteBytes(target, Pattern(10, 6));
    // The target is still a regular file when ReplaceWhole starts, so a check made up front
    // passes. The callback swaps it for a folder and then succeeds, which leaves only the final
    // step to fail.
    const string why = Said(ReplaceWhole(target, [&](Output &out) {
        fs::remove(target);
        fs::create_directory(target);
        WriteBytes(target / "inside", Pattern(5, 7));
        return out.write("new", 3);
    }));
    EXPECT_NE(why, kOk);
    EXPECT_TRUE(fs::is_directory(target));
    // Cleaning up must remove only the writer's own file, not what now stands at the target.
    EXPECT_EQ(names(target), set<string>{"inside"});
    EXPECT_EQ(names(), set<string>{"game.GAM"});
}

TEST_F(FilesTest, CopyKeepsTheBytesAndReplacesAnOlderCopy)
{
    // Larger than one piece of the copy, with a remainder.
    const Bytes game = Pattern(208000 + 2500, 8);
    WriteBytes(file("SAVE1.GAM"), game);
    // The older copy is longer than the game, 300000 bytes against 210500, so a tail left behind
    // would make the comparison fail.
    WriteBytes(file("SAVE1.GAM.bak"), Pattern(300000, 9));
    EXPECT_EQ(BackupPathFor(file("SAVE1.GAM")), file("SAVE1.GAM.bak"));
    EXPECT_EQ(Said(CopyWhole(file("SAVE1.GAM"), file("SAVE1.GAM.bak"))), kOk);
    EXPECT_EQ(ReadBytes(file("SAVE1.GAM.bak")), game);
    EXPECT_EQ(ReadBytes(file("SAVE1.GAM")), game);
    EXPECT_EQ(names(), (set<string>{"SAVE1.GAM", "SAVE1.GAM.bak"}));
}

// A missing original and a folder in its place both count as success with nothing to copy, so a
// caller can ask for a backup before the first save without checking for the file.
TEST_F(FilesTest, CopyOfNothingMakesNoBackup)
{
    EXPECT_EQ(Said(CopyWhole(file("SAVE1.GAM"), file("SAVE1.GAM.bak"))), kOk);
    fs::create_directory(file("folder.GAM"));
    EXPECT_EQ(Said(CopyWhole(file("folder.GAM"), file("folder.GAM.bak"))), kOk);
    EXPECT_EQ(names(), set<string>{"folder.GAM"});
}

TEST_F(FilesTest, CopyThatCannotBeWrittenSaysWhy)
{
    const Bytes game = Pattern(1000, 10);
    WriteBytes(file("SAVE1.GAM"), game);
    fs::create_directory(file("SAVE1.GAM.bak"));
    // The reason concerns the backup path, not the original, which must come through unchanged.
    EXPECT_EQ(Said(CopyWhole(file("SAVE1.GAM"), file("SAVE1.GAM.bak"))), "Is a directory");
    EXPECT_EQ(ReadBytes(file("SAVE1.GAM")), game);
    EXPECT_EQ(names(), (set<string>{"SAVE1.GAM", "SAVE1.GAM.bak"}));
}

TEST_F(FilesTest, InputReadsTheFileAndRefusesAFolder)
{
    const Bytes game = Pattern(2500, 11);
    WriteBytes(file("game.GAM"), game);
    Expected<std::unique_ptr<Input>> opened = OpenInput(file("game.GAM"));
    // Stops here on failure, because the next line needs an opened input.
    ASSERT_TRUE(opened) << opened.error();
    Input *in = opened->get();
    EXPECT_EQ(in->size(), game.size());
    Bytes read(4000);
    std::size_t total = 0;
    // Reads until a call returns 0. The buffer has room for a full request even after the last
    // byte: 2500 + 1000 is below 4000.
    while (const std::size_t n = in->read(read.data() + total, 1000))
        total += n;
    read.resize(total);
    EXPECT_EQ(read, game);
    // The loop ends on 0 alone, so this check is what shows that no error cut the reading short.
    EXPECT_EQ(in->failure(), "");

    const Expected<std::unique_ptr<Input>> folder = OpenInput(m_dir);
    EXPECT_FALSE(folder);
    EXPECT_EQ(folder.error(), "Is a directory");
    const Expected<std::unique_ptr<Input>> missing = OpenInput(file("missing.GAM"));
    EXPECT_FALSE(missing);
    // Only asks for some reason, since the wording for a missing file is not fixed here.
    EXPECT_NE(missing.error(), "");
}

} // namespace
} // namespace nuvask::files::testing
