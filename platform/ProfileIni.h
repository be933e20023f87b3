// The profile form of an INI file that the recent-file list is kept in: "[Section]" lines
// and "key=value" lines written as they are, so that a section is "[Recent File List]" and
// a path is the path, without the escapes of Qt's own INI format.
#pragma once

#include <Result.h>

#include <QSettings>

#include <cstddef>
#include <functional>
#include <optional>

namespace nuvask {

QSettings::Format ProfileIniFormat();

// A profile holds a few dozen lines; one larger than this is not read, so that a huge file
// cannot hold up the start or take the memory.
inline constexpr std::size_t kMaxProfileSize = 1024 * 1024;

// The values of the profile at path by "Section/key"; none when it is absent, unreadable (a
// pipe or a device is not read) or larger than kMaxProfileSize.
QSettings::SettingsMap ReadProfile(const QString &path);

// At the start: a profile larger than kMaxProfileSize is renamed to "<path>.too-large"
// (replacing an older one), so that the defaults apply and the next save writes a fresh
// profile. The message to show when it was set aside, or could not be; nothing otherwise.
std::optional<QString> SetAsideLargeProfile(const QString &path);

// Reads the profile at path, lets change alter its values, and replaces the file whole through
// the writer of every file (a failure leaves the old profile as it was). Missing folders above
// it are made first, for the owner alone. On failure the cause.
Result UpdateProfile(const QString &path, const std::function<void(QSettings::SettingsMap &)> &change);

} // namespace nuvask
