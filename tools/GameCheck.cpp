/*
 * Cross-checks the records of a loaded save image against each other and returns one line of text
 * for each contradiction, without changing the image. CheckGame makes a Checker for a single run,
 * which goes through the star count, systems, lane masks, planets, colonies, ships and leaders in
 * that order. The systems must come before the planets, because their orbits mark the planets that
 * they hold and the planet pass reports those left unmarked. Indexes read from the save are
 * range-checked before they are used to look up another record.
 */
#include "GameCheck.h"

#include <PrintableText.h>

#include <LaneMasks.h>
#include <NameTables.h>
#include <SaveImage.h>

#include <array>
#include <cstdio>
#include <string>

namespace nuvask::tool {

namespace {

std::string Quoted(const std::string &raw)
{
    return "\"" + Printable(raw) + "\"";
}

// Two digits for each byte in array order, so the bytes 0x05 and 0xa0 give "05a0".
std::string Hex(const LaneMask &bytes)
{
    std::string out;
    // Two digits and the terminating zero that snprintf writes.
    char two[3];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned>(byte));
        out += two;
    }
    return out;
}

// Keeps a reference to the image, which must outlive the checker. It is good for one run: the
// marks in m_referenced are not cleared and run() gives the findings away.
class Checker
{
public:
    explicit Checker(const SaveImage &image) : m_image(image), m_systems(image.systemsInUse()) {}

    std::vector<std::string> run()
    {
        checkStarCount();
        for (int s = 0; s < m_systems; ++s)
            checkSystem(s);
        checkLaneMasks();
        for (int p = 0; p < PlanetRecord::kCount; ++p)
            checkPlanet(p);
        for (int c = 0; c < ColonyRecord::kCount; ++c)
            checkColony(c);
        for (int i = 0; i < ShipRecord::kCount; ++i)
            checkShip(i);
        for (int i = 0; i < LeaderRecord::kCount; ++i)
            checkLeader(i);
        // A member is not moved by a plain return; without std::move the whole list would be
        // copied.
        return std::move(m_findings);
    }

private:
    // The wide signed parameter takes 16-bit fields and negative values alike: -1 stays -1 and is
    // refused, where an unsigned comparison would make it a huge number.
    bool inUse(long long system) const { return system >= 0 && system < m_systems; }

    void report(const std::string &record, const std::string &what) { m_findings.push_back(record + ": " + what); }

    std::string systemRef(int s) { return std::to_string(s) + " " + Quoted(m_image.star(s).name()); }
    std::string star(int s) { return "star " + systemRef(s); }

    // A body has no name of its own: it is named by the place that it claims.
    std::string place(int p)
    {
        const ConstPlanetRecord planet = m_image.planet(p);
        // The planet's system number is unchecked data, so the star's name is looked up only when
        // the number is in use; otherwise the bare number is shown.
        if (!inUse(planet.system()))
            return "system " + std::to_string(planet.system()) + ", orbit " + std::to_string(planet.orbit());
        return Printable(m_image.star(planet.system()).name()) + ", orbit " + std::to_string(planet.orbit());
    }
    std::string planet(int p) { return "planet " + std::to_string(p) + " \"" + place(p) + "\""; }

    std::string colony(int c)
    {
        const std::uint16_t p = m_image.colony(c).planet();
        // The range test has to come first, since it guards the planet lookup. With no usable
        // planet the name stays empty, as in: colony 7 "".
        const std::string name = SaveImage::isPlanet(p) && !m_image.planet(p).isFree() ? place(p) : std::string();
        return "colony " + std::to_string(c) + " \"" + name + "\"";
    }

    void checkStarCount()
    {
        if (m_image.starCount() != m_systems) {
            report("star count", "the count byte says " + std::to_string(m_image.starCount()) + ", "
                                     + std::to_string(m_systems) + " systems are named");
        }
    }

