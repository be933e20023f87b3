// nuvask-tool: looks into .GAM files from the command line without the editor.
#include "CommandLine.h"
#include "CompareCommands.h"
#include "GameCheck.h"
#include "GameFiles.h"
#include "GameHistory.h"
#include "GameInfo.h"
#include "GameSet.h"
#include "GameTable.h"
#include "ToolOutput.h"

#include <DemoGalaxy.h>
#include <FileWriter.h>
#include <SaveImage.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace nuvask;

constexpr int kClean = 0;
// Kept apart from kFailed, so that a script can tell a game with findings from one that could not
// be read.
constexpr int kFindings = 1;
using tool::Fail;
using tool::kFailed;

constexpr const char *kUsage =
    "usage: nuvask-tool info GAME           summary of a saved game\n"
    "       nuvask-tool check GAME          integrity report; exit 1 with findings\n"
    "       nuvask-tool roundtrip [--backup] IN OUT\n"
    "                                       open IN and save it to OUT as the editor does;\n"
    "                                       --backup first keeps an existing OUT as OUT.bak\n"
    "       nuvask-tool demo OUT            write the demo galaxy to OUT\n"
    "       nuvask-tool dump GAME [--json]  every record in use, every field\n"
    "       nuvask-tool diff OLD NEW [--json | --brief]\n"
    "                                       what changed; exit 0 same, 1 different;\n"
    "                                       --brief: records in use only, by table\n"
    "       nuvask-tool apply GAME PATCH OUT [--recompute-masks]\n"
    "                                       apply a diff --json patch (\"-\": stdin) to GAME\n"
    "       nuvask-tool set GAME OUT FIELD=VALUE... [--recompute-masks]\n"
    "                                       set fields by path: players[1].credits=5000\n"
    "       nuvask-tool history SAVE... [--csv] [--keep-others]\n"
    "                                       each player's colonies, ships, credits ... per save,\n"
    "                                       saves in name order; --csv: as the editor exports them;\n"
    "                                       --keep-others keeps saves of another galaxy\n"
    "       nuvask-tool table GAME TABLE [--csv]\n"
    "                                       one table of the records in use (systems, planets,\n"
    "                                       colonies, ships, leaders, players), as text or CSV\n";

// The usage goes to standard error here because the call was wrong; a request for help prints the
// same text to standard output and succeeds.
int Usage()
{
    std::fputs(kUsage, stderr);
    return kFailed;
}

// What a command holds of one game. Info and Check fill the image alone, while Roundtrip and Demo
// also pass the tail to the write.
struct Game
{
    // Made together with the Game, so the commands may dereference it without a null check, and
    // kept on the heap rather than in the command's stack frame.
    std::unique_ptr<SaveImage> image = std::make_unique<SaveImage>();
    SaveTail tail;
};

int Info(const std::string &path)
{
    Game game;
    if (const Result done = tool::ReadImage(path, *game.image); !done)
        return Fail(done.error());
    const std::string text = tool::GameInfo(*game.image);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return kClean;
}

int Check(const std::string &path)
{
    Game game;
    if (const Result done = tool::ReadImage(path, *game.image); !done)
        return Fail(done.error());
    const std::vector<std::string> findings = tool::CheckGame(*game.image);
    // Findings are printed through "%s", so a percent sign in one stays plain text.
    for (const std::string &line : findings)
        std::printf("%s\n", line.c_str());
    return findings.empty() ? kClean : kFindings;
}

// The order of steps protects OUT: IN must be read in full before the backup is made or OUT is
// written, so an unreadable IN ends the command with OUT as it was.
int Roundtrip(const std::string &in, const std::string &out, bool backup)
{
    if (const Result done = tool::RefuseGameAsOutput(out, in); !done)
        return Fail(done.error());
    Game game;
    if (const Result done = tool::ReadGame(in, *game.image, game.tail); !done)
        return Fail(done.error());
    // Has to come before the write, which would otherwise leave only the new OUT to back up. A
    // failed backup ends the command without writing.
    if (backup) {
        if (const Result done = tool::BackUpGame(out); !done)
            return Fail(done.error());
    }
    if (const Result done = tool::WriteGame(out, *game.image, game.tail); !done)
        return Fail(done.error());
    return kClean;
}

// No game is read: the image comes from BuildDemoGalaxy, and the tail stays as it was constructed.
int Demo(const std::string &out)
{
    Game game;
    BuildDemoGalaxy(*game.image);
    if (const Result done = tool::WriteGame(out, *game.image, game.tail); !done)
        return Fail(done.error());
    return kClean;
}

