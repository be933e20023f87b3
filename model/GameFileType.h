// How saved games are offered in file dialogs. Kept below every program that opens or saves
// one, so that each offers the same filter.
#pragma once

namespace nuvask {

// In the notation of Qt's file dialogs, in both cases: Qt's own dialog matches without regard
// to case, but a system's dialog may not (Wine's then adds ".gam" to a chosen "NAME.GAM").
inline constexpr const char *kGameFileFilter = "MOO2 Files (*.gam *.GAM)";
// Added to a chosen name without a suffix.
inline constexpr const char *kGameFileSuffix = "GAM";

} // namespace nuvask