    void checkSystem(int s)
    {
        const ConstStarRecord record = m_image.star(s);
        const GalaxyExtent extent = GalaxyExtentOf(m_image.galaxySize());
        // Coordinates run from 0 to one below the extent, so x equal to the width is already
        // outside.
        if (record.x() >= extent.width || record.y() >= extent.height) {
            report(star(s), "position " + std::to_string(record.x()) + ", " + std::to_string(record.y()) + " lies outside the galaxy of "
                                + std::to_string(extent.width) + " x " + std::to_string(extent.height));
        }

        const std::uint8_t to = record.wormholeTo();
        if (to != StarRecord::kNoWormhole) {
            // A wormhole must lead back to where it starts. If 3 leads to 7 and 7 leads to 9, star
            // 3 is reported; star 7 gets its own report unless 9 leads back to it. A system that
            // leads to itself passes.
            if (!inUse(to)) {
                report(star(s), "wormhole to " + std::to_string(to) + ", not a system in use");
            } else if (m_image.star(to).wormholeTo() != s) {
                const std::uint8_t back = m_image.star(to).wormholeTo();
                // The way back is unchecked too, so its star is named only if it is in use.
                const std::string target = back == StarRecord::kNoWormhole ? std::string("none")
                                           : inUse(back)                   ? systemRef(back)
                                                                           : std::to_string(back);
                report(star(s), "wormhole to " + systemRef(to) + ", which leads to " + target);
            }
        }

        for (int k = 0; k < StarRecord::kOrbitCount; ++k) {
            const std::uint16_t p = record.orbit(k);
            if (p == StarRecord::kEmptyOrbit)
                continue;
            const std::string holds = "orbit " + std::to_string(k) + " holds planet " + std::to_string(p);
            if (!SaveImage::isPlanet(p)) {
                report(star(s), holds + ", outside the planet table");
                continue;
            }
            // Set only after the range check, as p is the array index. It is set even if the
            // record turns out free or claims another place: that is reported here, and the planet
            // pass need not call it unreferenced as well. If two orbits hold one planet, its
            // record can match only one of them, and the other is reported.
            m_referenced[p] = true;
            const ConstPlanetRecord body = m_image.planet(p);
            if (body.isFree())
                report(star(s), holds + ", a free record");
            else if (body.system() != s || body.orbit() != k)
                report(star(s), holds + ", which lies in orbit " + std::to_string(body.orbit()) + " of system "
                                    + std::to_string(body.system()));
        }
    }

    // Only the counted systems get new masks at a save.
    void checkLaneMasks()
    {
        const std::vector<LaneMask> recomputed = ComputeLaneMasks(m_image);
        for (std::size_t s = 0; s < recomputed.size(); ++s) {
            const LaneMask stored = m_image.star(static_cast<int>(s)).lanes();
            if (stored != recomputed[s]) {
                report(star(static_cast<int>(s)),
                       "lane mask " + Hex(stored) + " differs from the recomputed " + Hex(recomputed[s]));
            }
        }
    }

    void checkPlanet(int p)
    {
        const ConstPlanetRecord body = m_image.planet(p);
        if (body.isFree())
            return;
        // Relies on checkSystem having run for every system in use.
        if (!m_referenced[p])
            report(planet(p), "in no orbit of a system in use");

        const std::uint16_t c = body.colony();
        if (c == PlanetRecord::kNoColony)
            return;
        const std::string has = "colony " + std::to_string(c);
        if (!SaveImage::isColony(c)) {
            report(planet(p), has + ", outside the colony table");
            return;
        }
        const ConstColonyRecord settlement = m_image.colony(c);
        // Only the first fault of the link is reported. If planet 12 names colony 4 but colony 4
        // lies on planet 30, the kind of body is not looked at.
        if (settlement.isFree())
            report(planet(p), has + ", a free record");
        else if (settlement.planet() != p)
            report(planet(p), has + ", which lies on planet " + std::to_string(settlement.planet()));
        else if (body.kind() != PlanetRecord::kKindPlanet)
            report(planet(p), "carries " + has + " but is of kind " + NameOf(OrbitObjectNames, body.kind()));
    }

