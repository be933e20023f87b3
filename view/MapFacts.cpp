/*
 * Works out what the map's surroundings say about a save: texts for the pointer, systems, fleets
 * and zoom, a row of figures for each player in use, and the search for a system by name or by
 * direction. SystemOwners condenses the colonies into one byte of player bits per system, which
 * the caller passes on to SystemText and SystemDescription. PlaceOf decides which colonies count,
 * both there and in PlayerRows, so the two agree. FindSystem answers with a position in the list
 * it is given, which for a list from SystemNames is the star's number in the MapIndex.
 */
#include "MapFacts.h"

#include "GameText.h"
#include "Translations.h"

#include <QCoreApplication>
#include <QLocale>

#include <QCoreApplication>

#include <array>
#include <cstdlib>

namespace nuvask {

namespace {

// A square, edges included, not a circle: 10 off in both x and y still counts. The relation does
// not chain: of ships at x 0, 10 and 20 on one line, the middle one is near both others, but the
// outer two are not near each other.
bool AtPlaceOf(ConstShipRecord a, ConstShipRecord b)
{
    return std::abs(a.x() - b.x()) <= 10 && std::abs(a.y() - b.y()) <= 10;
}

bool UnderWay(ConstShipRecord ship)
{
    // Both must hold: a ship that is away from a system but has no turns left is not under way.
    return ship.status() != ShipStatus::kAtSystem && ship.turnsLeft() != 0;
}

// A number for reading in the locale's digits, without grouping: "x 1518", as the game has it.
QString ReadingNumber(int n)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(n);
}

QString OwnerName(const SaveImage &image, int owner)
{
    if (SaveImage::isPlayer(owner)) {
        const ConstPlayerRecord p = image.player(owner);
        // One arg call for both names, so that a "%2" within the first is not taken for a
        // placeholder.
        return QStringLiteral("%1 (%2)").arg(FromGameText(p.name()), FromGameText(p.raceName()));
    }
    if (owner > Owner::kLastPlayer && owner <= Owner::kLast)
        return FromGameText(kNonPlayerOwnerNames[owner - Owner::kLastPlayer - 1]);
    //: %1 is the owner code of a ship that names no known owner
    return QCoreApplication::translate("MapFacts", "owner %1").arg(owner);
}

QString OwnerList(const SaveImage &image, std::uint8_t mask)
{
    QStringList names;
    for (int p : PlayersIn(mask))
        names << FromGameText(image.player(p).name());
    return names.join(QStringLiteral(", "));
}

// Both numbers have passed PlaceOf's checks, so callers use them as a bit number and an index
// without testing again.
struct PlacedColony
{
    int owner;
    int system;
};

// A colony of a player on a planet of a system: in use, its indices naming records, and its
// planet naming it back (a record left behind by a deleted colony is not counted).
std::optional<PlacedColony> PlaceOf(const SaveImage &image, int c)
{
    const ConstColonyRecord colony = image.colony(c);
    // The planet number is tested before it is used to fetch the record below.
    if (colony.isFree() || !SaveImage::isPlayer(colony.owner()) || !SaveImage::isPlanet(colony.planet()))
        return std::nullopt;
    const ConstPlanetRecord planet = image.planet(colony.planet());
    // A planet names a single colony, so at most one record counts for each planet.
    if (planet.colony() != c || !SaveImage::isStar(planet.system()))
        return std::nullopt;
    return PlacedColony{colony.owner(), planet.system()};
}

QString ShownName(ConstStarRecord star)
{
    return star.isBlackHole() ? QCoreApplication::translate("MapFacts", "Black Hole") : FromGameText(star.name());
}

} // namespace

OwnerMasks SystemOwners(const SaveImage &image)
{
    OwnerMasks masks{};
    for (int c = 0; c < ColonyRecord::kCount; ++c) {
        // Player p is bit p: colonies of players 0 and 3 give 1 | 8 = 9. Further colonies of the
        // same player change nothing.
        if (const std::optional<PlacedColony> placed = PlaceOf(image, c))
            masks[static_cast<std::size_t>(placed->system)] |= static_cast<std::uint8_t>(1u << placed->owner);
    }
    return masks;
}

