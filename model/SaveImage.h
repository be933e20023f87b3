// The first 208,000 bytes of a .GAM file, held by value, with its tables and global fields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "AntaranSettings.h"
#include "ColonyRecord.h"
#include "LeaderRecord.h"
#include "PlanetRecord.h"
#include "PlayerRecord.h"
#include "ShipRecord.h"
#include "StarRecord.h"

namespace nuvask {

class SaveImage
{
public:
    static constexpr std::size_t kSize = 208000;
    static constexpr std::size_t kMultiplayer = 0x2D;
    static constexpr std::size_t kGalaxySize = 0x31BE6;

    // Bytes between the tables that no record covers; they pass through unchanged.
    static constexpr std::size_t kGapBeforePlanets = 2;     // at 0x162E7
    static constexpr std::size_t kGapAfterStarCount = 1;    // at 0x17AD2
    static constexpr std::size_t kGapBeforePlayers = 3;     // at 0x1AA0C
    static constexpr std::size_t kGapAfterShips = 154;      // at 0x31B4C
    static constexpr std::size_t kGapBeforeAntarans = 3177; // at 0x31BE7
    static constexpr std::size_t kTrailingBytes = 1020;     // at 0x32884, up to the end

    SaveImage() { clear(); }
    // The views of the map and the dialogs point into the bytes: the image never moves.
    SaveImage(const SaveImage &) = delete;
    SaveImage &operator=(const SaveImage &) = delete;

    std::uint8_t *data() { return m_bytes.data(); }
    const std::uint8_t *data() const { return m_bytes.data(); }
    void clear() { m_bytes.fill(0); }
    void copyFrom(const SaveImage &other) { m_bytes = other.m_bytes; }
    bool operator==(const SaveImage &other) const { return m_bytes == other.m_bytes; }

    std::uint8_t multiplayer() const { return m_bytes[kMultiplayer]; }
    void setMultiplayer(std::uint8_t v) { m_bytes[kMultiplayer] = v; }
    std::uint8_t galaxySize() const { return m_bytes[kGalaxySize]; }
    void setGalaxySize(std::uint8_t v) { m_bytes[kGalaxySize] = v; }

    // Every table hands out writable views from a writable image, read-only views from a
    // const one.

    // Star systems. Lists walk the table up to the first empty name; the count byte is
    // used only where a system is appended and where the lane masks are computed.
    StarRecord star(int index);
    ConstStarRecord star(int index) const;
    std::uint8_t starCount() const { return m_bytes[StarRecord::kCountOffset]; }
    void setStarCount(std::uint8_t v) { m_bytes[StarRecord::kCountOffset] = v; }
    int systemsInUse() const;
    std::optional<int> indexOf(ConstStarRecord star) const;

    PlanetRecord planet(int index);
    ConstPlanetRecord planet(int index) const;
    std::optional<int> firstFreePlanet() const;

    ColonyRecord colony(int index);
    ConstColonyRecord colony(int index) const;
    std::optional<int> firstFreeColony() const;
    std::optional<int> firstColonyInUse() const;
    std::uint16_t colonyCount() const;
    void incrementColonyCount();

    ShipRecord ship(int index);
    ConstShipRecord ship(int index) const;
    std::optional<int> indexOf(ConstShipRecord ship) const;
    std::uint16_t shipCount() const;
    void incrementShipCount();
    ShipDesign design(int player, int d);
    ConstShipDesign design(int player, int d) const;

    PlayerRecord player(int index);
    ConstPlayerRecord player(int index) const;
    int playersInUse() const;

    LeaderRecord leader(int index);
    ConstLeaderRecord leader(int index) const;
    AntaranSettings antarans();
    ConstAntaranSettings antarans() const;

    // Whether an index read from the image names a record of a table.
    static bool isStar(long long i) { return i >= 0 && i < StarRecord::kCount; }
    static bool isPlanet(long long i) { return i >= 0 && i < PlanetRecord::kCount; }
    static bool isColony(long long i) { return i >= 0 && i < ColonyRecord::kCount; }
    static bool isPlayer(long long i) { return i >= 0 && i < PlayerRecord::kCount; }
    static bool isLeader(long long i) { return i >= 0 && i < LeaderRecord::kCount; }
    static bool isShip(long long i) { return i >= 0 && i < ShipRecord::kCount; }

private:
    std::optional<int> indexIn(const std::uint8_t *p, std::size_t table, std::size_t size, int count) const;

    std::array<std::uint8_t, kSize> m_bytes;
};

// The galaxy's extent in galaxy units, from SaveImage::galaxySize.
struct GalaxyExtent
{
    int width;
    int height;
};

constexpr std::array<int, 4> GalaxyScale = {2, 3, 4, 6};

// Size codes above 3 never occur in games; they are drawn as the largest galaxy.
inline int EffectiveGalaxySize(std::uint8_t code)
{
    return code > 3 ? 3 : code;
}
inline int GalaxyScaleOf(std::uint8_t code)
{
    return GalaxyScale[static_cast<std::size_t>(EffectiveGalaxySize(code))];
}
inline GalaxyExtent GalaxyExtentOf(std::uint8_t code)
{
    const int scale = GalaxyScaleOf(code);
    return {506 * scale / 2, 400 * scale / 2};
}

} // namespace nuvask
