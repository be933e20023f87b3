// The writer's rules for what Windows has: wide paths, the read-only mark, files held open by
// another program, and the marks a replacement keeps.
#include "FileTestSupport.h"

#include <windows.h>

namespace nuvask::files::testing {
namespace {

using std::set;
using std::string;

// Saves, copies and opens real files and compares what each call said with the bytes and names
// left on disk. A refused save of a file must leave its old bytes. The read-only mark and the
// other program's handle are taken off again before the file is read back and the folder cleared,
// since they could stand in the way.
TEST_F(FilesTest, SavesUnderAFolderWithLettersBeyondAscii)
{
    // Latin letters with umlauts stand beside Cyrillic ones: a single-byte code page such as 1252
    // or 1251 holds only one of the two, so a path squeezed through it would be damaged.
    const fs::path folder = m_dir / L"Spielst\u00e4nde \u0416\u0443\u0440\u043d\u0430\u043b";
    fs::create_directory(folder);
    const fs::path game = folder / L"Sp\u00e4t.GAM";
    const Bytes old = Pattern(100, 1), bytes = Pattern(5000, 2);
    WriteBytes(game, old);
    EXPECT_EQ(Said(CopyWhole(game, BackupPathFor(game))), kOk);
    EXPECT_EQ(Said(ReplaceWhole(game, Writing(bytes))), kOk);
    EXPECT_EQ(ReadBytes(game), bytes);
    EXPECT_EQ(ReadBytes(BackupPathFor(game)), old);
    const Expected<std::unique_ptr<Input>> in = OpenInput(game);
    EXPECT_TRUE(in) << in.error();
    // Two entries, the game and its backup. They are counted, as names() turns each name into a
    // narrow string, which these letters may not survive.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(FilesTest, ReadOnlyMarkIsRefused)
{
    const Bytes old = Pattern(10, 3);
    WriteBytes(file("game.GAM"), old);
    ASSERT_TRUE(SetFileAttributesW(file("game.GAM").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Said(ReplaceWhole(file("game.GAM"), Writing(Pattern(20, 4)))), "The file is read-only");
    // A read-only file can resist deletion, so the mark goes before TearDown clears the folder.
    SetFileAttributesW(file("game.GAM").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(file("game.GAM")), old);
    EXPECT_EQ(names(), set<string>{"game.GAM"});
}

// Another program holds the game open and shares neither writes nor deletion: the save fails
// and keeps the old file, whether the holder shares reading or nothing at all.
TEST_F(FilesTest, FileHeldByAnotherProgramKeepsTheOldFile)
{
    for (const DWORD share : {DWORD{0}, DWORD{FILE_SHARE_READ}}) {
        const Bytes old = Pattern(10, static_cast<int>(share) + 5);
        WriteBytes(file("game.GAM"), old);
        const HANDLE held =
            CreateFileW(file("game.GAM").c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const string why = Said(ReplaceWhole(file("game.GAM"), Writing(Pattern(20, 6))));
        // Closed before the checks: with a share of 0 ReadBytes could not open the file and would
        // return no bytes.
        CloseHandle(held);
        EXPECT_NE(why, kOk) << share;
        EXPECT_EQ(ReadBytes(file("game.GAM")), old) << share;
        EXPECT_EQ(names(), set<string>{"game.GAM"}) << share;
    }
}

TEST_F(FilesTest, ReplacementKeepsTheHiddenMark)
{
    WriteBytes(file("game.GAM"), Pattern(10, 7));
    ASSERT_TRUE(SetFileAttributesW(file("game.GAM").c_str(), FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(Said(ReplaceWhole(file("game.GAM"), Writing(Pattern(20, 8)))), kOk);
    // Only this bit is tested, since other marks may be set beside it.
    EXPECT_NE(GetFileAttributesW(file("game.GAM").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(ReadBytes(file("game.GAM")), Pattern(20, 8));
}

TEST_F(FilesTest, DevicesAreRefused)
{
    bool called = false;
    EXPECT_EQ(Said(ReplaceWhole("NUL", [&](Output &) { return called = true; })), "Is a device, not a regular file");
    EXPECT_FALSE(called);
    const Expected<std::unique_ptr<Input>> in = OpenInput("NUL");
    EXPECT_FALSE(in);
    EXPECT_EQ(in.error(), "Is a device, not a regular file");
}

} // namespace
} // namespace nuvask::files::testing
