#include "GameFile.h"

#include "LaneMasks.h"
#include "SaveImage.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>

namespace nuvask {

std::size_t IstreamSource::read(std::uint8_t *buffer, std::size_t size)
{
    m_in.read(reinterpret_cast<char *>(buffer), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(m_in.gcount());
}

bool IstreamSource::failed() const
{
    // A read that runs out of data sets eof together with fail; fail alone means the stream
    // never delivered (a file that did not open), which is not a short file.
    return m_in.bad() || (m_in.fail() && !m_in.eof());
}

bool OstreamSink::write(const std::uint8_t *data, std::size_t size)
{
    m_out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(m_out);
}

std::size_t MemorySource::read(std::uint8_t *buffer, std::size_t size)
{
    // m_pos never passes m_size, so the difference cannot wrap; once all is read, n is 0, which
    // the loaders take as the end.
    const std::size_t n = std::min(size, m_size - m_pos);
    if (n != 0)
        std::memcpy(buffer, m_data + m_pos, n);
    m_pos += n;
    return n;
}

bool VectorSink::write(const std::uint8_t *data, std::size_t size)
{
    bytes.insert(bytes.end(), data, data + size);
    return true;
}

LoadResult LoadImage(ByteSource &source, SaveImage &image)
{
    std::size_t have = 0;
    while (have < SaveImage::kSize) {
        const std::size_t n = source.read(image.data() + have, SaveImage::kSize - have);
        if (n == 0)
            return source.failed() ? LoadResult::ReadError : LoadResult::UnexpectedEnd;
        have += n;
    }
    return LoadResult::Ok;
}

LoadResult LoadGame(ByteSource &source, SaveImage &image, SaveTail &tail)
{
    if (const LoadResult result = LoadImage(source, image); result != LoadResult::Ok)
        return result;

    // Room for the tail that the source announces, up to the longest kept: a tail that keeps
    // to its announced length is held once, never copied to grow.
    const std::uint64_t announced = source.sizeHint();
    const std::size_t expected = announced > SaveImage::kSize
                                     ? static_cast<std::size_t>(std::min<std::uint64_t>(announced - SaveImage::kSize, kMaxTailSize))
                                     : 0;
    // The announced tail is read straight into its room, in pieces of kTailChunk.
    tail.clear();
    tail.resize(expected);
    std::size_t have = 0;
    while (have < expected) {
        const std::size_t n = source.read(tail.data() + have, std::min(kTailChunk, expected - have));
        if (n == 0)
            break;
        have += n;
    }
    tail.resize(have);
    if (have < expected)
        return source.failed() ? LoadResult::ReadError : LoadResult::Ok;
    // Then what the announcement left out (a source that cannot tell, a file that grew), through a
    // piece; after an announced tail this is mostly the read that finds the end, so a short tail
    // gets a short piece.
    const std::size_t pieceSize = announced == 0 ? kTailChunk : std::clamp<std::size_t>(expected, 4096, kTailChunk);
    const std::unique_ptr<std::uint8_t[]> piece(new std::uint8_t[pieceSize]); // left unset: reads fill it
    for (;;) {
        const std::size_t n = source.read(piece.get(), pieceSize);
        if (n == 0)
            break;
        if (n > kMaxTailSize - tail.size()) {
            SaveTail().swap(tail); // the memory goes back at once
            return LoadResult::TooLarge;
        }
        tail.insert(tail.end(), piece.get(), piece.get() + n);
    }
    return source.failed() ? LoadResult::ReadError : LoadResult::Ok;
}

bool StoreGame(ByteSink &sink, SaveImage &image, const SaveTail &tail)
{
    RecomputeLaneMasks(image);
    return StoreBytes(sink, image, tail);
}

bool StoreBytes(ByteSink &sink, const SaveImage &image, const SaveTail &tail)
{
    if (!sink.write(image.data(), SaveImage::kSize))
        return false;
    // An empty tail counts as written without another call to the sink.
    return tail.empty() || sink.write(tail.data(), tail.size());
}

} // namespace nuvask
