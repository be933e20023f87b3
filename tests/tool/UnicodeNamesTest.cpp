// Names beyond ASCII in folders and files (Σ, 星) reach the file system as they are, on every
// system: a narrow Windows call would make Σ.GAM of S.GAM, and refuse 星.GAM.
#include <CommandLine.h>
#include <DemoGalaxy.h>
#include <GameFiles.h>
#include <SaveImage.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace nuvask;
using namespace nuvask::tool;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The UTF-8 bytes of a u8 literal, as the tool's arguments carry them.
std::string Utf8(const std::u8string &text)
{
    // Copies the bytes one for one from char8_t to char. Nothing is re-encoded, so no locale or
    // code page has a say in the result.
    return std::string(text.begin(), text.end());
}

// A file that cannot be opened reads as no bytes, so a missing file shows up as a failed
// comparison, not as an exception.
Bytes ReadBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Names
{
    const char *label;
    std::u8string folder;
    std::u8string file;
    std::u8string lookalike; // the name "best fit" makes of file, where it is a name
};

// In the third row Σ and 星 stand in one name with a space between them, and the lookalike replaces
// just the Σ.
const Names kNames[] = {
    {"Sigma", u8"\u03A3", u8"\u03A3.GAM", u8"S.GAM"},
    {"Star", u8"\u661F", u8"\u661F.GAM", u8""},
    {"SigmaSpaceStar", u8"\u03A3 \u661F", u8"\u661F \u03A3.GAM", u8"\u661F S.GAM"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Names. A
// failure then shows the label instead of the struct's raw bytes.
void PrintTo(const Names &names, std::ostream *out)
{
    *out << names.label;
}

class UnicodeNames : public ::testing::TestWithParam<Names>
{
protected:
    void SetUp() override
    {
        std::random_device random;
        m_root = fs::temp_directory_path() / ("nuvask-names-test-" + std::to_string(random()));
        // create_directory returns false for a folder that is already there, so a clash of random
        // numbers stops the test instead of mixing its files with another run's.
        ASSERT_TRUE(fs::create_directory(m_root));
        m_folder = m_root / GetParam().folder;
        ASSERT_TRUE(fs::create_directory(m_folder));
    }
    void TearDown() override
    {
        // The overload with an error code does not throw, so a file still held open cannot turn
        // the cleanup into a failure.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // The UTF-8 name of an entry of the test's folder, as the command line gives it.
    std::string Argument(const std::u8string &name) const { return Utf8((m_folder / name).u8string()); }

    fs::path m_root;
    fs::path m_folder;
};

TEST_P(UnicodeNames, AGameIsWrittenAndReadUnderItsOwnNameAndNoOther)
{
    const Names &names = GetParam();
    // The name a narrow call would have taken, holding a file of its own.
    const Bytes other = {'o', 't', 'h', 'e', 'r'};
    // With an empty lookalike this is the folder itself, not a file in it, so each use below is
    // guarded.
    const fs::path lookalike = m_folder / names.lookalike;
    if (!names.lookalike.empty())
        WriteBytes(lookalike, other);

    auto image = std::make_unique<SaveImage>();
    BuildDemoGalaxy(*image);
    const SaveTail tail;
    const std::string game = Argument(names.file);
    ASSERT_TRUE(WriteGame(game, *image, tail).ok());

    // Built from the u8 literal and not through the tool's own conversion, so a mistake made alike
    // in writing and reading would still be noticed here.
    const fs::path written = m_folder / names.file;
    ASSERT_TRUE(fs::is_regular_file(written));
    EXPECT_EQ(ReadBytes(written).size(), SaveImage::kSize);
    // Had the game gone to S.GAM, these five bytes would have been overwritten.
    if (!names.lookalike.empty()) {
        EXPECT_EQ(ReadBytes(lookalike), other);
    }

    // A fresh image, so equal bytes can come only from the file and not from the image that was
    // written.
    auto read = std::make_unique<SaveImage>();
    SaveTail readTail;
    ASSERT_TRUE(ReadGame(game, *read, readTail).ok());
    EXPECT_EQ(Bytes(read->data(), read->data() + SaveImage::kSize), Bytes(image->data(), image->data() + SaveImage::kSize));
}

TEST_P(UnicodeNames, TheBackupKeepsTheOldBytesBesideTheGame)
{
    const Names &names = GetParam();
    const Bytes old = {'o', 'l', 'd'};
    // Three bytes are no valid game: the backup has to copy what is there without reading it as an
    // image.
    WriteBytes(m_folder / names.file, old);

    ASSERT_TRUE(BackUpGame(Argument(names.file)).ok());
    // The ending is added to the whole name, as in Σ.GAM.bak; .GAM is not replaced.
    EXPECT_EQ(ReadBytes(m_folder / (names.file + u8".bak")), old);
}

TEST_P(UnicodeNames, AFailureNamesTheFileInUtf8)
{
    // SetUp makes an empty folder and this test writes nothing into it, so the read must fail.
    const std::string missing = Argument(GetParam().file);
    auto image = std::make_unique<SaveImage>();
    const Result read = ReadImage(missing, *image);
    ASSERT_FALSE(read.ok());
    // The two extra characters are the colon and the space. A shorter error does not throw here,
    // since substr starts at 0; it simply compares unequal.
    EXPECT_EQ(read.error().substr(0, missing.size() + 2), missing + ": ");
}

TEST_P(UnicodeNames, ATextFileOpensByItsUtf8Name)
{
    const std::u8string name = GetParam().file + u8".json";
    const Bytes text = {'{', '}', '\n'};
    WriteBytes(m_folder / name, text);

    std::FILE *in = OpenFile(Argument(name), "rb");
    ASSERT_NE(in, nullptr);
    // Larger than the three bytes written, so surplus bytes would be read too and fail the
    // comparison.
    char buffer[16] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
    std::fclose(in);
    EXPECT_EQ(Bytes(buffer, buffer + n), text);
}

TEST_P(UnicodeNames, APathAndItsUtf8NameTurnIntoEachOther)
{
    const std::string name = Argument(GetParam().file);
    const fs::path path = PathFromUtf8(name);
    EXPECT_EQ(path, m_folder / GetParam().file);
    EXPECT_EQ(Utf8FromPath(path), name);
}

// The label becomes the end of the test's name, where GoogleTest takes only ASCII letters, digits
// and underscores. That is why the names themselves cannot serve and a new row needs a plain,
// unique label.
INSTANTIATE_TEST_SUITE_P(Folders, UnicodeNames, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<Names> &c) { return std::string(c.param.label); });

} // namespace
