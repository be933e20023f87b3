#include "CompareCommands.h"

#include "CommandLine.h"
#include "GameDump.h"
#include "GameFiles.h"
#include "GamePatch.h"
#include "Json.h"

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
    const bool standardInput = path == "-";
    std::FILE *in = standardInput ? stdin : OpenFile(path, "rb");
    if (!in)
        return path + ": " + std::strerror(errno);
    // A folder opens, and its first read fails: every read is checked.
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, n);
    const int error = std::ferror(in) ? errno : 0;
    if (!standardInput)
        std::fclose(in);
    if (error != 0)
        return path + ": " + std::strerror(error);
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
    if (auto error = ReadGame(path, *game.image, game.tail))
        return Fail(*error);
    Print(json ? DumpJson(*game.image) : DumpText(*game.image));
    return kSame;
}

int DiffCommand(const std::string &oldPath, const std::string &newPath, bool json)
{
    Game before, after;
    if (auto error = ReadGame(oldPath, *before.image, before.tail))
        return Fail(*error);
    if (auto error = ReadGame(newPath, *after.image, after.tail))
        return Fail(*error);
    const std::vector<Change> changes = DiffGames(*before.image, before.tail, *after.image, after.tail);
    if (json) {
        Print(DiffJson(changes));
    } else {
        for (const Change &c : changes)
            Print(FormatChange(c) + "\n");
    }
    return changes.empty() ? kSame : kDiffer;
}

int ApplyCommand(const std::string &gamePath, const std::string &patchPath, const std::string &out, bool recomputeMasks)
{
    Game game;
    if (auto error = ReadGame(gamePath, *game.image, game.tail))
        return Fail(*error);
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
    if (auto error = WriteGameBytes(out, *game.image, game.tail))
        return Fail(*error);
    return kSame;
}

} // namespace nuvask::tool
