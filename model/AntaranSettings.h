// The Antarans' invasion chance, resource levels and ship counts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Bytes.h"

namespace nuvask {

class AntaranSettings
{
public:
    static constexpr std::size_t kBlockOffset = 0x32850;
    static constexpr std::size_t kSize = 52; // the words that the editor uses

    static constexpr std::size_t kInvasionChance = 0x00;
    static constexpr std::size_t kOffensiveLevel = 0x02;
    static constexpr std::size_t kDefensiveLevel = 0x04;
    static constexpr std::size_t kDefensiveCounts = 0x06;
    static constexpr std::size_t kOffensiveCounts = 0x18;
    static constexpr std::size_t kDeployCounts = 0x2A;
    static constexpr int kShipClassCount = 5; // Raider, Marauder, Intruder, Interdictor, Harbinger

    // Resource level codes, in the order of their names Small, Medium, Large, Huge, Titan.
    static constexpr std::array<std::uint16_t, 5> kLevelCodes = {2, 5, 12, 30, 75};

    explicit AntaranSettings(std::uint8_t *bytes) : m_p(bytes) {}
    std::uint8_t *data() const { return m_p; }

    std::uint16_t invasionChance() const { return le::u16(m_p + kInvasionChance); }
    void setInvasionChance(std::uint16_t v) const { le::setU16(m_p + kInvasionChance, v); }
    std::uint16_t offensiveLevel() const { return le::u16(m_p + kOffensiveLevel); }
    void setOffensiveLevel(std::uint16_t v) const { le::setU16(m_p + kOffensiveLevel, v); }
    std::uint16_t defensiveLevel() const { return le::u16(m_p + kDefensiveLevel); }
    void setDefensiveLevel(std::uint16_t v) const { le::setU16(m_p + kDefensiveLevel, v); }

    std::uint16_t defensiveCount(int shipClass) const { return word(kDefensiveCounts, shipClass); }
    void setDefensiveCount(int shipClass, std::uint16_t v) const { setWord(kDefensiveCounts, shipClass, v); }
    std::uint16_t offensiveCount(int shipClass) const { return word(kOffensiveCounts, shipClass); }
    void setOffensiveCount(int shipClass, std::uint16_t v) const { setWord(kOffensiveCounts, shipClass, v); }
    std::uint16_t deployCount(int shipClass) const { return word(kDeployCounts, shipClass); }
    void setDeployCount(int shipClass, std::uint16_t v) const { setWord(kDeployCounts, shipClass, v); }

    // Position of a level code among kLevelCodes; an unknown code counts as Small (0).
    static int levelIndex(std::uint16_t code);

private:
    std::uint16_t word(std::size_t group, int shipClass) const;
    void setWord(std::size_t group, int shipClass, std::uint16_t v) const;

    std::uint8_t *m_p;
};

} // namespace nuvask