    void checkColony(int c)
    {
        const ConstColonyRecord settlement = m_image.colony(c);
        if (settlement.isFree())
            return;
        // No return here: a bad owner does not hide a bad planet below.
        if (!SaveImage::isPlayer(settlement.owner()))
            report(colony(c), "owner " + std::to_string(settlement.owner()) + " is not a player");

        const std::uint16_t p = settlement.planet();
        const std::string on = "planet " + std::to_string(p);
        if (!SaveImage::isPlanet(p)) {
            report(colony(c), on + ", outside the planet table");
            return;
        }
        const ConstPlanetRecord body = m_image.planet(p);
        // The reverse of the link tested in checkPlanet. If two colonies claim one planet, it can
        // name only one of them, so the other is found here.
        if (body.isFree()) {
            report(colony(c), on + ", a free record");
        } else if (body.colony() != c) {
            const std::string its =
                body.colony() == PlanetRecord::kNoColony ? std::string("none") : std::to_string(body.colony());
            report(colony(c), on + " does not carry it (its colony is " + its + ")");
        }
    }

    void checkShip(int i)
    {
        const ConstShipRecord ship = m_image.ship(i);
        if (!ship.isNamed() || ship.isHidden())
            return;
        const std::string name = "ship " + std::to_string(i) + " " + Quoted(ship.name());
        if (ship.owner() > Owner::kLast)
            report(name, "owner " + std::to_string(ship.owner()) + " is not an owner code");

        const std::uint16_t location = ship.location();
        switch (ship.status()) {
        case ShipStatus::kAtSystem:
            // A ship at a system may have kNone as its location; the travelling states below make
            // no such exception.
            if (location != ShipRecord::kNone && !inUse(location))
                report(name, "at system " + std::to_string(location) + ", not a system in use");
            break;
        case ShipStatus::kTravellingNonPlayer:
        case ShipStatus::kTravellingPlayer:
            // A location below the base names the system itself.
            if (!inUse(DecodeLocation(ship.status(), location)))
                report(name, "bound for location " + std::to_string(location) + ", which names no system in use");
            break;
        default:
            break; // other states carry no location that the editor follows
        }

        // Values of 100 and more are shown as no hero.
        const std::uint16_t hero = ship.hero();
        // Hero 99 is reported if it lies outside the leader table, hero 100 is not.
        if (hero < 100 && !SaveImage::isLeader(hero))
            report(name, "hero " + std::to_string(hero) + " is outside the leader table");
    }

    void checkLeader(int i)
    {
        const ConstLeaderRecord leader = m_image.leader(i);
        const std::string name = "leader " + std::to_string(i) + " " + Quoted(leader.name());
        // -1 is no place, and values above 1000 are shown as none.
        const int location = leader.location();
        // Location 1000 is still tested and 1001 is not; a negative value other than -1 is
        // reported.
        if (location != -1 && location <= 1000 && !inUse(location))
            report(name, "location " + std::to_string(location) + ", not a system in use");
        const int owner = leader.owner();
        if (owner != -1 && !SaveImage::isPlayer(owner))
            report(name, "owner " + std::to_string(owner) + " is not a player");
    }

    const SaveImage &m_image;
    const int m_systems;
    // Indexed by planet number; the braces start every mark at false.
    std::array<bool, PlanetRecord::kCount> m_referenced{};
    std::vector<std::string> m_findings;
};

} // namespace

// An empty result means that no check found a contradiction. The findings are strings of their
// own, so they stay valid after the image is gone.
std::vector<std::string> CheckGame(const SaveImage &image)
{
    return Checker(image).run();
}

} // namespace nuvask::tool
