#include "PatchReader.h"

#include "Json.h"

#include <algorithm>
#include <array>

namespace nuvask::tool {

namespace {

// The packed list: each change is a header byte, and an object's members follow it as a tag
// byte (the member and the type of its value) with what the type needs, up to an end byte.
constexpr std::uint8_t kNotAnObject = 0;
constexpr std::uint8_t kObject = 1;
constexpr std::uint8_t kEndOfChange = 0xFF;
// Numbers and lengths are written 7 bits a byte, the high bit saying that more follow; signed
// numbers zigzagged first (0, -1, 1, -2, ... as 0, 1, 2, 3, ...), so small ones take a byte.

// The members that apply reads; the others are only counted for a key given twice.
enum class Member : std::uint8_t { Table, Index, Field, Offset, Old, New, Other };

Member MemberOf(std::string_view key)
{
    static constexpr std::array<std::pair<std::string_view, Member>, 6> kMembers = {{
        {"table", Member::Table},
        {"index", Member::Index},
        {"field", Member::Field},
        {"offset", Member::Offset},
        {"old", Member::Old},
        {"new", Member::New},
    }};
    for (const auto &[name, member] : kMembers)
        if (name == key)
            return member;
    return Member::Other;
}

std::uint8_t Tag(Member member, PatchValue::Type type)
{
    return static_cast<std::uint8_t>(static_cast<unsigned>(member) << 4 | static_cast<unsigned>(type));
}

void PutNumber(std::vector<std::uint8_t> &out, std::uint64_t n)
{
    while (n >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(n));
}

void PutSigned(std::vector<std::uint8_t> &out, long long n)
{
    const auto bits = static_cast<std::uint64_t>(n);
    PutNumber(out, bits << 1 ^ (n < 0 ? ~std::uint64_t{0} : 0));
}

std::uint64_t TakeNumber(std::span<const std::uint8_t> data, std::size_t &at)
{
    std::uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t b = data[at++];
        n |= std::uint64_t{b & 0x7Fu} << shift;
        if ((b & 0x80) == 0)
            return n;
    }
}

long long TakeSigned(std::span<const std::uint8_t> data, std::size_t &at)
{
    const std::uint64_t n = TakeNumber(data, at);
    return static_cast<long long>(n >> 1 ^ (n & 1 ? ~std::uint64_t{0} : 0));
}

constexpr char kUpperDigits[] = "0123456789ABCDEF";
constexpr std::uint8_t kNoDigit = 0xFF;

// The value of each character as a hexadecimal digit, kNoDigit for all others; one table for
// digits in upper case only, one for both cases.
constexpr std::array<std::uint8_t, 256> DigitTable(bool lowerCase)
{
    std::array<std::uint8_t, 256> table{};
    table.fill(kNoDigit);
    for (std::uint8_t d = 0; d < 10; ++d)
        table['0' + d] = d;
    for (std::uint8_t d = 0; d < 6; ++d) {
        table['A' + d] = static_cast<std::uint8_t>(10 + d);
        if (lowerCase)
            table['a' + d] = static_cast<std::uint8_t>(10 + d);
    }
    return table;
}
constexpr std::array<std::uint8_t, 256> kUpperDigitValues = DigitTable(false);
constexpr std::array<std::uint8_t, 256> kDigitValues = DigitTable(true);

// Reads the size digits at hex into bytes at out (size / 2 of them) by table; false when one
// of them is no digit of the table. A long run goes at memory speed: no branch per digit.
bool DecodeHex(const std::array<std::uint8_t, 256> &values, const char *hex, std::size_t size, std::uint8_t *out)
{
    unsigned bad = 0;
    for (std::size_t i = 0; i < size / 2; ++i) {
        const std::uint8_t high = values[static_cast<unsigned char>(hex[2 * i])];
        const std::uint8_t low = values[static_cast<unsigned char>(hex[2 * i + 1])];
        bad |= static_cast<unsigned>(high | low);
        out[i] = static_cast<std::uint8_t>(high << 4 | (low & 0xF));
    }
    return (bad & 0xF0) == 0;
}

} // namespace

