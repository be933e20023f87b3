#include "CompareCommands.h"

#include "GameDump.h"
#include "GameFiles.h"
#include "GamePatch.h"
#include "Json.h"

#include <DiffView.h>
#include <FileWriter.h>
#include <LaneMasks.h>
#include <SaveDiff.h>
#include <SaveImage.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace nuvask::tool {

namespace {

constexpr int kSame = 0;
constexpr int kDiffer = 1;
constexpr int kFailed = 2;

int Fail(const std::string &message)
{
    std::fprintf(stderr, "nuvask-tool: %s\n", message.c_str());
    return kFailed;
}

void Print(const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

struct Game
{
    std::unique_ptr<SaveImage> image = std::make_unique<SaveImage>();
    SaveTail tail;
};

std::optional<std::string> ReadText(const std::string &path, std::string &text)
{
    if (path != "-") {
        // A file, read as the games are: a pipe or a device such as /dev/zero is refused.
        Expected<std::unique_ptr<files::Input>> in = files::OpenInput(path);
        if (!in)
            return path + ": " + in.error();
        char buffer[4096];
        while (const std::size_t n = (*in)->read(buffer, sizeof buffer))
            text.append(buffer, n);
        if (!(*in)->failure().empty())
            return path + ": " + (*in)->failure();
        return std::nullopt;
    }
    // Standard input may be a pipe: read to its end.
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        text.append(buffer, n);
    if (std::ferror(stdin))
        return path + ": " + std::strerror(errno);
    return std::nullopt;
}

} // namespace

bool Operands::has(std::string_view option) const
{
    for (const std::string &o : options)
        if (o == option)
            return true;
    return false;
}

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
    if (const Result done = ReadGame(path, *game.image, game.tail); !done)
        return Fail(done.error());
    Print(json ? DumpJson(*game.image) : DumpText(*game.image));
    return kSame;
}

int DiffCommand(const std::string &oldPath, const std::string &newPath, bool json)
{
    Game before, after;
    if (const Result done = ReadGame(oldPath, *before.image, before.tail); !done)
        return Fail(done.error());
    if (const Result done = ReadGame(newPath, *after.image, after.tail); !done)
        return Fail(done.error());
    const std::vector<Change> changes = DiffGames(*before.image, before.tail, *after.image, after.tail);
    if (json) {
        Print(DiffJson(changes));
    } else {
        for (const Change &c : changes)
            Print(FormatChange(c) + "\n");
    }
    return changes.empty() ? kSame : kDiffer;
}

int BriefDiffCommand(const std::string &oldPath, const std::string &newPath)
{
    Game before, after;
    if (const Result done = ReadGame(oldPath, *before.image, before.tail); !done)
        return Fail(done.error());
    if (const Result done = ReadGame(newPath, *after.image, after.tail); !done)
        return Fail(done.error());
    const std::vector<Change> changes = DiffGames(*before.image, before.tail, *after.image, after.tail);
    for (const std::string &line : PlayerViewLines(changes, *before.image, *after.image))
        Print(line + "\n");
    return changes.empty() ? kSame : kDiffer;
}

int ApplyCommand(const std::string &gamePath, const std::string &patchPath, const std::string &out, bool recomputeMasks)
{
    if (const Result done = RefuseGameAsOutput(out, gamePath); !done)
        return Fail(done.error());
    Game game;
    if (const Result done = ReadGame(gamePath, *game.image, game.tail); !done)
        return Fail(done.error());
    std::string text;
    if (auto error = ReadText(patchPath, text))
        return Fail(*error);
    const JsonParse parsed = ParseJson(text);
    if (!parsed.value)
        return Fail(patchPath + ": " + parsed.error);
    if (auto error = ApplyPatch(*parsed.value, *game.image, game.tail))
        return Fail(patchPath + ": " + *error);
    if (recomputeMasks)
        RecomputeLaneMasks(*game.image);
    if (const Result done = WriteGameBytes(out, *game.image, game.tail); !done)
        return Fail(done.error());
    return kSame;
}

} // namespace nuvask::tool
