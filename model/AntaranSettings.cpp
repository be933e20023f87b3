#include "AntaranSettings.h"

#include "Check.h"

namespace nuvask {

static_assert(AntaranSettings::kDeployCounts + 2 * AntaranSettings::kShipClassCount == AntaranSettings::kSize);

int AntaranSettings::levelIndex(std::uint16_t code)
{
    for (std::size_t i = 0; i < kLevelCodes.size(); ++i) {
        if (kLevelCodes[i] == code)
            return static_cast<int>(i);
    }
    return 0;
}

std::uint16_t AntaranSettings::word(std::size_t group, int shipClass) const
{
    CheckIndex("Antaran ship class", shipClass, kShipClassCount);
    return le::u16(m_p + group + 2 * shipClass);
}

void AntaranSettings::setWord(std::size_t group, int shipClass, std::uint16_t v) const
{
    CheckIndex("Antaran ship class", shipClass, kShipClassCount);
    le::setU16(m_p + group + 2 * shipClass, v);
}

} // namespace nuvask
