// The profile form of an INI file that the recent-file list is kept in: "[Section]" lines
// and "key=value" lines written as they are, so that a section is "[Recent File List]" and
// a path is the path, without the escapes of Qt's own INI format.
#pragma once

#include <Result.h>

#include <QSettings>

#include <functional>

namespace nuvask {

QSettings::Format ProfileIniFormat();

// The values of the profile at path by "Section/key"; none when it is absent or unreadable
// (a pipe or a device is not read).
QSettings::SettingsMap ReadProfile(const QString &path);

// Reads the profile at path, lets change alter its values, and replaces the file whole through
// the writer of every file (a failure leaves the old profile as it was). Missing folders above
// it are made first, for the owner alone. On failure the cause.
Result UpdateProfile(const QString &path, const std::function<void(QSettings::SettingsMap &)> &change);

} // namespace nuvask
