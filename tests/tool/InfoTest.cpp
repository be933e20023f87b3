/*
 * Checks the text that GameInfo writes for the demo galaxy. A table of cases each changes a fresh
 * galaxy, the text is split into lines, and the line that begins with the case's label must match
 * exactly; these cases cover how wormhole pairs and ships under way are counted. A separate test
 * covers the columns of the player rows when names need escapes.
 */
#include <DemoGalaxy.h>
#include <GameInfo.h>
#include <SaveImage.h>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace nuvask;
using tool::GameInfo;

namespace {

// Indices in the demo galaxy that the cases below change.
constexpr int kSol = 1, kRigel = 8, kRegulus = 17;
constexpr int kPlayerShipUnderWay = 4, kAntaranUnderWay = 13;

std::vector<std::string> InfoLines(const SaveImage &image)
{
    std::vector<std::string> lines;
    std::istringstream text(GameInfo(image));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// Returns the first match. A missing line gives a text that equals no expected one, so the failure
// shows which label was looked for.
std::string LineStartingWith(const std::vector<std::string> &lines, const std::string &label)
{
    for (const std::string &line : lines) {
        if (line.rfind(label, 0) == 0)
            return line;
    }
    return "no line " + label;
}

struct InfoCase
{
    const char *name;
    std::function<void(SaveImage &)> change;
    std::string line;
};

// Rigel and Regulus are the demo's one pair, and a pair counts only when each end names the other.
// Pointing Rigel at itself leaves two systems with a wormhole but no pair; clearing Regulus leaves
// only Rigel's one-way link.
const InfoCase kCases[] = {
    {"the demo as it is", [](SaveImage &) {}, "Wormholes         1 pair, 2 systems with a wormhole"},
    {"a system wormholed to itself is no pair", [](SaveImage &g) { g.star(kSol).setWormholeTo(kSol); },
     "Wormholes         1 pair, 3 systems with a wormhole"},
    {"one end wormholed to itself, the other to it", [](SaveImage &g) { g.star(kRigel).setWormholeTo(kRigel); },
     "Wormholes         0 pairs, 2 systems with a wormhole"},
    {"a one-way wormhole", [](SaveImage &g) { g.star(kRegulus).setWormholeTo(StarRecord::kNoWormhole); },
     "Wormholes         0 pairs, 1 system with a wormhole"},
    {"the demo's ships", [](SaveImage &) {}, "Ships             14 live (6 under way, 3 monsters), 1 deleted, 0 hidden; count word 15"},
    // The map puts such a ship back at its system.
    {"an Antaran ship with no turns left has arrived", [](SaveImage &g) { g.ship(kAntaranUnderWay).setTurnsLeft(0); },
     "Ships             14 live (5 under way, 3 monsters), 1 deleted, 0 hidden; count word 15"},
    {"a player's ship with no turns left is still under way",
     [](SaveImage &g) { g.ship(kPlayerShipUnderWay).setTurnsLeft(0); },
     "Ships             14 live (6 under way, 3 monsters), 1 deleted, 0 hidden; count word 15"},
};

void PrintTo(const InfoCase &c, std::ostream *os)
{
    *os << c.name;
}

class InfoLineTest : public testing::TestWithParam<InfoCase>
{};

TEST_P(InfoLineTest, ShowsItsLine)
{
    auto image = std::make_unique<SaveImage>();
    BuildDemoGalaxy(*image);
    GetParam().change(*image);
    // The label is the first word of the expected line, such as "Ships", so no earlier line of the
    // text may begin with it.
    const std::string label = GetParam().line.substr(0, GetParam().line.find(' '));
    EXPECT_EQ(LineStartingWith(InfoLines(*image), label), GetParam().line);
}

// Test names may hold only letters, digits and underscores, so "a one-way wormhole" becomes
// a_one_way_wormhole; two cases must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Demo, InfoLineTest, testing::ValuesIn(kCases), [](const testing::TestParamInfo<InfoCase> &line) {
    std::string name;
    for (const char *c = line.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(GameInfo, EscapedPlayerNamesKeepTheColumnsInLine)
{
    auto image = std::make_unique<SaveImage>();
    BuildDemoGalaxy(*image);
    // The literal is split because a hex escape takes in every hex digit that follows it. The name
    // shows as 8 * 4 + 8 = 40 characters and sets the width of the column.
    image->player(1).setName("\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B"
                             "12345678"); // 8 escapes of 4 characters each
    image->player(2).setName("Tor\tMekhan");
    const std::vector<std::string> lines = InfoLines(*image);
    // The race column starts after the widest name and one space, in every row.
    EXPECT_EQ(LineStartingWith(lines, "  0"),
              R"(  0  "Aurelia Vex"                              Human      human             420 credits)");
    EXPECT_EQ(LineStartingWith(lines, "  1"),
              R"(  1  "\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B12345678" Sakkra     computer          185 credits)");
    EXPECT_EQ(LineStartingWith(lines, "  2"),
              R"(  2  "Tor\x09Mekhan"                            Meklar     computer          260 credits)");
}

} // namespace
