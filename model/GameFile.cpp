/*
 * Moves a saved game between memory and a byte source or sink: an image of fixed size, then a tail
 * of whatever length follows. Loading calls read repeatedly, since a source may return fewer bytes
 * than asked for; a 0 ends the loop, and failed then tells an error from the end of the data.
 * StoreGame brings the lane masks in the caller's image up to date before writing, while
 * StoreBytes leaves the image alone.
 */
#include "GameFile.h"

#include "LaneMasks.h"
#include "SaveImage.h"

#include <algorithm>
#include <cstring>
#include <istream>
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

    tail.clear();
    std::uint8_t piece[kTailChunk];
    for (;;) {
        const std::size_t n = source.read(piece, sizeof piece);
        if (n == 0)
            break;
        // Comparing with the room left avoids a sum that could overflow. A tail of exactly
        // kMaxTailSize bytes is still accepted.
        if (n > kMaxTailSize - tail.size()) {
            SaveTail().swap(tail); // the memory goes back at once
            return LoadResult::TooLarge;
        }
        tail.insert(tail.end(), piece, piece + n);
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
