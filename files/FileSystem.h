// What each system does for FileWriter: one implementation per system, chosen in CMake.
#pragma once

#include "FileWriter.h"

namespace nuvask::files::os {

// The refusal of an existing target (resolved: no link) that ReplaceWhole must not replace, or
// of a target whose state cannot be learnt; empty when it may be replaced or does not exist.
std::string Refusal(const std::filesystem::path &target);

// Writes through a temporary file beside target, which is already resolved and checked. The
// new file gets the permissions of permissionsOf when given (a copy is as private as its
// original), else those of the file it replaces.
std::string Replace(const std::filesystem::path &target, const std::function<bool(Output &)> &write,
                    const std::filesystem::path *permissionsOf);

bool IsRegularFile(const std::filesystem::path &path);

std::unique_ptr<Input> OpenInput(const std::filesystem::path &path, std::string &cause);

void GuardTemporaryFiles();

} // namespace nuvask::files::os
