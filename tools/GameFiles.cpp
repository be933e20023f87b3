/*
 * Converts the tool's UTF-8 path strings into filesystem paths and hands each read, write and
 * backup to the function in files:: that does the work. Failures of reads and writes pass through
 * Named, while the two refusals come back as files:: words them. BackUpGame words its own failures
 * by the step that went wrong. The write functions here do not call it, so a caller that saves
 * over a game calls it first and stops if it fails.
 */
#include "GameFiles.h"

#include "CommandLine.h"

#include <FileWriter.h>
#include <GameFileIO.h>

namespace nuvask::tool {

namespace {

// Success passes through untouched; a failure becomes, for example, "A.GAM: Unexpected file
// format."
Result Named(const std::string &path, const Result &result)
{
    if (result)
        return result;
    return Result::failure(path + ": " + result.error());
}

} // namespace

Result ReadGame(const std::string &path, SaveImage &image, SaveTail &tail)
{
    return Named(path, files::ReadGame(PathFromUtf8(path), image, tail));
}

Result ReadImage(const std::string &path, SaveImage &image)
{
    return Named(path, files::ReadImage(PathFromUtf8(path), image));
}

Result ReadGameImage(const std::string &path, SaveImage &image)
{
    return Named(path, files::ReadGameImage(PathFromUtf8(path), image));
}

Result RefuseGameAsOutput(const std::string &out, const std::string &game)
{
    return files::RefuseGameAsOutput(PathFromUtf8(out), PathFromUtf8(game));
}

Result RefusePatchAsOutput(const std::string &out, const std::string &patch)
{
    return files::RefuseInputAsOutput(PathFromUtf8(out), PathFromUtf8(patch), "patch");
}

Result WriteGame(const std::string &path, SaveImage &image, const SaveTail &tail)
{
    return Named(path, files::WriteGame(PathFromUtf8(path), image, tail));
}

Result WriteGameBytes(const std::string &path, const SaveImage &image, const SaveTail &tail)
{
    return Named(path, files::WriteGameBytes(PathFromUtf8(path), image, tail));
}

Result BackUpGame(const std::string &path)
{
    const std::filesystem::path target = PathFromUtf8(path);
    // A failure that leaves this value untouched is reported as a backup that could not be
    // written.
    files::BackupStep failedAt = files::BackupStep::Write;
    const Result kept = files::KeepBackup(target, failedAt);
    if (kept)
        return kept;
    const std::string backup = Utf8FromPath(files::BackupPathFor(target));
    switch (failedAt) {
    case files::BackupStep::Read:
        return Result::failure(path + " could not be read for its backup: " + kept.error() + ". The game was not saved.");
    case files::BackupStep::IsTheGame:
        return Result::failure("The backup " + backup + " would be the game itself, so it cannot keep the old game. The game was not saved.");
    // Leaves for the return below the switch, which also gives any other value a message.
    case files::BackupStep::Write:
        break;
    }
    return Result::failure("The backup " + backup + " could not be written: " + kept.error() + ". The game was not saved.");
}

} // namespace nuvask::tool