bool BytesOfHex(std::string_view hex, std::vector<std::uint8_t> &bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    bytes.resize(hex.size() / 2);
    return DecodeHex(kDigitValues, hex.data(), hex.size(), bytes.data());
}

std::string PatchValue::text() const
{
    if (type == Type::Text)
        return std::string(reinterpret_cast<const char *>(data.data()), data.size());
    std::string out(2 * data.size(), '\0');
    for (std::size_t i = 0; i < data.size(); ++i) {
        out[2 * i] = kUpperDigits[data[i] >> 4];
        out[2 * i + 1] = kUpperDigits[data[i] & 0xF];
    }
    return out;
}

bool PatchListReader::next(PatchElement &element)
{
    if (m_data.empty())
        return false;
    std::size_t at = 1;
    element.isInteger = m_data[0] != 0;
    element.integer = element.isInteger ? TakeSigned(m_data, at) : 0;
    m_data = m_data.subspan(at);
    return true;
}

bool Patch::Reader::next(PatchChange &change)
{
    if (m_number == m_patch.m_count)
        return false;
    const std::span<const std::uint8_t> packed(m_patch.m_packed);
    change = PatchChange();
    change.isObject = packed[m_at++] == kObject;
    if (m_twice < m_patch.m_twice.size() && m_patch.m_twice[m_twice].first == m_number)
        change.keyGivenTwice = &m_patch.m_twice[m_twice++].second;
    ++m_number;
    if (!change.isObject)
        return true;
    PatchValue *members[] = {&change.table, &change.index, &change.field, &change.offset, &change.old, &change.now};
    for (;;) {
        const std::uint8_t tag = packed[m_at++];
        if (tag == kEndOfChange)
            return true;
        PatchValue v;
        v.type = static_cast<PatchValue::Type>(tag & 0xF);
        switch (v.type) {
        case PatchValue::Type::Integer:
            v.integer = TakeSigned(packed, m_at);
            break;
        case PatchValue::Type::Text:
        case PatchValue::Type::Hex: {
            const auto size = static_cast<std::size_t>(TakeNumber(packed, m_at));
            v.data = packed.subspan(m_at, size);
            m_at += size;
            break;
        }
        case PatchValue::Type::List: {
            v.size = static_cast<std::size_t>(TakeNumber(packed, m_at));
            const auto size = static_cast<std::size_t>(TakeNumber(packed, m_at));
            v.data = packed.subspan(m_at, size);
            m_at += size;
            break;
        }
        case PatchValue::Type::Absent:
        case PatchValue::Type::Other:
            break;
        }
        // Of a key given twice the first value is kept; such a change is refused anyway.
        PatchValue &slot = *members[tag >> 4];
        if (slot.type == PatchValue::Type::Absent)
            slot = v;
    }
}

// Packs of the events what apply reads: the changes at depth 1 of the list, their members at
// depth 2, and the elements of a member's list at depth 3. All deeper is passed over.
class PatchBuilder final : public JsonEvents
{
public:
    PatchBuilder(Patch &patch, std::size_t textSize) : m_patch(patch)
    {
        // Nothing packed is longer than its text, so the list never moves (the room it does not
        // use is never touched).
        m_patch.m_packed.reserve(textSize + 16);
    }

