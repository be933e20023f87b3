// A colony or outpost on a planet: one record of the colony table, and its colonists.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Bytes.h"
#include "Check.h"
#include "RecordView.h"

namespace nuvask {

// One colonist, a 32-bit word. Bits 11 to 31 are not interpreted and survive every rewrite.
class ColonistEntry
{
public:
    static constexpr std::uint32_t kRaceMask = 0xFu;
    static constexpr int kOwnerShift = 4;
    // Three bits hold the owner, 0 to 7. A larger number is cut by the mask, so 8 would be stored
    // as 0.
    static constexpr std::uint32_t kOwnerMask = 0x7u << kOwnerShift;
    static constexpr int kJobShift = 7;
    static constexpr std::uint32_t kJobMask = 0x3u << kJobShift;
    static constexpr std::uint32_t kPresentBit = 1u << 9;
    static constexpr std::uint32_t kBit10 = 1u << 10;
    // Must not overlap the masks above: race, owner, job, present and bit 10 fill bits 0 to 10,
    // and rewritten() carries over whatever this mask covers.
    static constexpr std::uint32_t kKeptBits = 0xFFFFF800u; // bits 11 to 31

    static constexpr int kAndroid = 8;
    static constexpr int kNative = 9;
    enum Job { Farmer = 0, Worker = 1, Scientist = 2 };

    constexpr ColonistEntry() = default;
    constexpr explicit ColonistEntry(std::uint32_t word) : m_word(word) {}

    constexpr std::uint32_t word() const { return m_word; }
    constexpr int race() const { return static_cast<int>(m_word & kRaceMask); }
    constexpr int owner() const { return static_cast<int>((m_word & kOwnerMask) >> kOwnerShift); }
    constexpr int job() const { return static_cast<int>((m_word & kJobMask) >> kJobShift); }
    constexpr bool present() const { return m_word & kPresentBit; }

    // A live colonist: keeps bits 11 to 31 of this entry, sets present and clears bit 10.
    constexpr ColonistEntry rewritten(int race, int owner, int job) const
    {
        // Race 8, owner 2 and job 1 on an empty entry give 0x008 | 0x020 | 0x080 | 0x200 = 0x2A8.
        // Each value is masked after its shift, so one that is too large loses its high bits
        // instead of spilling into the next field.
        return ColonistEntry((m_word & kKeptBits) | (static_cast<std::uint32_t>(race) & kRaceMask)
                             | ((static_cast<std::uint32_t>(owner) << kOwnerShift) & kOwnerMask)
                             | ((static_cast<std::uint32_t>(job) << kJobShift) & kJobMask) | kPresentBit);
    }

private:
    std::uint32_t m_word = 0;
};

// The colony table and the record's fields, shared by the writable and the read-only view.
struct ColonyLayout
{
    // The table starts right after the two-byte count at 0x25B and takes 250 * 361 = 90250 bytes.
    static constexpr std::size_t kTableOffset = 0x25D;
    static constexpr std::size_t kCountOffset = 0x25B;
    static constexpr std::size_t kCountWidth = 2;
    static constexpr int kCount = 250;
    static constexpr std::size_t kSize = 361;

    static constexpr std::size_t kOwner = 0x000;
    static constexpr std::size_t kPlanet = 0x002;
    static constexpr std::size_t kOutpost = 0x006;
    static constexpr std::size_t kPopulation = 0x00A;
    static constexpr std::size_t kColonists = 0x00C;
    // 42 words of 4 bytes take 0x00C to 0x0B3, so they end before kEnvironment.
    static constexpr int kColonistCount = 42;
    static constexpr std::size_t kEnvironment = 0x0E2;
    static constexpr std::size_t kMarines = 0x130;
    static constexpr std::size_t kArmors = 0x132;
    static constexpr std::size_t kBuildings = 0x136;
    // One byte per building: 0x136 + 49 = 0x167, two bytes short of the record's end at 0x169.
    static constexpr int kBuildingCount = 49;

