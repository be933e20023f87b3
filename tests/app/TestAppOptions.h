// Options for an editor that a test starts.
#pragma once

#include "NuvaskApp.h"

#include <QString>
#include <QTemporaryDir>
#include <QUuid>

namespace nuvask::testing {

// No about box and no file types registered with the desktop; a settings file in dir and a
// single-instance name of its own, so that editors of tests running at once never meet.
inline AppOptions TestAppOptions(const QTemporaryDir &dir)
{
    AppOptions o;
    o.showAboutBox = false;
    o.registerShellFileTypes = false;
    const QString unique = QUuid::createUuid().toString(QUuid::Id128);
    o.iniPath = dir.filePath(unique + QStringLiteral(".ini"));
    o.serverName = QStringLiteral("nuvask-test-") + unique;
    return o;
}

} // namespace nuvask::testing
