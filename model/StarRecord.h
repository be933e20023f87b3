// A star system: one record of the star table.
#pragma once

#include "Bytes.h"
#include "Check.h"
#include "RecordView.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace nuvask {

// The star table and the record's fields, shared by the writable and the read-only view.
struct StarLayout
{
    static constexpr std::size_t kTableOffset = 0x17AD3;
    static constexpr std::size_t kCountOffset = 0x17AD1;
    static constexpr std::size_t kCountWidth = 1;
    static constexpr int kCount = 72;
    // The distance from one star record to the next; the star's own size is the field kStarSize.
    static constexpr std::size_t kSize = 113;

    static constexpr std::size_t kName = 0x00;
    static constexpr std::size_t kNameWidth = 15;
    static constexpr std::size_t kNameMaxChars = 14; // the name keeps its terminating zero
    static constexpr std::size_t kX = 0x0F;
    static constexpr std::size_t kY = 0x11;
    static constexpr std::size_t kStarSize = 0x13;
    static constexpr std::size_t kColor = 0x16;
    static constexpr std::size_t kBlackHoleLanes = 0x1F;
    // 9 bytes hold 72 bits, one for each record of the table. A larger kCount would need a wider
    // mask, which would run into kSpecial at 0x28.
    static constexpr std::size_t kBlackHoleLanesWidth = 9;
    static constexpr std::size_t kSpecial = 0x28;
    static constexpr std::size_t kWormholeTo = 0x29;
    static constexpr std::size_t kVisitedBy = 0x33;
    // Five two-byte planet numbers, from 0x4A to 0x53, with the trailer right behind them.
    static constexpr std::size_t kOrbits = 0x4A;
    static constexpr int kOrbitCount = 5;
    static constexpr std::size_t kOrbitTrailer = 0x54; // two words set to 0xFFFF in a new system

    static constexpr std::uint8_t kBlackHole = 6;
    // Lies outside the system numbers 0 to 71, so it cannot be mistaken for a destination.
    static constexpr std::uint8_t kNoWormhole = 0xFF;
    static constexpr std::uint16_t kEmptyOrbit = 0xFFFF;
};

// One system's black-hole lanes: bit k mod 8 of byte k div 8 stands for system k.
using LaneMask = std::array<std::uint8_t, StarLayout::kBlackHoleLanesWidth>;

// A view of one star record in bytes owned elsewhere. Copies of a view share those bytes, the
// setters write straight into them and are const because the pointer stays the same, and the bytes
// must outlive every view.
template <typename Byte>
class BasicStarRecord : public StarLayout
{
public:
    static constexpr bool kWritable = WritableBytes<Byte>;

    explicit BasicStarRecord(Byte *bytes) : m_p(bytes) {}
    // Lets a writable star be passed where a read-only one is wanted.
    template <typename Other>
    requires ReadOnlyFormOf<Byte, Other> BasicStarRecord(BasicStarRecord<Other> other) : m_p(other.data()) {}

    Byte *data() const { return m_p; }
    // Compares addresses, not contents: two systems with identical bytes are still different
    // records.
    bool operator==(const BasicStarRecord &other) const { return m_p == other.m_p; }

    std::string name() const { return le::text(m_p + kName, kNameWidth); }
    void setName(std::string_view name) const requires kWritable
    {
        // The field is 15 bytes wide but takes at most 14 characters, so the last byte stays free
        // for the zero.
        le::setText(m_p + kName, kNameWidth, name, kNameMaxChars);
    }
    bool isNamed() const { return m_p[kName] != 0; }

    std::uint16_t x() const { return le::u16(m_p + kX); }
    void setX(std::uint16_t v) const requires kWritable { le::setU16(m_p + kX, v); }
    std::uint16_t y() const { return le::u16(m_p + kY); }
    void setY(std::uint16_t v) const requires kWritable { le::setU16(m_p + kY, v); }

    std::uint8_t size() const { return m_p[kStarSize]; }
    void setSize(std::uint8_t v) const requires kWritable { m_p[kStarSize] = v; }
    std::uint8_t color() const { return m_p[kColor]; }
    void setColor(std::uint8_t v) const requires kWritable { m_p[kColor] = v; }
    bool isBlackHole() const { return color() == kBlackHole; }

    // System k is bit k % 8 of byte k / 8 in the mask: system 70 is bit 6 of the ninth byte, at
    // 0x27.
    bool laneBlocked(int system) const
    {
        CheckIndex("lane mask system", system, kCount);
        return (m_p[kBlackHoleLanes + system / 8] >> (system % 8)) & 1;
    }
    // Can only set a bit; lanes are opened again through clearLanes or setLanes. Just this
    // system's mask changes, so a lane that is to be blocked from both ends needs a call on the
    // other system too.
    void setLaneBlocked(int system) const requires kWritable
    {
        CheckIndex("lane mask system", system, kCount);
        m_p[kBlackHoleLanes + system / 8] |= static_cast<std::uint8_t>(1u << (system % 8));
    }
    void clearLanes() const requires kWritable { std::memset(m_p + kBlackHoleLanes, 0, kBlackHoleLanesWidth); }
    // Returns a copy, so later changes to the record do not show in it, and changes to it reach
    // the record only through setLanes.
    LaneMask lanes() const
    {
        LaneMask mask;
        std::memcpy(mask.data(), m_p + kBlackHoleLanes, mask.size());
        return mask;
    }
    // Replaces the whole mask, including bits set earlier with setLaneBlocked.
    void setLanes(const LaneMask &mask) const requires kWritable
    {
        std::memcpy(m_p + kBlackHoleLanes, mask.data(), mask.size());
    }

    std::uint8_t special() const { return m_p[kSpecial]; }
    void setSpecial(std::uint8_t v) const requires kWritable { m_p[kSpecial] = v; }
    std::uint8_t wormholeTo() const { return m_p[kWormholeTo]; }
    void setWormholeTo(std::uint8_t v) const requires kWritable { m_p[kWormholeTo] = v; }
    std::uint8_t visitedBy() const { return m_p[kVisitedBy]; }
    void setVisitedBy(std::uint8_t v) const requires kWritable { m_p[kVisitedBy] = v; }

    // The value may be kEmptyOrbit, or a number outside the planet table in a damaged image, so
    // test it before using it as a planet index. Orbit 4 is read at 0x4A + 8 = 0x52.
    std::uint16_t orbit(int k) const
    {
        CheckIndex("orbit", k, kOrbitCount);
        return le::u16(m_p + kOrbits + 2 * k);
    }
    // Writes the star's side of the link only. The planet record holds its own system and orbit,
    // which the caller has to keep in step.
    void setOrbit(int k, std::uint16_t planet) const requires kWritable
    {
        CheckIndex("orbit", k, kOrbitCount);
        le::setU16(m_p + kOrbits + 2 * k, planet);
    }
    // The two words lie at 0x54 and 0x56, directly behind orbit 4, and are not reachable through
    // setOrbit.
    void setOrbitTrailer(std::uint16_t first, std::uint16_t second) const requires kWritable
    {
        le::setU16(m_p + kOrbitTrailer, first);
        le::setU16(m_p + kOrbitTrailer + 2, second);
    }

private:
    Byte *m_p;
};

using StarRecord = BasicStarRecord<std::uint8_t>;
using ConstStarRecord = BasicStarRecord<const std::uint8_t>;

} // namespace nuvask
