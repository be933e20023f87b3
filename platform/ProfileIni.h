// The profile form of an INI file that the recent-file list is kept in: "[Section]" lines
// and "key=value" lines written as they are, so that a section is "[Recent File List]" and
// a path is the path, without the escapes of Qt's own INI format.
#pragma once

#include <QSettings>

namespace nuvask {

QSettings::Format ProfileIniFormat();

} // namespace nuvask
