// The writer's rules for what a browser page's in-memory file system has: links and devices,
// without pipes, processes or signals.
#include "FileTestSupport.h"

namespace nuvask::files::testing {
namespace {

using std::set;
using std::string;

// Checks on an in-memory file system that a save through a link changes the file behind it and
// leaves the link, and that a device is refused by both ReplaceWhole and OpenInput, whether named
// directly or through a link. The folder's names at the end show that no temporary file stayed.
TEST_F(FilesTest, LinkIsWrittenThroughAndStaysALink)
{
    WriteBytes(file("SAVE1.GAM"), Pattern(100, 1));
    fs::create_symlink("SAVE1.GAM", file("link.GAM"));

    const Bytes game = Pattern(4000, 2);
    EXPECT_EQ(Said(ReplaceWhole(file("link.GAM"), Writing(game))), kOk);
    EXPECT_EQ(ReadBytes(file("SAVE1.GAM")), game);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file("link.GAM"))));
    EXPECT_EQ(names(), (set<string>{"SAVE1.GAM", "link.GAM"}));
}

TEST_F(FilesTest, DevicesAreRefusedForWritingAndReading)
{
    fs::create_symlink("/dev/null", file("null.GAM"));
    for (const fs::path &path : {fs::path("/dev/null"), file("null.GAM")}) {
        bool called = false;
        // The callback would report success, so the refusal has to come before it is called.
        EXPECT_EQ(Said(ReplaceWhole(path, [&](Output &) { return called = true; })), "Is a device, not a regular file") << path;
        EXPECT_FALSE(called) << path;
        const auto opened = OpenInput(path);
        EXPECT_FALSE(opened.ok()) << path;
        EXPECT_EQ(opened.error(), "Is a device, not a regular file") << path;
    }
    EXPECT_EQ(names(), set<string>{"null.GAM"});
}

} // namespace
} // namespace nuvask::files::testing
