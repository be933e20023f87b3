#include "SaveImage.h"

#include "Check.h"

namespace nuvask {

// The directory of the image: each table ends where the next field begins.
static_assert(ColonyRecord::kCountOffset + 2 == ColonyRecord::kTableOffset);
static_assert(ColonyRecord::kTableOffset + ColonyRecord::kCount * ColonyRecord::kSize + 2 == PlanetRecord::kTableOffset);
static_assert(PlanetRecord::kTableOffset + PlanetRecord::kCount * PlanetRecord::kSize == StarRecord::kCountOffset);
static_assert(StarRecord::kCountOffset + 2 == StarRecord::kTableOffset);
static_assert(StarRecord::kTableOffset + StarRecord::kCount * StarRecord::kSize == LeaderRecord::kTableOffset);
static_assert(LeaderRecord::kTableOffset + LeaderRecord::kCount * LeaderRecord::kSize + 3 == PlayerRecord::kTableOffset);
// The last byte of player 7 is also the low byte of the ship count.
static_assert(PlayerRecord::kTableOffset + PlayerRecord::kCount * PlayerRecord::kSize - 1 == ShipRecord::kCountOffset);
static_assert(ShipRecord::kCountOffset + 2 == ShipRecord::kTableOffset);
static_assert(ShipRecord::kTableOffset + ShipRecord::kCount * ShipRecord::kSize + 154 == SaveImage::kGalaxySize);
static_assert(AntaranSettings::kBlockOffset + AntaranSettings::kSize + 1020 == SaveImage::kSize);
static_assert(StarRecord::kBlackHoleLanesWidth * 8 >= StarRecord::kCount);

std::uint8_t *SaveImage::record(std::size_t table, std::size_t size, int index, int count, const char *what)
{
    CheckIndex(what, index, count);
    return m_bytes.data() + table + size * static_cast<std::size_t>(index);
}

std::optional<int> SaveImage::indexIn(const std::uint8_t *p, std::size_t table, std::size_t size, int count) const
{
    // Addresses compared as integers: p may point into a working copy outside the image.
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const auto first = reinterpret_cast<std::uintptr_t>(m_bytes.data() + table);
    const std::uintptr_t length = size * static_cast<std::size_t>(count);
    if (at < first || at - first >= length || (at - first) % size != 0)
        return std::nullopt;
    return static_cast<int>((at - first) / size);
}

StarRecord SaveImage::star(int index)
{
    return StarRecord(record(StarRecord::kTableOffset, StarRecord::kSize, index, StarRecord::kCount, "star system"));
}

int SaveImage::systemsInUse() const
{
    int n = 0;
    while (n < StarRecord::kCount && m_bytes[StarRecord::kTableOffset + StarRecord::kSize * n + StarRecord::kName] != 0)
        ++n;
    return n;
}

std::optional<int> SaveImage::indexOf(const StarRecord &star) const
{
    return indexIn(star.data(), StarRecord::kTableOffset, StarRecord::kSize, StarRecord::kCount);
}

PlanetRecord SaveImage::planet(int index)
{
    return PlanetRecord(record(PlanetRecord::kTableOffset, PlanetRecord::kSize, index, PlanetRecord::kCount, "planet"));
}

std::optional<int> SaveImage::firstFreePlanet() const
{
    for (int i = 0; i < PlanetRecord::kCount; ++i) {
        if (PlanetRecord::isFree(m_bytes.data() + PlanetRecord::kTableOffset + PlanetRecord::kSize * i))
            return i;
    }
    return std::nullopt;
}

ColonyRecord SaveImage::colony(int index)
{
    return ColonyRecord(record(ColonyRecord::kTableOffset, ColonyRecord::kSize, index, ColonyRecord::kCount, "colony"));
}

std::optional<int> SaveImage::firstFreeColony() const
{
    for (int i = 0; i < ColonyRecord::kCount; ++i) {
        if (m_bytes[ColonyRecord::kTableOffset + ColonyRecord::kSize * i + ColonyRecord::kOwner] == ColonyRecord::kFree)
            return i;
    }
    return std::nullopt;
}

std::optional<int> SaveImage::firstColonyInUse() const
{
    for (int i = 0; i < ColonyRecord::kCount; ++i) {
        if (m_bytes[ColonyRecord::kTableOffset + ColonyRecord::kSize * i + ColonyRecord::kOwner] != ColonyRecord::kFree)
            return i;
    }
    return std::nullopt;
}

std::uint16_t SaveImage::colonyCount() const
{
    return le::u16(m_bytes.data() + ColonyRecord::kCountOffset);
}

void SaveImage::incrementColonyCount()
{
    le::setU16(m_bytes.data() + ColonyRecord::kCountOffset, static_cast<std::uint16_t>(colonyCount() + 1));
}

ShipRecord SaveImage::ship(int index)
{
    return ShipRecord(record(ShipRecord::kTableOffset, ShipRecord::kSize, index, ShipRecord::kCount, "ship"));
}

std::optional<int> SaveImage::indexOf(const ShipRecord &ship) const
{
    return indexIn(ship.data(), ShipRecord::kTableOffset, ShipRecord::kSize, ShipRecord::kCount);
}

std::uint16_t SaveImage::shipCount() const
{
    return le::u16(m_bytes.data() + ShipRecord::kCountOffset);
}

void SaveImage::incrementShipCount()
{
    le::setU16(m_bytes.data() + ShipRecord::kCountOffset, static_cast<std::uint16_t>(shipCount() + 1));
}

ShipDesign SaveImage::design(int player, int d)
{
    return this->player(player).design(d);
}

PlayerRecord SaveImage::player(int index)
{
    return PlayerRecord(record(PlayerRecord::kTableOffset, PlayerRecord::kSize, index, PlayerRecord::kCount, "player"));
}

int SaveImage::playersInUse() const
{
    int n = 0;
    while (n < PlayerRecord::kCount && m_bytes[PlayerRecord::kTableOffset + PlayerRecord::kSize * n + PlayerRecord::kName] != 0)
        ++n;
    return n;
}

LeaderRecord SaveImage::leader(int index)
{
    return LeaderRecord(record(LeaderRecord::kTableOffset, LeaderRecord::kSize, index, LeaderRecord::kCount, "leader"));
}

AntaranSettings SaveImage::antarans()
{
    return AntaranSettings(m_bytes.data() + AntaranSettings::kBlockOffset);
}

} // namespace nuvask
