// The player's view of a diff, on a pair of games built here.
#include "ImageBuilder.h"

#include <DiffView.h>
#include <SaveDiff.h>
#include <SaveImage.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace nuvask;

namespace {

using Lines = std::vector<std::string>;

// Two systems, two players, and colony 12 on the second occupied orbit of Orion.
std::unique_ptr<SaveImage> Game()
{
    // Every call builds the same game afresh, so two calls give a pair that differs just by what a
    // test then edits.
    test::ImageBuilder b;
    b.system(0, "Orion", 10, 10).system(1, "Skai", 50, 50).starCount(2).player(0, "Karaaw").player(1, "Psiros");
    SaveImage &image = b.image();
    // All orbits are emptied first, because the numeral in a colony's label counts occupied
    // orbits. With orbits 1 and 3 filled, planet 41 is the second and reads as II, not IV.
    for (int k = 0; k < StarRecord::kOrbitCount; ++k)
        image.star(0).setOrbit(k, StarRecord::kEmptyOrbit);
    image.star(0).setOrbit(1, 40); // an asteroid belt uses up numeral I
    image.star(0).setOrbit(3, 41);
    image.planet(40).setSystem(0);
    image.planet(40).setOrbit(1);
    image.planet(41).setSystem(0);
    image.planet(41).setOrbit(3);
    // The links are set in both directions: the planet names its colony here, and the colony names
    // its planet below. The label follows colony 12 to planet 41 and on to system 0, Orion.
    image.planet(41).setColony(12);
    image.colony(12).setOwner(1);
    image.colony(12).setPlanet(41);
    // Every other colony record is free.
    for (int c = 0; c < ColonyRecord::kCount; ++c)
        if (c != 12)
            image.colony(c).setOwner(ColonyRecord::kFree);
    image.setGalaxySize(1);
    return b.take();
}

Lines View(const SaveImage &before, const SaveImage &after)
{
    return PlayerViewLines(DiffGames(before, {}, after, {}), before, after);
}

} // namespace

TEST(DiffView, UnusedRecordsAndRunsAreHiddenAndLinesAreGroupedByTable)
{
    const auto before = Game();
    auto after = Game();
    // Edited in the order player, colony, star; the view must still list stars, then colonies,
    // then players.
    after->player(1).setCredits(5000);
    after->colony(12).data()[ColonyRecord::kPopulation] = 7;
    after->star(1).setX(60);
    after->star(40).setX(99);                                // a star record not in use
    after->colony(30).data()[ColonyRecord::kPopulation] = 3; // a free colony
    // Searches for the first byte outside the catalogue. The loop has no upper bound and relies on
    // such a byte existing.
    std::size_t run = 0;
    while (IsCovered(run))
        ++run;
    // Flipping all the bits changes the byte whatever it held.
    after->data()[run] ^= 0xFF; // a byte no field covers
    const Lines all = [&] {
        Lines out;
        for (const Change &c : DiffGames(*before, {}, *after, {}))
            out.push_back(FormatChange(c));
        return out;
    }();
    // All six edits must be in the plain diff. This shows that the three absent from the view were
    // hidden there and not overlooked by the comparison.
    ASSERT_EQ(all.size(), 6u);
    const Lines expected = {
        "Stars (1)",    "star 1 Skai: x 50 -> 60",
        "Colonies (1)", "colony 12 (Orion II, Psiros): population 0 -> 7",
        "Players (1)",  "player 1 Psiros: credits 0 -> 5000",
    };
    EXPECT_EQ(View(*before, *after), expected);
}

