// A patch's text read into a compact list of changes: of each change only the members that
// apply looks at, packed one after the other (numbers in as few bytes as they need, a run's
// hexadecimal as its bytes), so that a patch is held in less than its text's size (a run's
// digits in half of theirs) instead of as a tree of JSON values.
#pragma once

#include <Result.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nuvask::tool {

// One member's value, as the text gave it; texts and lists are views into their patch.
struct PatchValue
{
    enum class Type : std::uint8_t {
        Absent,  // the change has no such member
        Other,   // null, true, false or an object
        Integer, // a whole number
        Text,    // any other text, in UTF-8
        Hex,     // a text of hexadecimal digits in upper case ("" too), held as its bytes
        List,    // a list
    };

    Type type = Type::Absent;
    long long integer = 0;
    std::size_t size = 0;               // of a list: its elements
    std::span<const std::uint8_t> data; // a text's characters, a Hex text's bytes, a list's elements packed

    bool isText() const { return type == Type::Text || type == Type::Hex; }
    // A text's characters (a Hex text written out again in upper case).
    std::string text() const;
};

// An element of a list: a whole number or something else (which no field takes).
struct PatchElement
{
    long long integer = 0;
    bool isInteger = false;
};

// The elements of a List value in their order, up to the first that is no number (it comes, but
// none after it: no field reads past it).
class PatchListReader
{
public:
    explicit PatchListReader(const PatchValue &list) : m_data(list.data) {}
    bool next(PatchElement &element);

private:
    std::span<const std::uint8_t> m_data;
};

struct PatchChange
{
    bool isObject = false; // the others are refused as "not an object"
    PatchValue table, index, field, offset, old, now;
    const std::string *keyGivenTwice = nullptr; // of those given twice, the first in byte order
};

class Patch
{
public:
    // Whether the text was a list, as a patch must be.
    bool isList() const { return m_isList; }
    std::size_t count() const { return m_count; }

    // The changes in their order, each read from the packed list as it is reached.
    class Reader
    {
    public:
        explicit Reader(const Patch &patch) : m_patch(patch) {}
        // The next change into change; false after the last.
        bool next(PatchChange &change);

    private:
        const Patch &m_patch;
        std::size_t m_at = 0;
        std::size_t m_number = 0;
        std::size_t m_twice = 0;
    };

private:
    friend class PatchBuilder;

    bool m_isList = false;
    std::size_t m_count = 0;
    std::vector<std::uint8_t> m_packed;
    std::vector<std::pair<std::size_t, std::string>> m_twice; // by change (from 0), in order
};

// Reads a patch by the rules and with the causes of ParseJson (a zero byte, a syntax error, a
// number that is not whole or too large, nesting beyond 64 levels); the changes themselves are
// checked when the patch is applied.
Expected<Patch> ReadPatch(std::string_view text);

// The bytes of hexadecimal digits in either case; false for a text of anything else or of an
// odd length.
bool BytesOfHex(std::string_view hex, std::vector<std::uint8_t> &bytes);

} // namespace nuvask::tool
