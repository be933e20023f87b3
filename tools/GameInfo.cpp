/*
 * Builds the summary by walking the image table by table and appending each fact to a Report,
 * whose text is returned at the end. Systems and players are walked up to the image's own in-use
 * counts, while ships, colonies and leaders are walked over every slot and the unused ones skipped
 * or left uncounted. Names read from the game go through Printable before they are shown. Stored
 * counts are printed beside the counted ones, so that a difference can be seen.
 */
#include "GameInfo.h"

#include <PrintableText.h>

#include <NameTables.h>
#include <SaveImage.h>

#include <algorithm>
#include <string>
#include <vector>

namespace nuvask::tool {

namespace {

// Shared by the fact lines and the row labels of the Antaran table, so that both start their
// values in the same column.
constexpr std::size_t kLabelWidth = 18;

// Gathers the text: line pads a label to the common width, raw takes a row with its own layout,
// and both add the newline. take moves the text out, so it is called once, last.
class Report
{
public:
    void line(std::string_view label, const std::string &value)
    {
        m_text += PadRight(label, kLabelWidth) + value + "\n";
    }
    void raw(const std::string &text) { m_text += text + "\n"; }
    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
};

// Only adds an "s", so it suits regular plurals: 1 gives "1 pair", 0 gives "0 pairs".
std::string Count(int n, std::string_view thing)
{
    return std::to_string(n) + " " + std::string(thing) + (n == 1 ? "" : "s");
}

std::string Level(std::uint16_t code)
{
    // The editor shows an unknown code as Small.
    const int index = AntaranSettings::levelIndex(code);
    // The raw code follows the name, so that an unknown code can be told from a real Small.
    std::string text(AntaranLevelNames[static_cast<std::size_t>(index)]);
    text += " (" + std::to_string(code) + ")";
    return text;
}

} // namespace

std::string GameInfo(const SaveImage &image)
{
    Report out;

    const std::uint8_t sizeCode = image.galaxySize();
    const GalaxyExtent extent = GalaxyExtentOf(sizeCode);
    out.line("Galaxy size", std::to_string(sizeCode) + " (" + std::to_string(extent.width) + " x "
                                + std::to_string(extent.height) + " units)");

    const int systems = image.systemsInUse();
    out.line("Systems", std::to_string(systems) + " named, count byte " + std::to_string(image.starCount()));
    // Without a system in use there is no first one to describe, and the line is left out.
    if (systems > 0) {
        const ConstStarRecord first = image.star(0);
        out.line("First system",
                 "\"" + Printable(first.name()) + "\" at " + std::to_string(first.x()) + ", " + std::to_string(first.y()));
    }
    int blackHoles = 0, wormholePairs = 0, wormholeEnds = 0;
    for (int s = 0; s < systems; ++s) {
        const ConstStarRecord star = image.star(s);
        blackHoles += star.isBlackHole();
        const std::uint8_t to = star.wormholeTo();
        if (to == StarRecord::kNoWormhole)
            continue;
        // Counts every star that has a wormhole, even one whose target does not point back, so
        // this can exceed twice the pairs.
        ++wormholeEnds;
        // A pair counts once, from its lower-numbered end: stars 3 and 7 that name each other
        // count at 3, while at 7 the target is not greater. The range test must stand before
        // image.star(to), because the byte may name a star beyond those in use.
        if (to > s && to < systems && image.star(to).wormholeTo() == s)
            ++wormholePairs;
    }
    out.line("Black holes", std::to_string(blackHoles));
    out.line("Wormholes", Count(wormholePairs, "pair") + ", " + Count(wormholeEnds, "system") + " with a wormhole");

    const int players = image.playersInUse();
    out.line("Players", std::to_string(players));
    // Escaped characters make a name wider than its 16 characters: the column takes the widest.
    std::vector<std::string> names;
    // 16 characters, two quotes and one space.
    std::size_t nameWidth = 19;
    for (int p = 0; p < players; ++p) {
        names.push_back("\"" + Printable(image.player(p).name()) + "\"");
        // The extra one keeps a space between the closing quote and the next column.
        nameWidth = std::max(nameWidth, DisplayWidth(names.back()) + 1);
    }
    for (int p = 0; p < players; ++p) {
        const ConstPlayerRecord player = image.player(p);
        out.raw("  " + std::to_string(p) + "  " + PadRight(names[static_cast<std::size_t>(p)], nameWidth)
                + PadRight(NameOf(RaceNames, player.picture()), 11) + PadRight(player.isHuman() ? "human" : "computer", 10)
                + PadLeft(std::to_string(player.credits()), 11) + " credits");
    }

    int live = 0, underWay = 0, deleted = 0, hidden = 0, monsters = 0;
    for (int i = 0; i < ShipRecord::kCount; ++i) {
        const ConstShipRecord ship = image.ship(i);
        if (!ship.isNamed())
            continue;
        if (ship.status() == ShipStatus::kDeleted) {
            ++deleted;
        } else if (ship.status() == ShipStatus::kHidden) {
            ++hidden;
        } else {
            // Any status other than deleted or hidden counts as live, unknown ones included. The
            // next two counts are parts of this one.
            ++live;
            // The map puts a non-player ship with no turns left back at its system.
            const bool arrived = ship.status() == ShipStatus::kTravellingNonPlayer && ship.turnsLeft() == 0;
            // A player's travelling ship counts whatever its turns left; a non-player one only
            // while it has some.
            underWay += !arrived && (ship.status() == ShipStatus::kTravellingNonPlayer || ship.status() == ShipStatus::kTravellingPlayer);
            // Relies on the order of the owner codes: kGuardian and all above it count as
            // monsters.
            monsters += ship.owner() >= Owner::kGuardian;
        }
    }
    out.line("Ships", std::to_string(live) + " live (" + std::to_string(underWay) + " under way, "
                          + Count(monsters, "monster") + "), " + std::to_string(deleted) + " deleted, "
                          + std::to_string(hidden) + " hidden; count word " + std::to_string(image.shipCount()));

    int colonies = 0, outposts = 0;
    for (int c = 0; c < ColonyRecord::kCount; ++c) {
        const ConstColonyRecord colony = image.colony(c);
        if (colony.isFree())
            continue;
        ++colonies;
        // Outposts are included in the colony count, not added to it.
        outposts += colony.outpost() != 0;
    }
    out.line("Colonies", std::to_string(colonies) + " (" + Count(outposts, "outpost") + "); count word "
                             + std::to_string(image.colonyCount()));

    int leaders = 0, serving = 0;
    for (int i = 0; i < LeaderRecord::kCount; ++i) {
        const ConstLeaderRecord leader = image.leader(i);
        leaders += !leader.name().empty();
        // Counted apart from the names, so a record without a name still counts here if its owner
        // is a player. An owner outside the player range, negative or too high, does not.
        serving += leader.owner() >= 0 && leader.owner() < PlayerRecord::kCount;
    }
    out.line("Leaders in use", std::to_string(leaders) + " named of " + std::to_string(LeaderRecord::kCount) + ", "
                                   + std::to_string(serving) + " serving a player");

    const ConstAntaranSettings antarans = image.antarans();
    out.line("Antarans", "invasion chance " + std::to_string(antarans.invasionChance()) + ", offensive level "
                             + Level(antarans.offensiveLevel()) + ", defensive level " + Level(antarans.defensiveLevel()));
    // The four rows grow together, one 12-wide cell per ship class, so that each class's numbers
    // stand under its name.
    std::string header = PadRight("", kLabelWidth);
    std::string defensive = PadRight("  Defensive", kLabelWidth);
    std::string offensive = PadRight("  Offensive", kLabelWidth);
    std::string deploy = PadRight("  Off. Deploy", kLabelWidth);
    for (int k = 0; k < AntaranSettings::kShipClassCount; ++k) {
        header += PadLeft(AntaranShipClassNames[static_cast<std::size_t>(k)], 12);
        defensive += PadLeft(std::to_string(antarans.defensiveCount(k)), 12);
        offensive += PadLeft(std::to_string(antarans.offensiveCount(k)), 12);
        deploy += PadLeft(std::to_string(antarans.deployCount(k)), 12);
    }
    out.raw(header);
    out.raw(defensive);
    out.raw(offensive);
    out.raw(deploy);
    return out.take();
}

} // namespace nuvask::tool