    static constexpr std::uint8_t kFree = 0xFF;
};

// A view of one record: it holds just a pointer to bytes owned elsewhere, which must outlive it.
// The setters are const because they change those bytes and not the view, and their requires
// clauses drop them when kWritable is false.
template <typename Byte>
class BasicColonyRecord : public ColonyLayout
{
public:
    static constexpr bool kWritable = WritableBytes<Byte>;

    explicit BasicColonyRecord(Byte *bytes) : m_p(bytes) {}
    // Not explicit, so a matching view converts at a call without a cast. The new view points at
    // the same bytes and copies none.
    template <typename Other>
    requires ReadOnlyFormOf<Byte, Other> BasicColonyRecord(BasicColonyRecord<Other> other) : m_p(other.data()) {}

    Byte *data() const { return m_p; }
    // Looks at the owner byte alone; the rest of a free record may hold anything.
    bool isFree() const { return owner() == kFree; }

    std::uint8_t owner() const { return m_p[kOwner]; }
    void setOwner(std::uint8_t v) const requires kWritable { m_p[kOwner] = v; }
    std::uint16_t planet() const { return le::u16(m_p + kPlanet); }
    void setPlanet(std::uint16_t v) const requires kWritable { le::setU16(m_p + kPlanet, v); }
    std::uint8_t outpost() const { return m_p[kOutpost]; }
    void setOutpost(std::uint8_t v) const requires kWritable { m_p[kOutpost] = v; }
    std::uint8_t population() const { return m_p[kPopulation]; }
    void setPopulation(std::uint8_t v) const requires kWritable { m_p[kPopulation] = v; }
    std::uint8_t environment() const { return m_p[kEnvironment]; }
    void setEnvironment(std::uint8_t v) const requires kWritable { m_p[kEnvironment] = v; }
    std::uint16_t marines() const { return le::u16(m_p + kMarines); }
    void setMarines(std::uint16_t v) const requires kWritable { le::setU16(m_p + kMarines, v); }
    std::uint16_t armors() const { return le::u16(m_p + kArmors); }
    void setArmors(std::uint16_t v) const requires kWritable { le::setU16(m_p + kArmors, v); }

    ColonistEntry colonist(int i) const
    {
        // An index outside 0 to 41 ends the program. Colonist 41 is read at 0x00C + 4 * 41 =
        // 0x0B0.
        CheckIndex("colonist", i, kColonistCount);
        return ColonistEntry(le::u32(m_p + kColonists + 4 * i));
    }
    // Writes the word alone. The population is a separate byte, so a caller that adds or removes a
    // colonist must set it too.
    void setColonist(int i, ColonistEntry entry) const requires kWritable
    {
        CheckIndex("colonist", i, kColonistCount);
        le::setU32(m_p + kColonists + 4 * i, entry.word());
    }
    std::uint8_t building(int i) const
    {
        CheckIndex("building", i, kBuildingCount);
        return m_p[kBuildings + i];
    }
    void setBuilding(int i, std::uint8_t v) const requires kWritable
    {
        CheckIndex("building", i, kBuildingCount);
        m_p[kBuildings + i] = v;
    }

private:
    Byte *m_p;
};

using ColonyRecord = BasicColonyRecord<std::uint8_t>;
using ConstColonyRecord = BasicColonyRecord<const std::uint8_t>;

// The colony's people as the Edit Colony dialog shows them.
struct ColonistCensus
{
    int farmers = 0;
    int androidFarmers = 0;
    int workers = 0;
    int androidWorkers = 0;
    int scientists = 0;
    int androidScientists = 0;
    int natives = 0;
    int race = 0; // the player whose race has most colonists; lowest index on a tie

    int total() const
    {
        // race is a player index and not a head count, so it stays out of the sum.
        return farmers + androidFarmers + workers + androidWorkers + scientists + androidScientists + natives;
    }
};

ColonistCensus TakeCensus(ConstColonyRecord colony);

} // namespace nuvask
