/*
 * Moves saved games between files or memory and the image and tail, turning each load result into
 * a cause and the step that failed. A read from a path opens the file, wraps it as a byte source,
 * hands that to a load function and translates the outcome; a read from memory joins at the load.
 * Writes run the other way, with a store function filling a sink over the replacement's output.
 */
#include "GameFileIO.h"

#include "FileWriter.h"

#include <SaveImage.h>

#include <functional>
#include <memory>

namespace nuvask::files {

namespace {

class InputSource final : public ByteSource
{
public:
    explicit InputSource(Input &in) : m_in(in) {}
    std::size_t read(std::uint8_t *buffer, std::size_t size) override { return m_in.read(buffer, size); }
    // A read of 0 bytes means either the end or a failure; the kept cause tells the two apart.
    bool failed() const override { return !m_in.failure().empty(); }
    std::uint64_t sizeHint() const override { return m_in.size(); }

private:
    // Borrowed, not owned: the Input must outlive this adapter.
    Input &m_in;
};

class OutputSink final : public ByteSink
{
public:
    explicit OutputSink(Output &out) : m_out(out) {}
    bool write(const std::uint8_t *data, std::size_t size) override { return m_out.write(data, size); }

private:
    Output &m_out;
};

Result Failed(ReadStep step, std::string cause, ReadStep *failedAt)
{
    // Written on failure alone, so after a success the caller's variable still holds its old
    // value.
    if (failedAt)
        *failedAt = step;
    return Result::failure(std::move(cause));
}

// What a load step's outcome means for the reader of the file; readFailure is the source's.
Result Outcome(LoadResult result, const std::string &readFailure, ReadStep *failedAt)
{
    switch (result) {
    case LoadResult::Ok:
        return Result::success();
    case LoadResult::UnexpectedEnd:
        // An empty file lands here too: it holds no game, so it is refused like a short one.
        return Failed(ReadStep::Content, kUnexpectedFileFormat, failedAt);
    // Reported as Open, so a file that grew past the limit during the load gets the same step and
    // text as one refused by its length.
    case LoadResult::TooLarge:
        return Failed(ReadStep::Open, kFileTooLarge, failedAt);
    case LoadResult::ReadError:
        break;
    }
    return Failed(ReadStep::Read, readFailure, failedAt);
}

Result ReadWith(const std::filesystem::path &path, bool wholeFile, ReadStep *failedAt,
                const std::function<LoadResult(ByteSource &)> &load)
{
    Expected<std::unique_ptr<Input>> in = OpenInput(path);
    if (!in)
        return Failed(ReadStep::Open, in.error(), failedAt);
    // Refused by its length before any of it is read; the load step checks again, for a file
    // that grows while it is read.
    if (wholeFile && (*in)->size() > SaveImage::kSize + kMaxTailSize)
        return Failed(ReadStep::Open, kFileTooLarge, failedAt);
    InputSource source(**in);
    const LoadResult loaded = load(source);
    // The cause is fetched after the load, since it stays empty until a read fails.
    return Outcome(loaded, (*in)->failure(), failedAt);
}

Result WriteWith(const std::filesystem::path &path, const std::function<bool(ByteSink &)> &store)
{
    // A false from store passes through as the writer's result, which makes the replacement fail
    // and keeps the old file.
    return ReplaceWhole(path, [&](Output &out) {
        OutputSink sink(out);
        return store(sink);
    });
}

} // namespace

Result ReadGame(const std::filesystem::path &path, SaveImage &image, SaveTail &tail, ReadStep *failedAt)
{
    return ReadWith(path, true, failedAt, [&](ByteSource &source) { return LoadGame(source, image, tail); });
}

Result ReadGame(const std::uint8_t *data, std::size_t size, SaveImage &image, SaveTail &tail, ReadStep *failedAt)
{
    // The limit itself is allowed; one byte more is refused before image or tail is touched.
    if (size > SaveImage::kSize + kMaxTailSize)
        return Failed(ReadStep::Open, kFileTooLarge, failedAt);
    MemorySource source(data, size);
    return Outcome(LoadGame(source, image, tail), std::string(), failedAt);
}

Result ReadImage(const std::filesystem::path &path, SaveImage &image, ReadStep *failedAt)
{
    // With false the length goes unchecked, so a file too long for ReadGame can still give its
    // image.
    return ReadWith(path, false, failedAt, [&](ByteSource &source) { return LoadImage(source, image); });
}

Result ReadGameImage(const std::filesystem::path &path, SaveImage &image, ReadStep *failedAt)
{
    return ReadWith(path, true, failedAt, [&](ByteSource &source) { return LoadImage(source, image); });
}

// The image is not const because saving recomputes its lane masks in place.
Result WriteGame(const std::filesystem::path &path, SaveImage &image, const SaveTail &tail)
{
    return WriteWith(path, [&](ByteSink &sink) { return StoreGame(sink, image, tail); });
}

Result WriteGameBytes(const std::filesystem::path &path, const SaveImage &image, const SaveTail &tail)
{
    return WriteWith(path, [&](ByteSink &sink) { return StoreBytes(sink, image, tail); });
}

} // namespace nuvask::files