    void null() override { scalar(PatchValue::Type::Other, 0); }
    void boolean(bool) override { scalar(PatchValue::Type::Other, 0); }
    void integer(long long n) override { scalar(PatchValue::Type::Integer, n); }
    void string(std::string &s) override
    {
        // The reader's buffer is left as it is, so that it keeps its room for the next string.
        if (m_depth != 2 || m_member == Member::Other) {
            scalar(PatchValue::Type::Other, 0);
            return;
        }
        std::vector<std::uint8_t> &out = m_patch.m_packed;
        const std::size_t start = out.size();
        if ((m_member == Member::Old || m_member == Member::New) && s.size() % 2 == 0) {
            out.push_back(Tag(m_member, PatchValue::Type::Hex));
            PutNumber(out, s.size() / 2);
            const std::size_t at = out.size();
            out.resize(at + s.size() / 2);
            if (DecodeHex(kUpperDigitValues, s.data(), s.size(), out.data() + at))
                return;
            out.resize(start);
        }
        out.push_back(Tag(m_member, PatchValue::Type::Text));
        PutNumber(out, s.size());
        out.insert(out.end(), s.begin(), s.end());
    }
    void key(std::string &k) override
    {
        if (m_depth != 2 || !m_inChange)
            return;
        m_member = MemberOf(k);
        m_keys.push_back(k);
    }
    void startObject() override { open(false); }
    void startArray() override { open(true); }
    void endObject() override { close(); }
    void endArray() override { close(); }

private:
    // A value that is not a list or an object: a change of its own, a member, or an element.
    void scalar(PatchValue::Type type, long long n)
    {
        if (m_depth == 1 && m_patch.m_isList) {
            change(kNotAnObject);
        } else if (m_depth == 2 && m_member != Member::Other) {
            m_patch.m_packed.push_back(Tag(m_member, type));
            if (type == PatchValue::Type::Integer)
                PutSigned(m_patch.m_packed, n);
        } else if (m_depth == 3 && m_inList) {
            element(type == PatchValue::Type::Integer, n);
        }
    }

    void change(std::uint8_t header)
    {
        m_patch.m_packed.push_back(header);
        ++m_patch.m_count;
    }

    // Elements after the first that is no number are counted, not kept: no field reads past it.
    void element(bool isInteger, long long n)
    {
        ++m_listSize;
        if (m_listStopped)
            return;
        m_list.push_back(isInteger ? 1 : 0);
        if (isInteger)
            PutSigned(m_list, n);
        m_listStopped = !isInteger;
    }

    void open(bool isList)
    {
        if (m_depth == 0) {
            m_patch.m_isList = isList;
        } else if (m_depth == 1 && m_patch.m_isList) {
            change(isList ? kNotAnObject : kObject);
            m_inChange = !isList;
            m_keys.clear();
            m_member = Member::Other;
        } else if (m_depth == 2 && m_member != Member::Other) {
            if (isList) {
                m_inList = true;
                m_list.clear();
                m_listSize = 0;
                m_listStopped = false;
            } else {
                m_patch.m_packed.push_back(Tag(m_member, PatchValue::Type::Other));
            }
        } else if (m_depth == 3 && m_inList) {
            element(false, 0);
        }
        ++m_depth;
    }

    void close()
    {
        --m_depth;
        if (m_depth == 2 && m_inList) {
            m_inList = false;
            std::vector<std::uint8_t> &out = m_patch.m_packed;
            out.push_back(Tag(m_member, PatchValue::Type::List));
            PutNumber(out, m_listSize);
            PutNumber(out, m_list.size());
            out.insert(out.end(), m_list.begin(), m_list.end());
        }
        if (m_depth == 1 && m_inChange) {
            m_inChange = false;
            m_patch.m_packed.push_back(kEndOfChange);
            std::sort(m_keys.begin(), m_keys.end());
            if (const auto twice = std::adjacent_find(m_keys.begin(), m_keys.end()); twice != m_keys.end())
                m_patch.m_twice.emplace_back(m_patch.m_count - 1, *twice);
        }
    }

    Patch &m_patch;
    std::size_t m_depth = 0;
    bool m_inChange = false;          // in a change that is an object
    bool m_inList = false;            // in the list that is m_member's value
    Member m_member = Member::Other;  // whose value comes next; Other for one not kept
    std::vector<std::string> m_keys;  // of the change at hand
    std::vector<std::uint8_t> m_list; // the packed elements of the list at hand
    std::size_t m_listSize = 0;
    bool m_listStopped = false;
};

Expected<Patch> ReadPatch(std::string_view text)
{
    Patch patch;
    PatchBuilder builder(patch, text.size());
    if (const Result read = ReadJson(text, builder); !read)
        return read;
    return Expected<Patch>(std::move(patch));
}

} // namespace nuvask::tool
