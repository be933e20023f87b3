// The per-user file association of Windows: keys under HKEY_CURRENT_USER\Software\Classes,
// which need no administrator rights and which Windows merges into HKEY_CLASSES_ROOT.
#pragma once

#include <QString>

#include <Result.h>

namespace nuvask {

// The association's name and where each start writes it.
inline const char *const kShellProgId = "Nuvask.Document";
inline const char *const kUserClassesKey = "Software\\Classes";

struct RegistryRegistration
{
    int valuesWritten = 0;
    Result outcome = Result::success(); // the first value that differed and could not be written
};

// Under HKEY_CURRENT_USER\classesKey: ".GAM" (key names are case-blind, so ".gam" too) as
// Nuvask.Document, "MOO2 Document", the exe's icon and the open command with the quoted
// executable and "%1". Values already right are left alone; the shell is told when the
// real association changed.
RegistryRegistration RegisterFileTypesInRegistry(const QString &executable,
                                                 const QString &classesKey = QLatin1String(kUserClassesKey));

} // namespace nuvask
