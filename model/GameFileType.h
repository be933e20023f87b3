// How saved games are offered in file dialogs. Kept below every program that opens or saves
// one, so that each offers the same filter.
#pragma once

namespace nuvask {

// In the notation of Qt's file dialogs. Lower case: the editor's Open dialog matches it
// without regard to case, so that "*.GAM" files show as well.
inline constexpr const char *kGameFileFilter = "MOO2 Files (*.gam)";
// Added to a chosen name without a suffix.
inline constexpr const char *kGameFileSuffix = "GAM";

} // namespace nuvask
