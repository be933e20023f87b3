// nuvask [FILE]          the editor, on FILE when given
// nuvask --export-map OUT.png GAME.GAM
#include "Artwork.h"
#include "ExportMap.h"
#include "FilePath.h"
#include "FileWriter.h"
#include "NuvaskApp.h"
#include "RecentFileList.h"
#include "SingleInstance.h"
#include "Translations.h"
#include "Version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <cstdio>
#include <cstring>

using namespace nuvask;

namespace {

bool isWindowless(const char *argument)
{
    for (const char *option : {"--export-map", "--version", "-v", "--help", "-h", "--help-all"}) {
        if (std::strcmp(argument, option) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // A save cut short by a signal or the file-size limit leaves no temporary file behind.
    files::GuardTemporaryFiles();

    // The export draws off-screen, and the version and help only print: they must run where no
    // display is, as from a package's test or a terminal without one.
    for (int i = 1; i < argc; ++i) {
        if (isWindowless(argv[i])) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            break;
        }
    }

    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nuvask"));
    QApplication::setApplicationVersion(QLatin1String(kVersionText));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Editor for saved games of MOO2"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption exportMap(QStringLiteral("export-map"), QStringLiteral("Write the map of GAME.GAM to OUT.png and end."),
                                       QStringLiteral("OUT.png"));
    parser.addOption(exportMap);
    const QCommandLineOption names(QStringLiteral("names"), QStringLiteral("With --export-map: draw the systems' names."));
    const QCommandLineOption owners(QStringLiteral("owners"),
                                    QStringLiteral("With --export-map: ring each system in its owners' colours."));
    parser.addOption(names);
    parser.addOption(owners);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The saved game to open."), QStringLiteral("[FILE]"));
    // Names byte for byte: Qt's own arguments would change a name that is not UTF-8.
    parser.process(CommandLineArguments(argc, argv));
    const QStringList files = parser.positionalArguments();

    QTextStream err(stderr);
    for (const QString &name : files + parser.values(exportMap)) {
        if (!IsRepresentableFileName(name)) {
            err << QCoreApplication::translate("main", "Cannot open %1:\nThe name cannot be represented on this system.")
                       .arg(QDir::toNativeSeparators(name))
                << Qt::endl;
            return 2;
        }
    }
    if (parser.isSet(exportMap)) {
        if (files.size() != 1) {
            err << "Usage: nuvask --export-map OUT.png GAME.GAM" << Qt::endl;
            return 2;
        }
        return ExportMap(parser.value(exportMap), files.constFirst(), err, {parser.isSet(names), parser.isSet(owners)});
    }
    if (files.size() > 1) {
        err << "Usage: nuvask [FILE]" << Qt::endl;
        return 2;
    }

    // A running editor takes the file over; this start then ends.
    if (!files.isEmpty()) {
        const CSingleInstance running;
        if (running.SendToRunning(AbsoluteFilePath(files.constFirst())))
            return 0;
    }

    // The command line and --export-map speak English, as the tool does; the windows the user's language.
    InstallTranslations(ChosenLanguage(CRecentFileList::DefaultIniPath()));
    QApplication::setWindowIcon(AppIcon());
    CNuvaskApp app;
    if (!app.InitInstance(files))
        return 1;
    return QApplication::exec();
}
