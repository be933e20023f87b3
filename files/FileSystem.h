// What each system does for FileWriter: one implementation per system, chosen in CMake.
#pragma once

#include "FileWriter.h"

namespace nuvask::files::os {

// The refusal of an existing target (resolved: no link) that ReplaceWhole must not replace, or
// of a target whose state cannot be learnt; success when it may be replaced or does not exist.
Result Refusal(const std::filesystem::path &target);

// Writes through a temporary file beside target, which is already resolved and checked. The
// new file gets the permissions of permissionsOf when given (a copy is as private as its
// original), else those of the file it replaces.
Result Replace(const std::filesystem::path &target, const std::function<bool(Output &)> &write,
               const std::filesystem::path *permissionsOf);

bool IsRegularFile(const std::filesystem::path &path);

// target without its name's end where the name with endLength more units (bytes here, UTF-16
// units on Windows) would pass the limit on a name's length in target's folder; cut at the
// start of a character, so that the same name always gets the same cut.
std::filesystem::path FittedStem(const std::filesystem::path &target, std::size_t endLength);

// Whether both names reach one existing file (links followed).
bool SameFile(const std::filesystem::path &a, const std::filesystem::path &b);

Expected<std::unique_ptr<Input>> OpenInput(const std::filesystem::path &path);

void GuardTemporaryFiles();

} // namespace nuvask::files::os