// The reverse of the masks in SystemOwners, in ascending order: 9 gives 0 and 3.
std::vector<int> PlayersIn(std::uint8_t mask)
{
    std::vector<int> players;
    for (int p = 0; p < PlayerRecord::kCount; ++p) {
        if (mask & (1u << p))
            players.push_back(p);
    }
    return players;
}

QString PointerText(QPoint mapPixel, const map::Scale &scale)
{
    // The numbers in the locale's digits: they are read, never typed back.
    //: The pointer's place on the map in galaxy units
    return QCoreApplication::translate("MapFacts", "x %1, y %2")
        .arg(ReadingNumber(map::UnitX(mapPixel.x(), scale)), ReadingNumber(map::UnitY(mapPixel.y(), scale)));
}

QString SystemText(const SaveImage &image, int system, const OwnerMasks &owners)
{
    const QString name = ShownName(image.star(system));
    const std::uint8_t mask = owners[static_cast<std::size_t>(system)];
    return mask ? QStringLiteral("%1: %2").arg(name, OwnerList(image, mask)) : name;
}

QString SystemDescription(const SaveImage &image, int system, const OwnerMasks &owners)
{
    const ConstStarRecord star = image.star(system);
    //: %1 is the system's name, %2 and %3 its place in galaxy units
    const QString at =
        QCoreApplication::translate("MapFacts", "%1, x %2, y %3").arg(ShownName(star)).arg(star.x()).arg(star.y());
    const std::uint8_t mask = owners[static_cast<std::size_t>(system)];
    return mask ? QStringLiteral("%1: %2").arg(at, OwnerList(image, mask)) : at;
}

QString FleetText(const SaveImage &image, const MapIndex &index, ConstShipRecord ship)
{
    // The fleet is gathered around the given ship: those of its owner in the index that AtPlaceOf
    // accepts, itself included if it is listed. Each call goes through the whole index.
    int ships = 0;
    int underWay = 0;
    for (const MapIndex::ShipEntry &e : index.ships()) {
        if (e.ship.owner() != ship.owner() || !AtPlaceOf(e.ship, ship))
            continue;
        ++ships;
        if (UnderWay(e.ship))
            ++underWay;
    }
    //: %1 is the owner, "Oraborus (Trilarian)"; %n the ships of the fleet; %2 how many of them are under way
    return TranslateCount("MapFacts", QT_TRANSLATE_N_NOOP("MapFacts", "Fleet of %1: %n ship(s), %2 under way"), ships)
        .arg(OwnerName(image, ship.owner()))
        .arg(underWay);
}

QString ZoomText(int percent)
{
    //: The map's zoom as a percentage, as the status bar shows it
    return QCoreApplication::translate("MapFacts", "%1 %").arg(ReadingNumber(percent));
}

QString PlayerColorName(int color)
{
    // In the order of map::kPlayerColors.
    static constexpr std::array<const char *, 8> kNames = {
        QT_TRANSLATE_NOOP("PlayerColor", "Red"),    QT_TRANSLATE_NOOP("PlayerColor", "Yellow"),
        QT_TRANSLATE_NOOP("PlayerColor", "Green"),  QT_TRANSLATE_NOOP("PlayerColor", "Grey"),
        QT_TRANSLATE_NOOP("PlayerColor", "Blue"),   QT_TRANSLATE_NOOP("PlayerColor", "Brown"),
        QT_TRANSLATE_NOOP("PlayerColor", "Purple"), QT_TRANSLATE_NOOP("PlayerColor", "Orange"),
    };
    // This ties only the number of names to the palette; the order must be kept by hand.
    static_assert(kNames.size() == map::kPlayerColors.size());
    if (color < 0 || static_cast<std::size_t>(color) >= kNames.size())
        return QCoreApplication::translate("PlayerColor", "Colour %1").arg(color);
    // The table holds the untranslated words, so the lookup here follows the language in use at
    // the time of the call.
    return QCoreApplication::translate("PlayerColor", kNames[static_cast<std::size_t>(color)]);
}

