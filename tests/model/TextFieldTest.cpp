// The text fields of the records: each keeps to its own bytes, cuts at its limit and reads
// up to its first zero byte or its end.
#include "ImageBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace nuvask;
using nuvask::test::FirstDifference;
using nuvask::test::ImageBuilder;

namespace {

struct TextField
{
    const char *what;
    std::size_t offset; // from the first byte of the file
    std::size_t width;
    std::size_t maxChars; // a star name keeps its zero; the other fields may be full without one
    std::function<std::string(SaveImage &)> get;
    std::function<void(SaveImage &, std::string_view)> set;
};

#define TEXT(what, offset, width, maxChars, getExpr, setStmt)                                                          \
    TextField                                                                                                          \
    {                                                                                                                  \
        what, offset, width, maxChars, [](SaveImage &im) { return getExpr; },                                          \
            [](SaveImage &im, std::string_view t) { setStmt; }                                                         \
    }

const std::vector<TextField> &Fields()
{
    static const std::vector<TextField> fields = {
        TEXT("star 5 name", 0x17AD3 + 5 * 113, 15, 14, im.star(5).name(), im.star(5).setName(t)),
        TEXT("player 7 name", 0x1AA0F + 7 * 3753, 16, 16, im.player(7).name(), im.player(7).setName(t)),
        TEXT("player 7 race name", 0x1AA0F + 7 * 3753 + 0x14, 16, 16, im.player(7).raceName(), im.player(7).setRaceName(t)),
        TEXT("leader 66 name", 0x19A9B + 66 * 59, 15, 15, im.leader(66).name(), im.leader(66).setName(t)),
        TEXT("leader 66 title", 0x19A9B + 66 * 59 + 0x0F, 20, 20, im.leader(66).title(), im.leader(66).setTitle(t)),
        TEXT("ship 499 name", 0x21F58 + 499 * 129, 16, 16, im.ship(499).name(), im.ship(499).design().setName(t)),
        TEXT("design 7/4 name", 0x1AD34 + 7 * 3753 + 4 * 99, 16, 16, im.design(7, 4).name(), im.design(7, 4).setName(t)),
    };
    return fields;
}

const std::string kLong = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef"; // longer than every field

} // namespace

TEST(TextFields, StoreCutsAtTheLimitAndZeroFillsTheFieldOnly)
{
    for (const TextField &f : Fields()) {
        // Longer than the limit, exactly the limit, short with an 8-bit character, empty.
        const std::string texts[] = {kLong, kLong.substr(0, f.maxChars), "A\xE9", ""};
        for (const std::string &text : texts) {
            SCOPED_TRACE(std::string(f.what) + " <- \"" + text + "\"");
            ImageBuilder b;
            b.pattern();
            std::vector<std::uint8_t> expected(b.image().data(), b.image().data() + SaveImage::kSize);
            const std::string stored = text.substr(0, f.maxChars);
            for (std::size_t k = 0; k < f.width; ++k)
                expected[f.offset + k] = k < stored.size() ? static_cast<std::uint8_t>(stored[k]) : 0;

            f.set(b.image(), text);
            EXPECT_EQ(FirstDifference(b.image().data(), SaveImage::kSize, expected.data(), expected.size()), -1);
            EXPECT_EQ(f.get(b.image()), stored);
        }
    }
}

TEST(TextFields, ReadStopsAtTheFirstZeroOrTheFieldEnd)
{
    for (const TextField &f : Fields()) {
        SCOPED_TRACE(f.what);
        ImageBuilder b;
        b.pattern(); // no zero byte anywhere: a full field is followed by more text
        std::uint8_t *field = b.image().data() + f.offset;
        EXPECT_EQ(f.get(b.image()), std::string(field, field + f.width));

        field[3] = 0;
        EXPECT_EQ(f.get(b.image()), std::string(field, field + 3));
        field[0] = 0;
        EXPECT_EQ(f.get(b.image()), "");
    }
}
