#include "ShellIntegration.h"

#include "FilePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace nuvask {

namespace {

// Writes text to path unless the file already holds exactly that. True when written.
bool writeIfDifferent(const QString &path, const QByteArray &text, QString *error)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text)
        return false;
    existing.close();

    if (!QDir().mkpath(QFileInfo(path).path())) {
        *error = QStringLiteral("Cannot create the folder of %1.").arg(path);
        return false;
    }
    if (const Result written = ReplaceFileWith(path, text); !written) {
        *error = QStringLiteral("Cannot write %1: %2.").arg(path, QString::fromStdString(written.error()));
        return false;
    }
    return true;
}

} // namespace

QString UserDataHome()
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Qt 6.4 hands back a relative XDG_DATA_HOME as it stands, which the XDG rules call
    // invalid: the desktop then reads the default folder, so that is where we write.
    if (!QDir::isAbsolutePath(home))
        return QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(home);
}

QString QuoteExecArgument(const QString &path)
{
    QString quoted;
    quoted.reserve(path.size() + 8);
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QString();
        // Inside double quotes these four take a backslash, and '%' would start a field code.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    // The key's value is a string, whose own escapes are undone before the quotes are read:
    // every backslash is written twice.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString DesktopEntryText(const QString &executable)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Nuvask\n"
                          "Name[de]=Nuvask\n"
                          "GenericName=Saved game editor\n"
                          "GenericName[de]=Spielstand-Editor\n"
                          "Comment=Edit saved games of MOO2\n"
                          "Comment[de]=Spielstände von MOO2 bearbeiten\n"
                          "Exec=%1 %f\n"
                          "Icon=nuvask\n"
                          "Terminal=false\n"
                          "MimeType=%2;\n"
                          "Categories=Game;StrategyGame;\n")
        .arg(QuoteExecArgument(executable), QLatin1String(kMimeType));
}

QString MimeInfoText()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>%2</comment>\n"
                          // A desktop holds every language at once: the translations are listed here.
                          "    <comment xml:lang=\"de\">MOO2-Dokument</comment>\n"
                          "    <icon name=\"nuvask\"/>\n"
                          // Globs match without regard to case unless marked otherwise: one
                          // pattern covers *.GAM and *.gam.
                          "    <glob pattern=\"*.gam\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(QLatin1String(kMimeType), QLatin1String(kShellTypeName));
}

QByteArray IconSvg()
{
    QFile icon(QStringLiteral(":/nuvask/nuvask.svg"));
    return icon.open(QIODevice::ReadOnly) ? icon.readAll() : QByteArray();
}

void RunShellToolIfPresent(const QString &program, const QStringList &arguments)
{
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return;
    QProcess process;
    process.setProgram(found);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

ShellRegistration RegisterShellFileTypes(const QString &executable, const QString &dataHome, const ShellToolRunner &runTool)
{
    ShellRegistration result;
    const QString applications = dataHome + QStringLiteral("/applications");
    const QString mime = dataHome + QStringLiteral("/mime");

    QString entryError;
    if (QuoteExecArgument(executable).isEmpty()) {
        entryError = QStringLiteral("The program's path cannot be written in a desktop entry.");
    } else {
        result.desktopEntryWritten = writeIfDifferent(applications + QStringLiteral("/nuvask.desktop"),
                                                      DesktopEntryText(executable).toUtf8(), &entryError);
    }
    QString mimeError;
    result.mimeInfoWritten = writeIfDifferent(mime + QStringLiteral("/packages/nuvask.xml"), MimeInfoText().toUtf8(), &mimeError);
    // The entry and the type name their icon; without it the desktop shows a blank one.
    // Icon themes notice a new file in the user's folder themselves: nothing to refresh.
    QString iconError;
    const QByteArray icon = IconSvg();
    if (icon.isEmpty())
        iconError = QStringLiteral("The program's icon is missing from its resources.");
    else
        result.iconWritten = writeIfDifferent(dataHome + QStringLiteral("/") + QLatin1String(kIconPath), icon, &iconError);
    for (const QString &error : {entryError, mimeError, iconError}) {
        if (!error.isEmpty()) {
            result.outcome = Result::failure(error.toStdString());
            break;
        }
    }

    if (runTool) {
        if (result.mimeInfoWritten)
            runTool(QStringLiteral("update-mime-database"), {mime});
        if (result.desktopEntryWritten)
            runTool(QStringLiteral("update-desktop-database"), {applications});
    }
    return result;
}

Result RegisterWithShell(const QString &executable, const QString &dataHome)
{
    return RegisterShellFileTypes(executable, dataHome.isEmpty() ? UserDataHome() : dataHome).outcome;
}

} // namespace nuvask
