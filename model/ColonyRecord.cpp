#include "ColonyRecord.h"

#include "Check.h"

namespace nuvask {

ColonistEntry ColonyRecord::colonist(int i) const
{
    CheckIndex("colonist", i, kColonistCount);
    return ColonistEntry(le::u32(m_p + kColonists + 4 * i));
}

void ColonyRecord::setColonist(int i, ColonistEntry entry) const
{
    CheckIndex("colonist", i, kColonistCount);
    le::setU32(m_p + kColonists + 4 * i, entry.word());
}

std::uint8_t ColonyRecord::building(int i) const
{
    CheckIndex("building", i, kBuildingCount);
    return m_p[kBuildings + i];
}

void ColonyRecord::setBuilding(int i, std::uint8_t v) const
{
    CheckIndex("building", i, kBuildingCount);
    m_p[kBuildings + i] = v;
}

ColonistCensus TakeCensus(const ColonyRecord &colony)
{
    ColonistCensus census;
    int tally[8] = {};
    for (int i = 0; i < ColonyRecord::kColonistCount; ++i) {
        const ColonistEntry entry = colony.colonist(i);
        if (!entry.present())
            continue;
        const int race = entry.race();
        const bool ofRace = race < 8;
        if (ofRace)
            ++tally[race];
        switch (entry.job()) {
        case ColonistEntry::Farmer:
            if (ofRace)
                ++census.farmers;
            else if (race == ColonistEntry::kAndroid)
                ++census.androidFarmers;
            else
                ++census.natives;
            break;
        case ColonistEntry::Worker:
            ++(ofRace ? census.workers : census.androidWorkers);
            break;
        case ColonistEntry::Scientist:
            ++(ofRace ? census.scientists : census.androidScientists);
            break;
        default:
            break;
        }
    }
    for (int p = 1; p < 8; ++p) {
        if (tally[p] > tally[census.race])
            census.race = p;
    }
    return census;
}

} // namespace nuvask
