// A star system: one record of the star table.
#pragma once

#include "Bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nuvask {

class StarRecord
{
public:
    static constexpr std::size_t kTableOffset = 0x17AD3;
    static constexpr std::size_t kCountOffset = 0x17AD1;
    static constexpr int kCount = 72;
    static constexpr std::size_t kSize = 113;

    static constexpr std::size_t kName = 0x00;
    static constexpr std::size_t kNameWidth = 15;
    static constexpr std::size_t kNameMaxChars = 14; // the name keeps its terminating zero
    static constexpr std::size_t kX = 0x0F;
    static constexpr std::size_t kY = 0x11;
    static constexpr std::size_t kStarSize = 0x13;
    static constexpr std::size_t kColor = 0x16;
    static constexpr std::size_t kBlackHoleLanes = 0x1F;
    static constexpr std::size_t kBlackHoleLanesWidth = 9;
    static constexpr std::size_t kSpecial = 0x28;
    static constexpr std::size_t kWormholeTo = 0x29;
    static constexpr std::size_t kVisitedBy = 0x33;
    static constexpr std::size_t kOrbits = 0x4A;
    static constexpr int kOrbitCount = 5;
    static constexpr std::size_t kOrbitTrailer = 0x54; // two words set to 0xFFFF in a new system

    static constexpr std::uint8_t kBlackHole = 6;
    static constexpr std::uint8_t kNoWormhole = 0xFF;
    static constexpr std::uint16_t kEmptyOrbit = 0xFFFF;

    explicit StarRecord(std::uint8_t *bytes) : m_p(bytes) {}

    std::uint8_t *data() const { return m_p; }
    bool operator==(const StarRecord &other) const { return m_p == other.m_p; }

    std::string name() const { return le::text(m_p + kName, kNameWidth); }
    void setName(std::string_view name) const { le::setText(m_p + kName, kNameWidth, name, kNameMaxChars); }
    bool isNamed() const { return m_p[kName] != 0; }

    std::uint16_t x() const { return le::u16(m_p + kX); }
    void setX(std::uint16_t v) const { le::setU16(m_p + kX, v); }
    std::uint16_t y() const { return le::u16(m_p + kY); }
    void setY(std::uint16_t v) const { le::setU16(m_p + kY, v); }

    std::uint8_t size() const { return m_p[kStarSize]; }
    void setSize(std::uint8_t v) const { m_p[kStarSize] = v; }
    std::uint8_t color() const { return m_p[kColor]; }
    void setColor(std::uint8_t v) const { m_p[kColor] = v; }
    bool isBlackHole() const { return color() == kBlackHole; }

    bool laneBlocked(int system) const;
    void setLaneBlocked(int system) const;
    void clearLanes() const;

    std::uint8_t special() const { return m_p[kSpecial]; }
    void setSpecial(std::uint8_t v) const { m_p[kSpecial] = v; }
    std::uint8_t wormholeTo() const { return m_p[kWormholeTo]; }
    void setWormholeTo(std::uint8_t v) const { m_p[kWormholeTo] = v; }
    std::uint8_t visitedBy() const { return m_p[kVisitedBy]; }
    void setVisitedBy(std::uint8_t v) const { m_p[kVisitedBy] = v; }

    std::uint16_t orbit(int k) const;
    void setOrbit(int k, std::uint16_t planet) const;
    void setOrbitTrailer(std::uint16_t first, std::uint16_t second) const;

private:
    std::uint8_t *m_p;
};

} // namespace nuvask
