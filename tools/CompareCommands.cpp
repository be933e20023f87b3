#include "CompareCommands.h"

#include "CommandLine.h"
#include "GameDump.h"
#include "GameFiles.h"
#include "GamePatch.h"
#include "Json.h"
#include "ToolOutput.h"

#include <DiffView.h>
#include <FileWriter.h>
#include <LaneMasks.h>
#include <PrintableText.h>
#include <SaveDiff.h>
#include <SaveImage.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace nuvask::tool {

namespace {

constexpr int kSame = 0;
constexpr int kDiffer = 1;

struct Game
{
    // Created together with the Game, so the commands may dereference it at once and let ReadGame
    // fill it in place.
    std::unique_ptr<SaveImage> image = std::make_unique<SaveImage>();
    SaveTail tail;
};

// The changes from the game in oldPath to the game in newPath, which stay read in before and after.
Expected<std::vector<Change>> ReadAndDiff(const std::string &oldPath, const std::string &newPath, Game &before, Game &after)
{
    if (const Result done = ReadGame(oldPath, *before.image, before.tail); !done)
        return done;
    if (const Result done = ReadGame(newPath, *after.image, after.tail); !done)
        return done;
    return DiffGames(*before.image, before.tail, *after.image, after.tail);
}

} // namespace

bool Operands::has(std::string_view option) const
{
    for (const std::string &o : options)
        if (o == option)
            return true;
    return false;
}

// True when no option was given. With "--json" known, the options "--json" and "--x" give false
// because of the second.
bool Operands::only(std::initializer_list<std::string_view> known) const
{
    for (const std::string &o : options) {
        bool found = false;
        for (std::string_view k : known)
            found = found || o == k;
        if (!found)
            return false;
    }
    return true;
}

Expected<std::string> ReadPatchText(const std::string &path, std::size_t limit)
{
    const bool standardInput = path == "-";
    std::unique_ptr<files::Input> file;
    if (!standardInput) {
        // A file, read as the games are: a pipe or a device such as /dev/zero is refused.
        Expected<std::unique_ptr<files::Input>> in = files::OpenInput(PathFromUtf8(path));
        if (!in)
            return Result::failure(PrintableUtf8(path) + ": " + in.error());
        file = std::move(*in);
    }
    std::string text;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        // One byte past the limit tells a text that is too long from one that just fits.
        const std::size_t want = std::min(buffer.size(), limit + 1 - text.size());
        const std::size_t n = standardInput ? std::fread(buffer.data(), 1, want, stdin) : file->read(buffer.data(), want);
        if (n == 0)
            break;
        text.append(buffer.data(), n);
        if (text.size() > limit)
            return Result::failure(PrintableUtf8(path) + ": more than " + std::to_string(limit) + " bytes, too long for a patch");
    }
    // The end of the input and a read error both stop the loop with 0 bytes; only the state of the
    // stream tells them apart, so a text cut short by an error is not returned as whole.
    if (standardInput ? std::ferror(stdin) != 0 : !file->failure().empty())
        return Result::failure(PrintableUtf8(path) + ": " + (standardInput ? std::strerror(errno) : file->failure()));
    return text;
}

// Keeps the order within each list. "--json" is an option; "-x" and a bare "--" count as files.
Operands SplitOptions(int count, char **args)
{
    Operands ops;
    for (int i = 0; i < count; ++i) {
        const std::string arg = args[i];
        // "-" alone names the standard input.
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0)
            ops.options.push_back(arg);
        else
            ops.files.push_back(arg);
    }
    return ops;
}

int DumpCommand(const std::string &path, bool json)
{
    Game game;
    // dump never prints the tail: it is not read.
    if (const Result done = ReadGameImage(path, *game.image); !done)
        return Fail(done.error());
    Print(json ? DumpJson(*game.image) : DumpText(*game.image));
    return kSame;
}

int DiffCommand(const std::string &oldPath, const std::string &newPath, bool json)
{
    Game before, after;
    const Expected<std::vector<Change>> diff = ReadAndDiff(oldPath, newPath, before, after);
    if (!diff)
        return Fail(diff.error());
    const std::vector<Change> &changes = *diff;
    if (json) {
        // Written as it is made; a failed write stops it, and the ending reports the failure.
        WriteDiffJson(changes, [](std::string_view piece) {
            return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
        });
    } else {
        for (const Change &c : changes)
            Print(FormatChange(c) + "\n");
    }
    return changes.empty() ? kSame : kDiffer;
}

int BriefDiffCommand(const std::string &oldPath, const std::string &newPath)
{
    Game before, after;
    const Expected<std::vector<Change>> diff = ReadAndDiff(oldPath, newPath, before, after);
    if (!diff)
        return Fail(diff.error());
    const std::vector<Change> &changes = *diff;
    const std::vector<PlayerViewLine> view = PlayerView(changes, *before.image, *after.image);
    for (const PlayerViewLine &line : view)
        Print(line.text + "\n");
    // Changes the view leaves out still make the games differ: say so, or exit 1 would be unexplained.
    for (const std::string &line : UnshownChanges(changes, view))
        Print(line + "\n");
    return changes.empty() ? kSame : kDiffer;
}

int ApplyCommand(const std::string &gamePath, const std::string &patchPath, const std::string &out, bool recomputeMasks)
{
    if (const Result done = RefuseGameAsOutput(out, gamePath); !done)
        return Fail(done.error());
    // "-" is the standard input, never a file that the output could replace.
    if (patchPath != "-") {
        if (const Result done = RefusePatchAsOutput(out, patchPath); !done)
            return Fail(done.error());
    }
    Game game;
    if (const Result done = ReadGame(gamePath, *game.image, game.tail); !done)
        return Fail(done.error());
    const std::string patchName = PrintableUtf8(patchPath);
    // The text goes as soon as its changes are read: the two are never held beside the patched tail.
    Expected<Patch> parsed = [&]() -> Expected<Patch> {
        const Expected<std::string> text = ReadPatchText(patchPath);
        if (!text)
            return Result::failure(text.error());
        Expected<Patch> read = ReadPatch(*text);
        if (!read)
            return Result::failure(patchName + ": " + read.error());
        return read;
    }();
    if (!parsed.ok())
        return Fail(parsed.error());
    if (const Result applied = ApplyPatch(*parsed, *game.image, game.tail); !applied)
        return Fail(patchName + ": " + applied.error());
    if (recomputeMasks)
        RecomputeLaneMasks(*game.image);
    if (const Result done = WriteGameBytes(out, *game.image, game.tail); !done)
        return Fail(done.error());
    return kSame;
}

} // namespace nuvask::tool
