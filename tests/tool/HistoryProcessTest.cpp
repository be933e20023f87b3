// nuvask-tool history run as a process on saves made from the demo galaxy.
#include "DemoGameDir.h"

#include <History.h>
#include <SaveImage.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace nuvask;
using namespace nuvask::tooltest;

namespace {

class HistoryProcess : public DemoGameDir
{
protected:
    HistoryProcess() : DemoGameDir("nuvask-history-test") {}

    // Both output streams go to files in the test's own folder, so TearDown removes them along
    // with the saves.
    Outcome run(const std::vector<std::string> &args)
    {
        return RunTool(args, {.out = file("stdout"), .err = file("stderr")});
    }

    // The demo with player 0's credits set, saved as name.
    std::unique_ptr<SaveImage> save(const std::string &name, std::int32_t credits, bool otherGalaxy = false)
    {
        auto image = std::make_unique<SaveImage>();
        std::memcpy(image->data(), m_demo.data(), SaveImage::kSize);
        image->player(0).setCredits(credits);
        // One step in the x of star 0 is enough for the tool to take the save for another game.
        // Credits are not, as the other saves in these tests differ in them and stay one game.
        if (otherGalaxy)
            image->star(0).setX(static_cast<std::uint16_t>(image->star(0).x() + 1));
        WriteBytes(file(name), Bytes(image->data(), image->data() + SaveImage::kSize));
        return image;
    }
};

} // namespace

TEST_F(HistoryProcess, CsvInNaturalOrderOfNames)
{
    const auto one = save("SAVE1.GAM", 100);
    const auto two = save("SAVE2.GAM", 200);
    const auto ten = save("SAVE10.GAM", 1000);
    // The files come out of order and with the option among them. Plain text order would put
    // SAVE10 before SAVE2, since '1' sorts below '2'; natural order compares the numbers and gives
    // 1, 2, 10.
    const Outcome r = run({"history", file("SAVE10.GAM"), file("SAVE1.GAM"), "--csv", file("SAVE2.GAM")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    HistoryTable table;
    table.addSave("SAVE1.GAM", MeasureSave(*one));
    table.addSave("SAVE2.GAM", MeasureSave(*two));
    table.addSave("SAVE10.GAM", MeasureSave(*ten));
    EXPECT_EQ(r.out, HistoryCsv(table));
    // The match starts at a line end, so the row begins with the bare file name although the tool
    // was given a full path.
    EXPECT_NE(r.out.find("\r\nSAVE10.GAM,"), std::string::npos);
}

TEST_F(HistoryProcess, AlignedTablePerMeasure)
{
    save("SAVE1.GAM", 7);
    save("SAVE10.GAM", 123456);
    const Outcome r = run({"history", file("SAVE10.GAM"), file("SAVE1.GAM")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Player 0 shows the credits set above; the other rows are the demo's own and are the same in
    // both columns.
    const std::string credits = "Credits\n"
                                "player       SAVE1.GAM  SAVE10.GAM\n"
                                "Aurelia Vex          7      123456\n"
                                "Hisstrak           185         185\n"
                                "Tor Mekhan         260         260\n"
                                "Ilsu Wren          140         140\n";
    EXPECT_NE(r.out.find("\n\n" + credits + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.rfind("Colonies\n", 0), 0u);
}

TEST_F(HistoryProcess, AnotherGameIsLeftOutUnlessKept)
{
    save("SAVE1.GAM", 1);
    save("SAVE2.GAM", 2, true);
    save("SAVE3.GAM", 3);
    const Outcome left = run({"history", file("SAVE1.GAM"), file("SAVE2.GAM"), file("SAVE3.GAM"), "--csv"});
    ASSERT_EQ(left.exitCode, 0) << left.err;
    // Leaving a file out is a notice on stderr, not a failure: the exit code stays 0 and the rows
    // of the other saves are printed.
    EXPECT_EQ(left.err, "nuvask-tool: " + file("SAVE2.GAM") + ": (another game), left out\n");
    EXPECT_EQ(left.out.find("SAVE2.GAM"), std::string::npos);
    EXPECT_NE(left.out.find("SAVE3.GAM,"), std::string::npos);

    const Outcome kept = run({"history", "--keep-others", file("SAVE1.GAM"), file("SAVE2.GAM"), "--csv"});
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_EQ(kept.err, "nuvask-tool: " + file("SAVE2.GAM") + ": (another game), kept\n");
    EXPECT_NE(kept.out.find("SAVE2.GAM,Aurelia Vex,"), std::string::npos);
}

TEST_F(HistoryProcess, UnreadableFilesAreNamedAndNothingIsPrinted)
{
    save("SAVE1.GAM", 1);
    WriteBytes(file("SHORT.GAM"), Bytes(100, 0));
    const Outcome r = run({"history", file("SAVE1.GAM"), file("SHORT.GAM"), file("MISSING.GAM")});
    EXPECT_EQ(r.exitCode, 2);
    // SAVE1 is readable, yet no table comes out, and both bad files are named: the tool goes on
    // past the first fault before it gives up.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "nuvask-tool: " + file("SHORT.GAM")
                         + ": Unexpected file format.\n"
                           "nuvask-tool: "
                         + file("MISSING.GAM") + ": No such file or directory\n");
}

TEST_F(HistoryProcess, UsageWithoutSavesOrWithAnUnknownOption)
{
    EXPECT_EQ(run({"history"}).exitCode, 2);
    const Outcome r = run({"history", file("a.GAM"), "--json"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.rfind("usage: nuvask-tool", 0), 0u);
}
