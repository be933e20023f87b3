#include "GameFiles.h"

#include "CommandLine.h"

#include <FileWriter.h>
#include <SaveImage.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace nuvask::tool {

namespace {

std::string Failure(const std::string &path, const std::string &cause)
{
    return path + ": " + cause;
}

class InputSource final : public ByteSource
{
public:
    explicit InputSource(files::Input &in) : m_in(in) {}
    std::size_t read(std::uint8_t *buffer, std::size_t size) override { return m_in.read(buffer, size); }
    bool failed() const override { return !m_in.failure().empty(); }

private:
    files::Input &m_in;
};

class OutputSink final : public ByteSink
{
public:
    explicit OutputSink(files::Output &out) : m_out(out) {}
    bool write(const std::uint8_t *data, std::size_t size) override { return m_out.write(data, size); }

private:
    files::Output &m_out;
};

} // namespace

namespace {

// Opens path as the editor's Open does and runs load over its bytes.
std::optional<std::string> ReadWith(const std::string &path, const std::function<LoadResult(ByteSource &)> &load)
{
    std::string cause;
    const std::unique_ptr<files::Input> in = files::OpenInput(PathFromUtf8(path), cause);
    if (!in)
        return Failure(path, cause);
    InputSource source(*in);
    switch (load(source)) {
    case LoadResult::Ok:
        return std::nullopt;
    case LoadResult::UnexpectedEnd:
        return Failure(path, kUnexpectedFileFormat);
    case LoadResult::TooLarge:
        return Failure(path, kFileTooLarge);
    case LoadResult::ReadError:
        break;
    }
    return Failure(path, in->failure());
}

} // namespace

std::optional<std::string> ReadGame(const std::string &path, SaveImage &image, SaveTail &tail)
{
    return ReadWith(path, [&](ByteSource &source) { return LoadGame(source, image, tail); });
}

std::optional<std::string> ReadImage(const std::string &path, SaveImage &image)
{
    return ReadWith(path, [&](ByteSource &source) { return LoadImage(source, image); });
}

std::optional<std::string> WriteGame(const std::string &path, SaveImage &image, const SaveTail &tail)
{
    const std::string why = files::ReplaceWhole(PathFromUtf8(path), [&](files::Output &out) {
        OutputSink sink(out);
        return StoreGame(sink, image, tail);
    });
    if (!why.empty())
        return Failure(path, why);
    return std::nullopt;
}

std::optional<std::string> WriteGameBytes(const std::string &path, const SaveImage &image, const SaveTail &tail)
{
    const std::string why = files::ReplaceWhole(PathFromUtf8(path), [&](files::Output &out) {
        OutputSink sink(out);
        return StoreBytes(sink, image, tail);
    });
    if (!why.empty())
        return Failure(path, why);
    return std::nullopt;
}

std::optional<std::string> BackUpGame(const std::string &path)
{
    // Refused targets are refused by the save itself, before any backup is made.
    const std::filesystem::path target = PathFromUtf8(path);
    if (!files::CheckReplaceable(target).empty() || !files::IsRegularFile(target))
        return std::nullopt;
    const std::filesystem::path backupPath = files::BackupPathFor(target);
    const std::string backup = Utf8FromPath(backupPath);
    const std::string why = files::CopyWhole(target, backupPath);
    if (!why.empty())
        return "The backup " + backup + " could not be written: " + why + ". The game was not saved.";
    return std::nullopt;
}

} // namespace nuvask::tool
