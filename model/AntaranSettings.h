// The Antarans' invasion chance, resource levels and ship counts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Bytes.h"
#include "Check.h"
#include "RecordView.h"

namespace nuvask {

// The block's place and fields, shared by the writable and the read-only view.
struct AntaranLayout
{
    // The accessors do not add this offset: a view is made from a pointer to the block's own first
    // byte.
    static constexpr std::size_t kBlockOffset = 0x32850;
    // The last group ends here: 0x2A is 42, plus five words of two bytes makes 52.
    static constexpr std::size_t kSize = 52; // the words that the editor uses

    static constexpr std::size_t kInvasionChance = 0x00;
    static constexpr std::size_t kOffensiveLevel = 0x02;
    static constexpr std::size_t kDefensiveLevel = 0x04;
    // Each group of counts fills 10 bytes, one word per ship class. The bytes 0x10 to 0x17 and
    // 0x22 to 0x29 between the groups have no accessor here.
    static constexpr std::size_t kDefensiveCounts = 0x06;
    static constexpr std::size_t kOffensiveCounts = 0x18;
    static constexpr std::size_t kDeployCounts = 0x2A;
    static constexpr int kShipClassCount = 5; // Raider, Marauder, Intruder, Interdictor, Harbinger

    // Resource level codes, in the order of their names Small, Medium, Large, Huge, Titan.
    static constexpr std::array<std::uint16_t, 5> kLevelCodes = {2, 5, 12, 30, 75};

    // Position of a level code among kLevelCodes; an unknown code counts as Small (0).
    static int levelIndex(std::uint16_t code);
};

// A view that holds only a pointer: copies share the same bytes, which must outlive them. The
// setters are const because they change those bytes and not the view; the requires clauses remove
// them when Byte is read-only.
template <typename Byte>
class BasicAntaranSettings : public AntaranLayout
{
public:
    static constexpr bool kWritable = WritableBytes<Byte>;

    explicit BasicAntaranSettings(Byte *bytes) : m_p(bytes) {}
    // Takes over the pointer, so the new view shows later writes made through the other one.
    template <typename Other>
    requires ReadOnlyFormOf<Byte, Other> BasicAntaranSettings(BasicAntaranSettings<Other> other) : m_p(other.data()) {}
    Byte *data() const { return m_p; }

    std::uint16_t invasionChance() const { return le::u16(m_p + kInvasionChance); }
    void setInvasionChance(std::uint16_t v) const requires kWritable { le::setU16(m_p + kInvasionChance, v); }
    std::uint16_t offensiveLevel() const { return le::u16(m_p + kOffensiveLevel); }
    void setOffensiveLevel(std::uint16_t v) const requires kWritable { le::setU16(m_p + kOffensiveLevel, v); }
    std::uint16_t defensiveLevel() const { return le::u16(m_p + kDefensiveLevel); }
    void setDefensiveLevel(std::uint16_t v) const requires kWritable { le::setU16(m_p + kDefensiveLevel, v); }

    std::uint16_t defensiveCount(int shipClass) const { return word(kDefensiveCounts, shipClass); }
    void setDefensiveCount(int shipClass, std::uint16_t v) const requires kWritable
    {
        setWord(kDefensiveCounts, shipClass, v);
    }
    std::uint16_t offensiveCount(int shipClass) const { return word(kOffensiveCounts, shipClass); }
    void setOffensiveCount(int shipClass, std::uint16_t v) const requires kWritable
    {
        setWord(kOffensiveCounts, shipClass, v);
    }
    std::uint16_t deployCount(int shipClass) const { return word(kDeployCounts, shipClass); }
    void setDeployCount(int shipClass, std::uint16_t v) const requires kWritable
    {
        setWord(kDeployCounts, shipClass, v);
    }

private:
    std::uint16_t word(std::size_t group, int shipClass) const
    {
        // Checked before the address is formed: class 4 of the deploy counts is at 0x2A + 8 = 50,
        // the block's last word, and class 5 would lie beyond the block.
        CheckIndex("Antaran ship class", shipClass, kShipClassCount);
        return le::u16(m_p + group + 2 * shipClass);
    }
    void setWord(std::size_t group, int shipClass, std::uint16_t v) const requires kWritable
    {
        // In the first two groups an index of 5 would write into the bytes that follow the group.
        CheckIndex("Antaran ship class", shipClass, kShipClassCount);
        le::setU16(m_p + group + 2 * shipClass, v);
    }

    Byte *m_p;
};

using AntaranSettings = BasicAntaranSettings<std::uint8_t>;
using ConstAntaranSettings = BasicAntaranSettings<const std::uint8_t>;

} // namespace nuvask
