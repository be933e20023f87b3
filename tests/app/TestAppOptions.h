// Options for an editor that a test starts, and starting it.
#pragma once

#include "GameFiles.h"
#include "NuvaskApp.h"
#include "SaveImage.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>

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

// An editor started with o and the files named on its command line; null when it did not start.
inline std::unique_ptr<CNuvaskApp> StartEditor(const AppOptions &o, const QStringList &files = {})
{
    auto app = std::make_unique<CNuvaskApp>(o);
    if (!app->InitInstance(files))
        return nullptr;
    return app;
}

// The same, once its main window is on the screen.
inline std::unique_ptr<CNuvaskApp> StartShownEditor(const AppOptions &o, const QStringList &files = {})
{
    auto app = StartEditor(o, files);
    if (!app || !QTest::qWaitForWindowExposed(app->GetMainFrame()))
        return nullptr;
    return app;
}

// The editor's window over a blank game (every byte 0) opened from a file in dir: the test puts
// its systems and ships into the image.
inline std::unique_ptr<CNuvaskApp> StartOnBlankGame(const QTemporaryDir &dir)
{
    const QString game = dir.filePath(QStringLiteral("blank.GAM"));
    if (!WriteBytes(game, QByteArray(static_cast<qsizetype>(SaveImage::kSize), '\0')))
        return nullptr;
    return StartShownEditor(TestAppOptions(dir), {game});
}

} // namespace nuvask::testing
