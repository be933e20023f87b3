/*
 * Checks how a game is read from a ByteSource into a SaveImage plus a tail, and how it is written
 * back through a ByteSink. Scripted sources and sinks record or limit each transfer, so a test can
 * judge the sizes and order of reads as well as the bytes. The input is mostly a byte pattern tied
 * to file position, so a shifted or lost byte shows as a difference. Later tests repeat the round
 * trip and the failures over standard streams, where a broken stream must stay distinct from a
 * short file.
 */
#include "GameFile.h"
#include "ImageBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>

using namespace nuvask;
using nuvask::test::FirstDifference;
using nuvask::test::ImageBuilder;
using nuvask::test::PatternBytes;

namespace {

// Serves a byte vector and records every read: what was asked for and what was handed out.
// It can hand out at most maxPiece bytes a read, and can fail for good after failAt bytes.
class RecordingSource final : public ByteSource
{
public:
    explicit RecordingSource(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    std::size_t maxPiece = std::numeric_limits<std::size_t>::max();
    std::size_t failAt = std::numeric_limits<std::size_t>::max();
    std::uint64_t hint = 0; // the size it announces
    std::vector<std::size_t> asked;
    std::vector<std::size_t> given;

    std::size_t read(std::uint8_t *buffer, std::size_t size) override
    {
        // Logged even for a read that fails, so asked and given stay the same length and an index
        // means the same read in both.
        asked.push_back(size);
        std::size_t n = 0;
        // A failure shows only on the read after the last good byte: with failAt 100000 the bytes
        // up to 100000 are handed out first, then a read returns 0 and sets the flag. The test
        // also keeps failAt - m_pos below from wrapping around.
        if (m_pos < failAt) {
            n = std::min({size, maxPiece, m_bytes.size() - m_pos, failAt - m_pos});
            // An empty vector may have a null data pointer, which memcpy must not be given even
            // for zero bytes.
            if (n != 0)
                std::memcpy(buffer, m_bytes.data() + m_pos, n);
            m_pos += n;
        } else {
            m_failed = true;
        }
        given.push_back(n);
        return n;
    }
    bool failed() const override { return m_failed; }
    std::uint64_t sizeHint() const override { return hint; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

// Records each write as one piece; can refuse the write numbered failOn (counted from 0).
class RecordingSink final : public ByteSink
{
public:
    // The default of -1 matches no count of pieces, so every write is accepted.
    int failOn = -1;
    std::vector<std::vector<std::uint8_t>> pieces;

    bool write(const std::uint8_t *data, std::size_t size) override
    {
        if (static_cast<int>(pieces.size()) == failOn) {
            // The refused write leaves an empty piece, so the number of pieces still equals the
            // number of write calls. A caller that went on writing after the refusal would be
            // noticed.
            pieces.emplace_back();
            return false;
        }
        pieces.emplace_back(data, data + size);
        return true;
    }

    std::vector<std::uint8_t> all() const
    {
        std::vector<std::uint8_t> out;
        for (const auto &p : pieces)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    }
};

// The reads of the tail: everything after the read that completed the image.
std::vector<std::size_t> TailReads(const std::vector<std::size_t> &given)
{
    // Sums what was handed out until the image is full. For a file of 208001 bytes the reads up to
    // the sum of 208000 are dropped and {1, 0} remains. A read that ran across the end of the
    // image would be dropped whole, so a loader that mixes image and tail in one read fails the
    // comparison.
    std::size_t sum = 0;
    std::size_t i = 0;
    while (i < given.size() && sum < SaveImage::kSize)
        sum += given[i++];
    return std::vector<std::size_t>(given.begin() + static_cast<std::ptrdiff_t>(i), given.end());
}

bool ImageHolds(const SaveImage &image, const std::vector<std::uint8_t> &file)
{
    // The file must hold at least kSize bytes, since only its start is given to std::equal.
    // Callers check for LoadResult::Ok first.
    return std::equal(image.data(), image.data() + SaveImage::kSize, file.begin());
}

struct LengthCase
{
    std::size_t fileSize;
    LoadResult result;
    std::vector<std::size_t> tailPieces; // the sizes the tail arrives in, ending with the 0 read
};

class LoadGameLength : public ::testing::TestWithParam<LengthCase>
{};

} // namespace

// A source that announces its length hands the tail over in pieces of at most kTailChunk, straight
// into a tail that never grows by copies: its room is taken once.
TEST_P(LoadGameLength, ReadsImageThenTailInPiecesIntoRoomTakenOnce)
{
    const LengthCase &c = GetParam();
    const std::vector<std::uint8_t> file = PatternBytes(c.fileSize);
    RecordingSource source(file);
    // The hint is exact here, which is what lets the capacity check below demand a single
    // allocation.
    source.hint = c.fileSize;
    ImageBuilder b;
    SaveTail tail = {0xDE, 0xAD}; // left from an earlier game

    EXPECT_EQ(LoadGame(source, b.image(), tail), c.result);
    // For a file that is too short only the result is checked, not what the image and tail hold
    // afterwards.
    if (c.result != LoadResult::Ok)
        return;

    EXPECT_TRUE(ImageHolds(b.image(), file));
    EXPECT_EQ(FirstDifference(tail, std::vector<std::uint8_t>(file.begin() + SaveImage::kSize, file.end())), -1);
    // The two stale bytes already gave the vector room for 2, so a tail of 0 or 1 byte keeps that
    // capacity. A tail of 2500 bytes must end with room for exactly 2500; growing by doubling
    // would usually leave more.
    EXPECT_EQ(tail.capacity(), std::max<std::size_t>(tail.size(), 2));
    const std::vector<std::size_t> tailReads = TailReads(source.given);
    EXPECT_EQ(tailReads, c.tailPieces);
    // Both logs have one entry a read, so the last tailReads.size() requests are those of the
    // tail, including the one that met the end.
    const std::vector<std::size_t> tailAsked(source.asked.end() - static_cast<std::ptrdiff_t>(tailReads.size()),
                                             source.asked.end());
    // A request for 0 bytes would return 0 and look like the end of the file, so it is ruled out
    // along with requests above the chunk size.
    EXPECT_TRUE(std::all_of(tailAsked.begin(), tailAsked.end(), [](std::size_t n) { return n > 0 && n <= kTailChunk; }));
}

// The lengths sit on both sides of each limit: one byte short of the image, exactly the image, one
// byte of tail, exactly one chunk, and two chunks with a rest. The final 0 in each list is the
// read that finds the end, needed even when the announced length has been reached. The length goes
// into the test name, so it must differ between cases.
INSTANTIATE_TEST_SUITE_P(
    Lengths, LoadGameLength,
    ::testing::Values(LengthCase{0, LoadResult::UnexpectedEnd, {}}, LengthCase{1, LoadResult::UnexpectedEnd, {}},
                      LengthCase{207999, LoadResult::UnexpectedEnd, {}}, LengthCase{208000, LoadResult::Ok, {0}},
                      LengthCase{208001, LoadResult::Ok, {1, 0}}, LengthCase{210500, LoadResult::Ok, {2500, 0}},
                      LengthCase{208000 + kTailChunk, LoadResult::Ok, {kTailChunk, 0}},
                      LengthCase{208000 + 2 * kTailChunk + 500, LoadResult::Ok, {kTailChunk, kTailChunk, 500, 0}}),
    [](const ::testing::TestParamInfo<LengthCase> &length) { return "Bytes" + std::to_string(length.param.fileSize); });

// The announced length is a hint: a source that holds less or more is read to its real end.
TEST(LoadGame, TailLongerOrShorterThanAnnouncedIsReadToItsEnd)
{
    // The hints are in turn absent, too small by 4990 bytes, far too large, short by more than a
    // chunk, and the largest 64-bit value. The last one would make a loader that reserves the
    // announced size ask for an impossible allocation.
    const struct
    {
        std::size_t fileSize;
        std::uint64_t hint;
    } cases[] = {
        {SaveImage::kSize + 5000, 0},
        {SaveImage::kSize + 5000, SaveImage::kSize + 10},
        {SaveImage::kSize + 5000, SaveImage::kSize + 1000000},
        {SaveImage::kSize + 2 * kTailChunk + 7, SaveImage::kSize + kTailChunk},
        {SaveImage::kSize + 10, std::numeric_limits<std::uint64_t>::max()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.fileSize) + " announced as " + std::to_string(c.hint));
        const std::vector<std::uint8_t> file = PatternBytes(c.fileSize);
        RecordingSource source(file);
        source.hint = c.hint;
        ImageBuilder b;
        SaveTail tail;
        ASSERT_EQ(LoadGame(source, b.image(), tail), LoadResult::Ok);
        EXPECT_EQ(FirstDifference(tail, std::vector<std::uint8_t>(file.begin() + SaveImage::kSize, file.end())), -1);
    }
}

TEST(LoadGame, ImageArrivingInSmallPiecesIsReadWhole)
{
    const std::vector<std::uint8_t> file = PatternBytes(SaveImage::kSize + 10);
    RecordingSource source(file);
    // 208000 is not a multiple of 777: after 267 full pieces 541 bytes of the image are still due.
    // A read shorter than requested must therefore not be taken for the end.
    source.maxPiece = 777;
    ImageBuilder b;
    SaveTail tail;
    ASSERT_EQ(LoadGame(source, b.image(), tail), LoadResult::Ok);
    EXPECT_TRUE(ImageHolds(b.image(), file));
    EXPECT_EQ(tail, std::vector<std::uint8_t>(file.end() - 10, file.end()));
}

TEST(LoadGame, SourceFailingMidWayIsAReadError)
{
    // The failures fall before the first byte, inside the image, exactly between image and tail,
    // and 1500 bytes into the tail. The failing read returns 0 just as an end does, so only
    // failed() tells them apart. At kSize the image is already complete, yet the load must not
    // pass as a game without a tail.
    for (std::size_t failAt : {std::size_t{0}, std::size_t{100000}, SaveImage::kSize, SaveImage::kSize + 1500}) {
        SCOPED_TRACE(failAt);
        RecordingSource source(PatternBytes(SaveImage::kSize + 2500));
        source.failAt = failAt;
        ImageBuilder b;
        SaveTail tail;
        EXPECT_EQ(LoadGame(source, b.image(), tail), LoadResult::ReadError);
    }
}

namespace {

// A file of any length, even endless, without holding it: byte i is PatternByte(i). Counts
// the bytes that it handed out.
class GeneratedSource final : public ByteSource
{
public:
    // Only read() is overridden, so failed() and sizeHint() answer with the defaults of
    // ByteSource.
    explicit GeneratedSource(std::size_t size) : m_size(size) {}
    std::size_t read(std::uint8_t *buffer, std::size_t size) override
    {
        // handed never passes m_size, so the subtraction cannot wrap, even for the largest size_t.
        const std::size_t n = std::min(size, m_size - handed);
        for (std::size_t i = 0; i < n; ++i)
            buffer[i] = nuvask::test::PatternByte(handed + i);
        handed += n;
        return n;
    }
    std::size_t handed = 0;

private:
    std::size_t m_size;
};

} // namespace

TEST(LoadGame, TailOfTheLargestSizeIsKeptWhole)
{
    GeneratedSource source(SaveImage::kSize + kMaxTailSize);
    ImageBuilder b;
    SaveTail tail;
    ASSERT_EQ(LoadGame(source, b.image(), tail), LoadResult::Ok);
    ASSERT_EQ(tail.size(), kMaxTailSize);
    // Mismatches are counted and checked once, which avoids a second buffer of the full size and a
    // failure message for each byte. The index is shifted by kSize because the pattern follows the
    // position in the file.
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < tail.size(); ++i)
        wrong += tail[i] != nuvask::test::PatternByte(SaveImage::kSize + i);
    EXPECT_EQ(wrong, 0u);
}

TEST(LoadGame, LongerTailIsRefusedWithoutReadingOn)
{
    // One byte too many is the tightest case. The other source is practically endless, so a loader
    // that read to the end before judging the size would not finish.
    for (const std::size_t size : {SaveImage::kSize + kMaxTailSize + 1, std::numeric_limits<std::size_t>::max()}) {
        SCOPED_TRACE(size);
        GeneratedSource source(size);
        ImageBuilder b;
        SaveTail tail = {0xDE, 0xAD};
        EXPECT_EQ(LoadGame(source, b.image(), tail), LoadResult::TooLarge);
        // Finding out that the tail is too long takes a read beyond the limit, so up to one more
        // chunk is allowed.
        EXPECT_LE(source.handed, SaveImage::kSize + kMaxTailSize + kTailChunk);
        // The stale bytes must go too, or a refused load would leave the tail of an earlier game
        // behind.
        EXPECT_TRUE(tail.empty());
    }
}

TEST(LoadImage, ReadsTheImageAndNothingAfterIt)
{
    for (const std::size_t size : {SaveImage::kSize, SaveImage::kSize + 1, std::numeric_limits<std::size_t>::max()}) {
        SCOPED_TRACE(size);
        GeneratedSource source(size);
        ImageBuilder b;
        ASSERT_EQ(LoadImage(source, b.image()), LoadResult::Ok);
        // Reading ahead by even one byte would break this, whatever follows the image.
        EXPECT_EQ(source.handed, SaveImage::kSize);
        EXPECT_EQ(FirstDifference(b.image().data(), SaveImage::kSize, PatternBytes(SaveImage::kSize).data(), SaveImage::kSize), -1);
    }
    GeneratedSource shortFile(SaveImage::kSize - 1);
    ImageBuilder b;
    EXPECT_EQ(LoadImage(shortFile, b.image()), LoadResult::UnexpectedEnd);
}

TEST(StoreGame, WritesImageThenTailInOnePieceAndNothingElse)
{
    // The empty tail is the special case: it must cause no second write, not even one of zero
    // bytes.
    const SaveTail tails[] = {{}, {0x42}, SaveTail(PatternBytes(2500))};
    for (const SaveTail &tail : tails) {
        SCOPED_TRACE(tail.size());
        ImageBuilder b;
        b.pattern().starCount(0); // count 0: the masks are left as they are
        RecordingSink sink;
        ASSERT_TRUE(StoreGame(sink, b.image(), tail));

        ASSERT_EQ(sink.pieces.size(), tail.empty() ? 1u : 2u);
        // The comparison uses the image as it stands after the call, since StoreGame may change
        // the masks in it. FirstDifference gives -1 when the two ranges are equal.
        EXPECT_EQ(FirstDifference(sink.pieces[0].data(), sink.pieces[0].size(), b.image().data(), SaveImage::kSize), -1);
        if (!tail.empty()) {
            EXPECT_EQ(FirstDifference(sink.pieces[1], tail), -1);
        }
    }
}

TEST(StoreGame, RecomputesLaneMasksBeforeWriting)
{
    ImageBuilder b;
    // The hole lies near the line between the two systems, which passes through (200, 200), 10
    // units from it.
    b.system(0, "West", 100, 100).system(1, "East", 300, 300).blackHole(2, 200, 210).starCount(3);
    // 0x5A differs from each value expected below, so a mask that was not recomputed cannot pass.
    b.fillLaneMasks(0x5A);
    RecordingSink sink;
    ASSERT_TRUE(StoreGame(sink, b.image(), {}));

    const std::vector<std::uint8_t> out = sink.all();
    // The sum is 0x17AF2, and the masks of the following systems lie one StarRecord::kSize apart.
    const std::size_t west = 0x17AD3 + 0x1F; // the mask of system 0
    const std::size_t east = west + StarRecord::kSize;
    const std::size_t hole = east + StarRecord::kSize;
    // Bit n stands for system n: West has bit 1 for East, East has bit 0 for West, and the hole
    // has none.
    EXPECT_EQ(out[west], 0b010);
    EXPECT_EQ(out[east], 0b001);
    EXPECT_EQ(out[hole], 0);
    EXPECT_EQ(out[west + 1], 0);
}

TEST(StoreGame, ReportsAFailedWrite)
{
    // Write 0 is the image and write 1 the tail, so the tail below must not be empty or the second
    // refusal would not happen.
    for (int failOn : {0, 1}) {
        SCOPED_TRACE(failOn);
        ImageBuilder b;
        RecordingSink sink;
        sink.failOn = failOn;
        EXPECT_FALSE(StoreGame(sink, b.image(), SaveTail{7, 8, 9}));
        // Nothing is written after the write that failed.
        EXPECT_EQ(sink.pieces.size(), static_cast<std::size_t>(failOn + 1));
    }
}

TEST(GameFile, StreamsRoundTrip)
{
    std::vector<std::uint8_t> file = PatternBytes(SaveImage::kSize + 1234);
    // A star count of 0 keeps the masks, so the file comes back byte for byte.
    file[0x17AD1] = 0;
    // Building the string from iterators keeps zero bytes, at which a C string would end.
    std::istringstream in(std::string(file.begin(), file.end()));
    IstreamSource source(in);
    ImageBuilder b;
    SaveTail tail;
    ASSERT_EQ(LoadGame(source, b.image(), tail), LoadResult::Ok);

    std::ostringstream out;
    OstreamSink sink(out);
    ASSERT_TRUE(StoreGame(sink, b.image(), tail));
    // The whole output is compared with the input, so a lost, added or altered byte anywhere in
    // image or tail shows up.
    const std::string written = out.str();
    EXPECT_EQ(FirstDifference(std::vector<std::uint8_t>(written.begin(), written.end()), file), -1);
}

TEST(GameFile, ShortStreamIsUnexpectedEnd)
{
    const std::vector<std::uint8_t> file = PatternBytes(SaveImage::kSize - 1);
    std::istringstream in(std::string(file.begin(), file.end()));
    IstreamSource source(in);
    ImageBuilder b;
    SaveTail tail;
    EXPECT_EQ(LoadGame(source, b.image(), tail), LoadResult::UnexpectedEnd);
    EXPECT_STREQ(kUnexpectedFileFormat, "Unexpected file format.");
}

namespace {

// Hands out `good` bytes, then fails as a broken device does.
class BrokenReadBuf final : public std::streambuf
{
public:
    explicit BrokenReadBuf(std::size_t good) : m_bytes(good, 'x')
    {
        // The whole vector is the read area, so the stream takes these bytes without a call to
        // underflow(). The first read past them calls it and meets the exception.
        setg(m_bytes.data(), m_bytes.data(), m_bytes.data() + good);
    }

protected:
    // std::istream catches this and sets badbit instead of passing it on, unless its exception
    // mask asks for that. Returning eof here would look like an ordinary end of file.
    int_type underflow() override { throw std::ios_base::failure("device gone"); }

private:
    std::vector<char> m_bytes;
};

// Refuses every byte.
class FullDiskBuf final : public std::streambuf
{
protected:
    // Single characters arrive here because the buffer has no room of its own, and blocks go to
    // xsputn. Both refuse, so the outcome does not depend on how the sink writes.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char *, std::streamsize) override { return 0; }
};

} // namespace

TEST(GameFile, BrokenStreamIsAReadErrorNotAShortFile)
{
    // The first break falls inside the image and the second ten bytes into the tail. A plain end
    // at the same places would give UnexpectedEnd and Ok, so both cases would hide the broken
    // device if the stream state were ignored.
    for (std::size_t good : {std::size_t{5000}, SaveImage::kSize + 10}) {
        SCOPED_TRACE(good);
        BrokenReadBuf buf(good);
        std::istream in(&buf);
        IstreamSource source(in);
        ImageBuilder b;
        SaveTail tail;
        EXPECT_EQ(LoadGame(source, b.image(), tail), LoadResult::ReadError);
    }
}

TEST(GameFile, FullDiskIsAFailedStore)
{
    FullDiskBuf buf;
    std::ostream out(&buf);
    OstreamSink sink(out);
    ImageBuilder b;
    // With an empty tail the image is the only write, so its failure alone must make the result
    // false.
    EXPECT_FALSE(StoreGame(sink, b.image(), {}));
}

TEST(GameFile, StreamThatNeverOpenedIsAReadErrorNotAShortFile)
{
    std::ifstream in("/nonexistent/folder/game.GAM", std::ios::binary);
    // Makes sure the path really cannot be opened. A failed open sets failbit without any read,
    // and no bytes arrive, as with an empty file; the source has to report the difference.
    ASSERT_FALSE(in.is_open());
    IstreamSource source(in);
    ImageBuilder b;
    SaveTail tail;
    EXPECT_EQ(LoadGame(source, b.image(), tail), LoadResult::ReadError);
}