// Output that cannot be written, to a full disk say, fails the command like any other error.
int Finish(int code)
{
    // A write that failed before (a long output fills the buffer more than once) left its
    // cause in errno; the flush, which then has nothing to write, would not set it again.
    const int earlier = std::ferror(stdout) ? errno : 0;
    // Library calls do not reset errno on success, so it is cleared here; a value other than zero
    // below then comes from the flush.
    errno = 0;
    // The stream's error mark outlasts the write that set it, so an earlier failure counts even
    // when this flush succeeds. The message prefers the flush's own cause, then the earlier one,
    // then EIO when neither is known.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return Fail(std::string("standard output: ")
                    + std::strerror(errno != 0     ? errno
                                    : earlier != 0 ? earlier
                                                   : EIO));
    return code;
}

// Matches the command together with the shape of its arguments, and returns the exit code. A
// command whose arguments do not fit passes every test and ends at the usage text.
int Run(int argc, char **argv)
{
    files::GuardTemporaryFiles();
    if (argc < 2)
        return Usage();
    const std::string_view command = argv[1];
    // Counts everything after the command, options included, and cannot be negative after the
    // check above: "info a.GAM" has argc 3 and one operand.
    const int operands = argc - 2;
    if ((command == "-h" || command == "--help") && operands == 0) {
        std::fputs(kUsage, stdout);
        return kClean;
    }
    // The commands down to demo go by position and count, without SplitOptions.
    if (command == "info" && operands == 1)
        return Info(argv[2]);
    if (command == "check" && operands == 1)
        return Check(argv[2]);
    // "--backup IN" is the option without OUT, not a game named --backup.
    if (command == "roundtrip" && operands == 2 && std::string_view(argv[2]) != "--backup")
        return Roundtrip(argv[2], argv[3], false);
    // The option is accepted only in front: argv[2] is "--backup", argv[3] is IN and argv[4] is
    // OUT. Placed after the files it leads to the usage text.
    if (command == "roundtrip" && operands == 3 && std::string_view(argv[2]) == "--backup")
        return Roundtrip(argv[3], argv[4], true);
    if (command == "demo" && operands == 1)
        return Demo(argv[2]);
    // From here on options and files are told apart first, so the counts below are of files alone.
    const tool::Operands ops = tool::SplitOptions(argc - 2, argv + 2);
    if (command == "dump" && ops.files.size() == 1 && ops.only({"--json"}))
        return tool::DumpCommand(ops.files[0], ops.has("--json"));
    // The two options exclude each other; given both, the command falls through to the usage text.
    if (command == "diff" && ops.files.size() == 2 && ops.only({"--json", "--brief"}) && !(ops.has("--json") && ops.has("--brief")))
        return ops.has("--brief") ? tool::BriefDiffCommand(ops.files[0], ops.files[1])
                                  : tool::DiffCommand(ops.files[0], ops.files[1], ops.has("--json"));
    if (command == "apply" && ops.files.size() == 3 && ops.only({"--recompute-masks"}))
        return tool::ApplyCommand(ops.files[0], ops.files[1], ops.files[2], ops.has("--recompute-masks"));
    // At least three: GAME, OUT and one assignment. Everything from the third on is handed over as
    // assignments, in the order given.
    if (command == "set" && ops.files.size() >= 3 && ops.only({"--recompute-masks"}))
        return tool::SetCommand(ops.files[0], ops.files[1], {ops.files.begin() + 2, ops.files.end()}, ops.has("--recompute-masks"));
    if (command == "table" && ops.files.size() == 2 && ops.only({"--csv"}))
        return tool::TableCommand(ops.files[0], ops.files[1], ops.has("--csv"));
    if (command == "history" && !ops.files.empty() && ops.only({"--csv", "--keep-others"}))
        return tool::HistoryCommand(ops.files, ops.has("--csv"), ops.has("--keep-others"));
    return Usage();
}

} // namespace

// Turns the arguments into UTF-8, runs the command and settles the exit code.
int main(int argc, char **argv)
{
    // Nothing ends the tool without a message and the failing exit code, not even a lack of
    // memory.
    try {
        // Everything the tool prints is UTF-8: a console is told so.
        tool::PrepareUtf8Output(stdout);
        tool::PrepareUtf8Output(stderr);
        // Run reads its arguments as a C program does, in UTF-8 on every system.
        std::vector<std::string> arguments = tool::CommandLineArguments(argc, argv);
        // These point into the strings of arguments, which must therefore stay alive and unchanged
        // in number until Run returns.
        std::vector<char *> pointers;
        for (std::string &argument : arguments)
            pointers.push_back(argument.data());
        // Ends the list as a C argv ends, with a null pointer that the count passed to Run leaves
        // out.
        pointers.push_back(nullptr);
        // Finish takes the code only after Run is done, so output still in the buffer can turn a
        // success into a failure.
        return Finish(Run(static_cast<int>(arguments.size()), pointers.data()));
    } catch (const std::bad_alloc &) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and print
        // the library's own wording.
        return Fail("out of memory");
    } catch (const std::exception &e) {
        return Fail(e.what());
    }
}
