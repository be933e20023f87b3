/*
 * Sorts a colony's present colonists by job and kind, and finds the commonest player race.
 */
#include "ColonyRecord.h"

namespace nuvask {

ColonistCensus TakeCensus(ConstColonyRecord colony)
{
    ColonistCensus census;
    int tally[8] = {};
    for (int i = 0; i < ColonyLayout::kColonistCount; ++i) {
        const ColonistEntry entry = colony.colonist(i);
        if (!entry.present())
            continue;
        const int race = entry.race();
        // Only codes 0 to 7 are tallied, so androids and natives never decide the colony's race.
        const bool ofRace = race < 8;
        if (ofRace)
            ++tally[race];
        // Farmers beyond code 8 count as natives, while workers and scientists of code 8 or more
        // all count as androids.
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
    // The strict comparison keeps the lower index on a tie and 0 for an empty colony.
    for (int p = 1; p < 8; ++p) {
        if (tally[p] > tally[census.race])
            census.race = p;
    }
    return census;
}

} // namespace nuvask
