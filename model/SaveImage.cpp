/*
 * Finds records and counters in one flat array of bytes and hands out views that point straight
 * into it, so a write through a view changes the image itself. Compile-time checks first prove
 * that the tables, counters and gaps join without a hole or an unplanned overlap. Each access by
 * index then passes the same range check before an address is formed. The searches are built on
 * the read-only views, and the stored counters are kept apart from them: neither side updates the
 * other.
 */
#include "SaveImage.h"

#include "Check.h"

namespace nuvask {

// The directory of the image: each table ends where the next field begins.
static_assert(ColonyRecord::kCountOffset + ColonyRecord::kCountWidth == ColonyRecord::kTableOffset);
// A gap is spelled out in the sum wherever bytes lie between two tables, so a changed record size
// or count stops the build here rather than shifting every later table.
static_assert(ColonyRecord::kTableOffset + ColonyRecord::kCount * ColonyRecord::kSize + SaveImage::kGapBeforePlanets
              == PlanetRecord::kTableOffset);
static_assert(PlanetRecord::kTableOffset + PlanetRecord::kCount * PlanetRecord::kSize == StarRecord::kCountOffset);
static_assert(StarRecord::kCountOffset + StarRecord::kCountWidth + SaveImage::kGapAfterStarCount == StarRecord::kTableOffset);
static_assert(StarRecord::kTableOffset + StarRecord::kCount * StarRecord::kSize == LeaderRecord::kTableOffset);
static_assert(LeaderRecord::kTableOffset + LeaderRecord::kCount * LeaderRecord::kSize + SaveImage::kGapBeforePlayers
              == PlayerRecord::kTableOffset);
// The last byte of player 7 is also the low byte of the ship count.
static_assert(PlayerRecord::kTableOffset + PlayerRecord::kCount * PlayerRecord::kSize - 1 == ShipRecord::kCountOffset);
static_assert(ShipRecord::kCountOffset + ShipRecord::kCountWidth == ShipRecord::kTableOffset);
static_assert(ShipRecord::kTableOffset + ShipRecord::kCount * ShipRecord::kSize + SaveImage::kGapAfterShips == SaveImage::kGalaxySize);
// The galaxy size is a single byte.
static_assert(SaveImage::kGalaxySize + 1 + SaveImage::kGapBeforeAntarans == AntaranSettings::kBlockOffset);
// Closes the chain at the image's end: the block starts at 203751 + 3177 = 206928, and with 1020
// trailing bytes up to 208000 it must be 52 bytes long.
static_assert(AntaranSettings::kBlockOffset + AntaranSettings::kSize + SaveImage::kTrailingBytes == SaveImage::kSize);
// The lane mask needs one bit for each star, eight to a byte.
static_assert(StarRecord::kBlackHoleLanesWidth * 8 >= StarRecord::kCount);

namespace {

// Where record index of a table begins in the image, after checking the index.
template <typename Layout>
std::size_t RecordOffset(int index, const char *what)
{
    // Checked before the cast below, which would turn a negative index into a huge offset.
    CheckIndex(what, index, Layout::kCount);
    return Layout::kTableOffset + Layout::kSize * static_cast<std::size_t>(index);
}

} // namespace

// Turns the address of a record back into its index, or gives nothing if the address is not the
// start of a record in that table.
std::optional<int> SaveImage::indexIn(const std::uint8_t *p, std::size_t table, std::size_t size, int count) const
{
    // Addresses compared as integers: p may point into a working copy outside the image.
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const auto first = reinterpret_cast<std::uintptr_t>(m_bytes.data() + table);
    const std::uintptr_t length = size * static_cast<std::size_t>(count);
    // The lower bound is tested first, so the subtraction cannot wrap. With records of 100 bytes,
    // an address 300 past the start is record 3, one 250 past it lies inside a record and gives
    // nothing, and the table's end is already out.
    if (at < first || at - first >= length || (at - first) % size != 0)
        return std::nullopt;
    return static_cast<int>((at - first) / size);
}

StarRecord SaveImage::star(int index)
{
    return StarRecord(m_bytes.data() + RecordOffset<StarLayout>(index, "star system"));
}

ConstStarRecord SaveImage::star(int index) const
{
    return ConstStarRecord(m_bytes.data() + RecordOffset<StarLayout>(index, "star system"));
}

// Counts up to the first unnamed star; named ones after it are not included. The stored star count
// is not consulted.
int SaveImage::systemsInUse() const
{
    int n = 0;
    // The bound comes first, so that a full table ends the loop before star() is asked for an
    // index out of range.
    while (n < StarRecord::kCount && star(n).isNamed())
        ++n;
    return n;
}

// A view over a copy of a star held elsewhere has no index here, even if its bytes are equal: the
// address decides, not the content.
std::optional<int> SaveImage::indexOf(ConstStarRecord star) const
{
    return indexIn(star.data(), StarRecord::kTableOffset, StarRecord::kSize, StarRecord::kCount);
}

PlanetRecord SaveImage::planet(int index)
{
    return PlanetRecord(m_bytes.data() + RecordOffset<PlanetLayout>(index, "planet"));
}

ConstPlanetRecord SaveImage::planet(int index) const
{
    return ConstPlanetRecord(m_bytes.data() + RecordOffset<PlanetLayout>(index, "planet"));
}

// Gives the lowest free index, or nothing when the table is full.
std::optional<int> SaveImage::firstFreePlanet() const
{
    for (int i = 0; i < PlanetRecord::kCount; ++i) {
        if (planet(i).isFree())
            return i;
    }
    return std::nullopt;
}

ColonyRecord SaveImage::colony(int index)
{
    return ColonyRecord(m_bytes.data() + RecordOffset<ColonyLayout>(index, "colony"));
}

ConstColonyRecord SaveImage::colony(int index) const
{
    return ConstColonyRecord(m_bytes.data() + RecordOffset<ColonyLayout>(index, "colony"));
}

std::optional<int> SaveImage::firstFreeColony() const
{
    for (int i = 0; i < ColonyRecord::kCount; ++i) {
        if (colony(i).isFree())
            return i;
    }
    return std::nullopt;
}

// Looks at the records themselves, so it does not depend on the stored colony count.
std::optional<int> SaveImage::firstColonyInUse() const
{
    for (int i = 0; i < ColonyRecord::kCount; ++i) {
        if (!colony(i).isFree())
            return i;
    }
    return std::nullopt;
}

std::uint16_t SaveImage::colonyCount() const
{
    return le::u16(m_bytes.data() + ColonyRecord::kCountOffset);
}

// Changes the counter only; the colony's record is filled separately. The sum is an int and is cut
// back to 16 bits, so 65535 would become 0.
void SaveImage::incrementColonyCount()
{
    le::setU16(m_bytes.data() + ColonyRecord::kCountOffset, static_cast<std::uint16_t>(colonyCount() + 1));
}

ShipRecord SaveImage::ship(int index)
{
    return ShipRecord(m_bytes.data() + RecordOffset<ShipLayout>(index, "ship"));
}

ConstShipRecord SaveImage::ship(int index) const
{
    return ConstShipRecord(m_bytes.data() + RecordOffset<ShipLayout>(index, "ship"));
}

std::optional<int> SaveImage::indexOf(ConstShipRecord ship) const
{
    return indexIn(ship.data(), ShipRecord::kTableOffset, ShipRecord::kSize, ShipRecord::kCount);
}

std::uint16_t SaveImage::shipCount() const
{
    return le::u16(m_bytes.data() + ShipRecord::kCountOffset);
}

// The low byte of this count is also the last byte of player 7's record, so each call changes that
// record too.
void SaveImage::incrementShipCount()
{
    le::setU16(m_bytes.data() + ShipRecord::kCountOffset, static_cast<std::uint16_t>(shipCount() + 1));
}

ShipDesign SaveImage::design(int player, int d)
{
    // The parameter hides the method of the same name, hence the explicit this. The player index
    // is checked there, while d is passed on as it is.
    return this->player(player).design(d);
}

ConstShipDesign SaveImage::design(int player, int d) const
{
    return this->player(player).design(d);
}

PlayerRecord SaveImage::player(int index)
{
    return PlayerRecord(m_bytes.data() + RecordOffset<PlayerLayout>(index, "player"));
}

ConstPlayerRecord SaveImage::player(int index) const
{
    return ConstPlayerRecord(m_bytes.data() + RecordOffset<PlayerLayout>(index, "player"));
}

// Like the stars, players count as in use up to the first one without a name.
int SaveImage::playersInUse() const
{
    int n = 0;
    while (n < PlayerRecord::kCount && player(n).isNamed())
        ++n;
    return n;
}

LeaderRecord SaveImage::leader(int index)
{
    return LeaderRecord(m_bytes.data() + RecordOffset<LeaderLayout>(index, "leader"));
}

ConstLeaderRecord SaveImage::leader(int index) const
{
    return ConstLeaderRecord(m_bytes.data() + RecordOffset<LeaderLayout>(index, "leader"));
}

AntaranSettings SaveImage::antarans()
{
    // There is a single block of these settings, at a fixed offset, so there is no index to check.
    return AntaranSettings(m_bytes.data() + AntaranSettings::kBlockOffset);
}

ConstAntaranSettings SaveImage::antarans() const
{
    return ConstAntaranSettings(m_bytes.data() + AntaranSettings::kBlockOffset);
}

} // namespace nuvask
