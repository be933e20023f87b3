#include "PlayerRecord.h"

#include "Check.h"

namespace nuvask {

static_assert(PlayerRecord::kBonuses + PlayerRecord::kBonusCount == PlayerRecord::kRacePicks);
static_assert(PlayerRecord::kDesigns + PlayerRecord::kDesignCount * ShipDesign::kSize <= 0x514);

std::uint8_t PlayerRecord::techState(int tech) const
{
    CheckIndex("technology", tech, kTechCount);
    return m_p[kTechStates + tech];
}

void PlayerRecord::setTechState(int tech, std::uint8_t state) const
{
    CheckIndex("technology", tech, kTechCount);
    m_p[kTechStates + tech] = state;
}

ShipDesign PlayerRecord::design(int d) const
{
    CheckIndex("design", d, kDesignCount);
    return ShipDesign(m_p + kDesigns + ShipDesign::kSize * d);
}

std::uint8_t PlayerRecord::racePick(int n) const
{
    CheckIndex("race pick", n, kRacePickCount);
    return m_p[kRacePicks + n];
}

void PlayerRecord::setRacePick(int n, std::uint8_t v) const
{
    CheckIndex("race pick", n, kRacePickCount);
    m_p[kRacePicks + n] = v;
}

} // namespace nuvask
