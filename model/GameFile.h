// Reading and writing a .GAM file: the save image followed by a tail kept verbatim.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace nuvask {

class SaveImage;

// Every byte after the image, written back exactly as read.
using SaveTail = std::vector<std::uint8_t>;

// The tail is read in pieces of this size: a long tail in few reads, with little held beside it.
inline constexpr std::size_t kTailChunk = 1024 * 1024;
// Real tails are far shorter; a longer one would have to be held in memory whole.
inline constexpr std::size_t kMaxTailSize = 64 * 1024 * 1024;
inline constexpr const char *kUnexpectedFileFormat = "Unexpected file format.";
inline constexpr const char *kFileTooLarge = "The file is too large to be a saved game.";

// Where a load step takes its bytes from.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes and returns how many were read; 0 at the end or on an error.
    virtual std::size_t read(std::uint8_t *buffer, std::size_t size) = 0;
    // Whether a read failed for a reason other than the end of the data.
    virtual bool failed() const { return false; }
    // How many bytes the source expects to hand out from its start, 0 when it cannot say: a
    // hint for the size of the buffers, never a limit (the data may end sooner or go on).
    virtual std::uint64_t sizeHint() const { return 0; }
};

// Where a store step puts its bytes.
class ByteSink
{
public:
    virtual ~ByteSink() = default;
    // Writes all size bytes; false when they could not be written.
    virtual bool write(const std::uint8_t *data, std::size_t size) = 0;
};

class IstreamSource final : public ByteSource
{
public:
    explicit IstreamSource(std::istream &in) : m_in(in) {}
    std::size_t read(std::uint8_t *buffer, std::size_t size) override;
    bool failed() const override;

private:
    std::istream &m_in;
};

class OstreamSink final : public ByteSink
{
public:
    explicit OstreamSink(std::ostream &out) : m_out(out) {}
    bool write(const std::uint8_t *data, std::size_t size) override;

private:
    std::ostream &m_out;
};

class MemorySource final : public ByteSource
{
public:
    MemorySource(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    std::size_t read(std::uint8_t *buffer, std::size_t size) override;
    std::uint64_t sizeHint() const override { return m_size; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

class VectorSink final : public ByteSink
{
public:
    bool write(const std::uint8_t *data, std::size_t size) override;
    std::vector<std::uint8_t> bytes;
};

enum class LoadResult {
    Ok,
    UnexpectedEnd, // shorter than the image: "Unexpected file format."
    ReadError,     // the source failed before the end
    TooLarge,      // more than kMaxTailSize bytes after the image: kFileTooLarge
};

// Reads the image and then the tail, in pieces of up to kTailChunk bytes, into a tail whose room
// is taken once from the source's size hint (so the tail is held once, not grown by copies),
// up to kMaxTailSize bytes of tail; a longer one is refused as soon as it shows, and nothing
// more is read. On a failure the image and the tail may hold a part of the file; callers load
// into scratch storage first.
LoadResult LoadGame(ByteSource &source, SaveImage &image, SaveTail &tail);

// Reads the image only, for readers that never write the game back: nothing after it is read.
LoadResult LoadImage(ByteSource &source, SaveImage &image);

// Recomputes the lane masks, then writes the image and the tail. False when a write failed.
bool StoreGame(ByteSink &sink, SaveImage &image, const SaveTail &tail);

// Writes the image and the tail exactly as they are, masks included.
bool StoreBytes(ByteSink &sink, const SaveImage &image, const SaveTail &tail);

} // namespace nuvask