// Each line names the change it shows, so that the editor can open its field; the warning and
// the headings show none.
TEST(DiffView, EachLineKnowsItsChange)
{
    const auto before = Game();
    auto after = Game();
    after->star(0).setName("Renamed");
    after->star(1).setName("Other");
    after->star(40).setX(99); // not in use: no line
    after->player(1).setCredits(5000);
    // Kept in a variable because each line refers to its change by position in this vector.
    const std::vector<Change> changes = DiffGames(*before, {}, *after, {});
    const std::vector<PlayerViewLine> lines = PlayerView(changes, *before, *after);
    // The warning, the Stars heading, two stars, the Players heading and one player make six. The
    // warning appears because both systems were renamed.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].text, kDifferentGames);
    const struct
    {
        std::size_t line;
        const char *table; // null: a line of no change
        int index;
        const char *path;
    } cases[] = {
        {0, nullptr, 0, ""},     {1, nullptr, 0, ""}, {2, "stars", 0, "name"},
        {3, "stars", 1, "name"}, {4, nullptr, 0, ""}, {5, "players", 1, "credits"},
    };
    for (const auto &c : cases) {
        const PlayerViewLine &line = lines[c.line];
        if (!c.table) {
            EXPECT_EQ(line.change, -1) << line.text;
            continue;
        }
        // Stops the test before a negative number is cast to an index.
        ASSERT_GE(line.change, 0) << line.text;
        const Change &change = changes[static_cast<std::size_t>(line.change)];
        EXPECT_EQ(change.table->name, c.table) << line.text;
        EXPECT_EQ(change.index, c.index) << line.text;
        EXPECT_EQ(change.path, c.path) << line.text;
        EXPECT_EQ(line.text, FormatChange(change));
    }
    std::vector<std::string> texts;
    for (const PlayerViewLine &line : lines)
        texts.push_back(line.text);
    // The plain-text form must give the same lines in the same order as the form with change
    // numbers.
    EXPECT_EQ(View(*before, *after), texts);
}

TEST(DiffView, TwoDifferentGamesAreSaidToBeSoFirst)
{
    const auto before = Game();
    struct Case
    {
        const char *what;
        void (*edit)(SaveImage &);
        bool different;
    };
    // One differing galaxy size is enough for the warning. With names, both of the two systems
    // renamed triggers it, but one of two does not.
    const Case cases[] = {
        {"galaxy size", [](SaveImage &g) { g.setGalaxySize(2); }, true},
        {"both names",
         [](SaveImage &g) {
             g.star(0).setName("Sol");
             g.star(1).setName("Vega");
         },
         true},
        {"one name of two", [](SaveImage &g) { g.star(0).setName("Sol"); }, false},
        {"a credit", [](SaveImage &g) { g.player(0).setCredits(1); }, false},
    };
    for (const Case &c : cases) {
        auto after = Game();
        c.edit(*after);
        const Lines lines = View(*before, *after);
        // Every case edits a field of a record in use, so there is a line to look at; front() on
        // an empty vector would be undefined.
        ASSERT_FALSE(lines.empty()) << c.what;
        // The first line and the predicate are held to the same answer, so the two cannot drift
        // apart.
        EXPECT_EQ(lines.front() == kDifferentGames, c.different) << c.what;
        EXPECT_EQ(LookLikeDifferentGames(*before, *after), c.different) << c.what;
    }
    EXPECT_EQ(std::string(kDifferentGames), "These look like two different games.");
}

TEST(DiffView, AColonyWhosePlanetIsOutsideItsTableKeepsItsPlainLabel)
{
    auto game = Game();
    EXPECT_EQ(ColonyLabel(*game, 12), "colony 12 (Orion II, Psiros)");
    // The count is the first index past the end of the table. The label then loses the owner's
    // name as well as the system's.
    game->colony(12).setPlanet(PlanetRecord::kCount);
    EXPECT_EQ(ColonyLabel(*game, 12), "colony 12");
    // The planet link is repaired first, so that the next check fails at the system link alone.
    game->colony(12).setPlanet(41);
    game->planet(41).setSystem(StarRecord::kCount);
    EXPECT_EQ(ColonyLabel(*game, 12), "colony 12");
}
