/*
 * Turns the codes in ship records into what the program shows: pod lines as text and locations as
 * system numbers. The functions read only their arguments and the name tables, so they can be
 * called in any order.
 */
#include "ShipRecord.h"

#include "NameTables.h"

#include <cctype>
#include <cstdio>

namespace nuvask {

const std::string_view kNonPlayerOwnerNames[7] = {
    "Antarans", "Guardian", "Space Amoeba", "Space Crystal", "Space Dragon", "Space Eeel", "Space Hydra",
};

// Counts the bits up to the highest one set: arc 4 gives 3 and arc 0 gives 0. 15 would give 4, the
// position of arc 8, so it is taken out first and shares position 5 with arc 16.
int ArcIndex(std::uint8_t arc)
{
    if (arc == 15)
        return 5;
    int index = 0;
    for (unsigned v = arc; v != 0; v /= 2)
        ++index;
    return index;
}

std::string FormatPodLine(ConstWeaponPod pod)
{
    const std::uint16_t weapon = pod.weapon();
    if (weapon == 0 || weapon > WeaponPod::kLastWeapon)
        return "None";

    std::string mods;
    if (pod.mods() == 0) {
        mods = "None";
    } else {
        // Bits 0 to 14 are read; bit 15 has no text, so mods with that bit alone end as an empty
        // string.
        for (int i = 0; i <= 14; ++i) {
            if (!(pod.mods() & (1u << i)))
                continue;
            if (!mods.empty())
                mods += ", ";
            mods += WeaponModShortNames[static_cast<std::size_t>(i)];
        }
    }
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char &c : mods)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    // An arc without a name (0, or 32 and above) shows as an empty arc text.
    const int arcIndex = ArcIndex(pod.arc());
    const std::string arc = arcIndex >= 1 && arcIndex <= static_cast<int>(ArcShortNames.size())
                                ? std::string(ArcShortNames[static_cast<std::size_t>(arcIndex - 1)])
                                : std::string();
    const std::string name(WeaponNames[weapon]);

    char line[128];
    std::snprintf(line, sizeof line, "%.2d %.20s (%.3s) %.3d %s", pod.quantity(), name.c_str(), arc.c_str(), pod.ammo(),
                  mods.c_str());
    return line;
}

int DecodeLocation(std::uint8_t status, std::uint16_t location)
{
    // Status 1 with location 512 gives 12. A ship at a system stores the plain number, so 12 goes
    // negative and is returned unchanged. 0xFFFF gives 64535 at status 0, so callers must check
    // the range.
    const int decoded = status == ShipStatus::kTravellingNonPlayer ? location - 500 : location - 1000;
    return decoded < 0 ? location : decoded;
}

} // namespace nuvask
