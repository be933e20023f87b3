// The little JSON that dump, diff and apply speak: a writer of values and a reader of documents.
#pragma once

#include <Result.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvask::tool {

// Single-byte image text as a JSON string: each byte is the code point of its value, and
// everything outside printable ASCII is written as \u00XX, so the output is plain ASCII.
std::string JsonString(std::string_view bytes);

struct JsonMember;

struct JsonValue
{
    enum class Type { Null, Bool, Integer, String, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    long long integer = 0;
    std::string string; // UTF-8
    std::vector<JsonValue> array;
    std::vector<JsonMember> object; // in the document's order

    const JsonValue *member(std::string_view key) const;
};

struct JsonMember
{
    std::string key;
    JsonValue value;
};

// Numbers must be integers that fit in 64 bits; a fraction or an exponent is an error. The
// cause of a failure names its line: "line 3: expected ':'".
Expected<JsonValue> ParseJson(std::string_view text);

// What a reader of JSON hears as it goes, for readers that keep less than the whole tree.
class JsonEvents
{
public:
    virtual ~JsonEvents() = default;
    virtual void null() = 0;
    virtual void boolean(bool value) = 0;
    virtual void integer(long long value) = 0;
    // A string in UTF-8 (or a key): the reader's buffer, which it may move from.
    virtual void string(std::string &value) = 0;
    virtual void key(std::string &key) = 0;
    virtual void startObject() = 0;
    virtual void endObject() = 0;
    virtual void startArray() = 0;
    virtual void endArray() = 0;
};

// Reads text by the rules and with the causes of ParseJson, telling events what it finds; on a
// failure events may have heard part of the text.
Result ReadJson(std::string_view text, JsonEvents &events);

// A UTF-8 string as single bytes, one per code point; empty when a code point is above 0xFF.
std::optional<std::string> Latin1Of(std::string_view utf8);

} // namespace nuvask::tool
