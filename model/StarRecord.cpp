/*
 * Reads and changes the lane mask and the orbit words of a star record directly in the bytes it
 * points to. Each method that takes an index passes it to CheckIndex before computing an address
 * from it.
 */
#include "StarRecord.h"

#include "Check.h"

#include <cstring>

namespace nuvask {

bool StarRecord::laneBlocked(int system) const
{
    CheckIndex("lane mask system", system, kCount);
    return (m_p[kBlackHoleLanes + system / 8] >> (system % 8)) & 1;
}

void StarRecord::setLaneBlocked(int system) const
{
    CheckIndex("lane mask system", system, kCount);
    // ORs in one bit: system 71 is bit 7 of the last mask byte, 0x27.
    m_p[kBlackHoleLanes + system / 8] |= static_cast<std::uint8_t>(1u << (system % 8));
}

void StarRecord::clearLanes() const
{
    std::memset(m_p + kBlackHoleLanes, 0, kBlackHoleLanesWidth);
}

std::uint16_t StarRecord::orbit(int k) const
{
    CheckIndex("orbit", k, kOrbitCount);
    return le::u16(m_p + kOrbits + 2 * k);
}

void StarRecord::setOrbit(int k, std::uint16_t planet) const
{
    CheckIndex("orbit", k, kOrbitCount);
    le::setU16(m_p + kOrbits + 2 * k, planet);
}

void StarRecord::setOrbitTrailer(std::uint16_t first, std::uint16_t second) const
{
    le::setU16(m_p + kOrbitTrailer, first);
    le::setU16(m_p + kOrbitTrailer + 2, second);
}

} // namespace nuvask