std::vector<PlayerRow> PlayerRows(const SaveImage &image)
{
    std::vector<PlayerRow> rows;
    const int n = image.playersInUse();
    for (int p = 0; p < n; ++p) {
        const ConstPlayerRecord player = image.player(p);
        const std::uint8_t c = player.color();
        // A colour number beyond the palette is drawn white, and PlayerColorName gives it as a
        // number. The counts start at 0 for the loops below, which rely on player p being at
        // rows[p].
        rows.push_back({p, c < map::kPlayerColors.size() ? map::kPlayerColors[c] : map::kWhite,
                        FromGameText(player.name()), FromGameText(player.raceName()), 0, 0, PlayerColorName(c)});
    }
    for (int c = 0; c < ColonyRecord::kCount; ++c) {
        const std::optional<PlacedColony> placed = PlaceOf(image, c);
        // PlaceOf accepts any player number, also one from n up, which has no row.
        if (placed && placed->owner < n)
            ++rows[static_cast<std::size_t>(placed->owner)].colonies;
    }
    for (int s = 0; s < ShipRecord::kCount; ++s) {
        const ConstShipRecord ship = image.ship(s);
        if (ship.isNamed() && !ship.isHidden() && ship.owner() < n)
            ++rows[static_cast<std::size_t>(ship.owner())].ships;
    }
    return rows;
}

// Entry k must stay the name of star k, as FindSystem's result is a position in this list; do not
// sort it or leave names out.
QStringList SystemNames(const MapIndex &index)
{
    QStringList names;
    for (int k = 0; k < index.starCount(); ++k)
        names << FromGameText(index.star(k).name());
    return names;
}

QStringList FindCandidates(const QStringList &names, const QString &text)
{
    QStringList found;
    for (const QString &name : names) {
        // The text is compared as given, leading blanks included, and names that occur twice are
        // listed twice.
        if (name.startsWith(text, Qt::CaseInsensitive))
            found << name;
    }
    return found;
}

Expected<int> FindSystem(const QStringList &names, const QString &text)
{
    const QString wanted = text.trimmed();
    if (!wanted.isEmpty()) {
        // Whole names go first, over the full list: "Sol" finds Sol even when Solaria stands
        // before it. Within each pass the lowest position wins, and case is ignored. A blank text
        // skips both passes and fails.
        for (int k = 0; k < names.size(); ++k) {
            if (names[k].compare(wanted, Qt::CaseInsensitive) == 0)
                return k;
        }
        for (int k = 0; k < names.size(); ++k) {
            if (names[k].startsWith(wanted, Qt::CaseInsensitive))
                return k;
        }
    }
    //: %1 is the name typed in Find System
    return Result::failure(QCoreApplication::translate("MapFacts", "No system called %1.").arg(text).toStdString());
}

std::optional<int> NeighbourSystem(const MapIndex &index, int from, Direction direction)
{
    // A start outside the index, such as -1, has no neighbour.
    if (from < 0 || from >= index.starCount())
        return std::nullopt;
    const QPoint a = index.starPixel(index.star(from));
    std::optional<int> best;
    long long bestDistance = 0;
    for (int k = 0; k < index.starCount(); ++k) {
        const QPoint b = index.starPixel(index.star(k));
        // Held as long long so that the squares summed below do not overflow an int.
        const long long dx = b.x() - a.x();
        const long long dy = b.y() - a.y();
        // Along the direction, and at least as far along it as across it.
        long long along = 0;
        long long across = 0;
        switch (direction) {
        case Direction::Left:
            // along is positive for a system that lies the wanted way. Pixel y grows downwards,
            // hence the minus for Up.
            along = -dx;
            across = dy;
            break;
        case Direction::Right:
            along = dx;
            across = dy;
            break;
        case Direction::Up:
            along = -dy;
            across = dx;
            break;
        case Direction::Down:
            along = dy;
            across = dx;
            break;
        }
        // Leaves a quarter of the plane, its diagonals included. For Right, an offset of (30, -20)
        // passes with along 30 and across -20, while (20, 30) fails and belongs to Down. A system
        // on the same pixel has along 0 and is not reached in any direction.
        if (k == from || along <= 0 || std::llabs(across) > along)
            continue;
        const long long distance = dx * dx + dy * dy;
        // Squared distances order as the distances do: (30, -20) gives 1300 and beats (40, 0) with
        // 1600, though the latter lies straight ahead. On a tie the lower index stays.
        if (!best || distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace nuvask
