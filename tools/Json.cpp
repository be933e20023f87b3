#include "Json.h"

#include <PrintableText.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>

namespace nuvask::tool {

std::string JsonString(std::string_view bytes)
{
    std::string out = "\"";
    for (unsigned char ch : bytes) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch >= 0x20 && ch < 0x7F) {
            out += static_cast<char>(ch);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", ch);
            out += buffer;
        }
    }
    return out + "\"";
}

const JsonValue *JsonValue::member(std::string_view key) const
{
    for (const JsonMember &m : object)
        if (m.key == key)
            return &m.value;
    return nullptr;
}

namespace {

// Deeper documents are refused: the values are held as a tree that is walked by recursion.
constexpr std::size_t kMaxDepth = 64;

// A character iterator that keeps how many characters the reader has taken, so that a fault
// found in one of its events can name the line.
class CountingIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char *;
    using reference = const char &;

    CountingIterator(const char *at, const char *begin, std::size_t *taken) : m_at(at), m_begin(begin), m_taken(taken)
    {
    }
    reference operator*() const { return *m_at; }
    CountingIterator &operator++()
    {
        ++m_at;
        *m_taken = static_cast<std::size_t>(m_at - m_begin);
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator &other) const { return m_at == other.m_at; }
    bool operator!=(const CountingIterator &other) const { return m_at != other.m_at; }

private:
    const char *m_at;
    const char *m_begin;
    std::size_t *m_taken;
};

// Hands the reader's events on, with the checks that the patches need on top of the grammar:
// whole numbers that fit in 64 bits, and a bounded depth.
class Checker final : public nlohmann::json_sax<nlohmann::json>
{
public:
    Checker(std::string_view text, const std::size_t &taken, JsonEvents &events)
        : m_text(text)
        , m_taken(taken)
        , m_events(events)
    {
    }

    const std::string &error() const { return m_error; }

    bool null() override
    {
        m_events.null();
        return true;
    }
    bool boolean(bool b) override
    {
        m_events.boolean(b);
        return true;
    }
    bool number_integer(number_integer_t n) override
    {
        m_events.integer(n);
        return true;
    }
    bool number_unsigned(number_unsigned_t n) override
    {
        if (n > static_cast<number_unsigned_t>(std::numeric_limits<long long>::max()))
            return fail("number too large");
        m_events.integer(static_cast<long long>(n));
        return true;
    }
    // The reader turns integers beyond 64 bits into floating point too; its text tells them apart.
    bool number_float(number_float_t, const string_t &text) override
    {
        if (text.find_first_of(".eE") != string_t::npos)
            return fail("numbers are whole numbers here");
        return fail("number too large");
    }
    bool string(string_t &s) override
    {
        m_events.string(s);
        return true;
    }
    bool binary(binary_t &) override { return fail("binary data"); }
    bool start_object(std::size_t) override
    {
        if (!open())
            return false;
        m_events.startObject();
        return true;
    }
    bool key(string_t &k) override
    {
        m_events.key(k);
        return true;
    }
    bool end_object() override
    {
        --m_depth;
        m_events.endObject();
        return true;
    }
    bool start_array(std::size_t) override
    {
        if (!open())
            return false;
        m_events.startArray();
        return true;
    }
    bool end_array() override
    {
        --m_depth;
        m_events.endArray();
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &e) override
    {
        // "[json.exception.parse_error.101] parse error at line 1, column 4: syntax error ..."
        std::string_view why = e.what();
        if (const std::size_t id = why.find("] "); id != std::string_view::npos)
            why.remove_prefix(id + 2);
        if (why.substr(0, 11) == "parse error")
            if (const std::size_t at = why.find(": "); at != std::string_view::npos)
                why.remove_prefix(at + 2);
        return fail(PrintableUtf8(why));
    }

private:
    bool fail(const std::string &message)
    {
        // The last character taken is the one that showed the fault, or the one after a number.
        const std::size_t end = std::min(m_taken > 0 ? m_taken - 1 : 0, m_text.size());
        const auto lines = std::count(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
        m_error = "line " + std::to_string(lines + 1) + ": " + message;
        return false;
    }

    // Deeper documents are refused: readers may walk what they keep by recursion.
    bool open()
    {
        if (m_depth >= kMaxDepth)
            return fail("nested too deeply");
        ++m_depth;
        return true;
    }

    std::string_view m_text;
    const std::size_t &m_taken;
    JsonEvents &m_events;
    std::size_t m_depth = 0;
    std::string m_error;
};

// Builds our values from the events.
class Builder final : public JsonEvents
{
public:
    JsonValue &root() { return m_root; }

    void null() override { add(JsonValue{}); }
    void boolean(bool b) override
    {
        JsonValue v;
        v.type = JsonValue::Type::Bool;
        v.boolean = b;
        add(std::move(v));
    }
    void integer(long long n) override
    {
        JsonValue v;
        v.type = JsonValue::Type::Integer;
        v.integer = n;
        add(std::move(v));
    }
    void string(std::string &s) override
    {
        JsonValue v;
        v.type = JsonValue::Type::String;
        v.string = std::move(s);
        add(std::move(v));
    }
    void key(std::string &k) override { m_key = std::move(k); }
    void startObject() override { open(JsonValue::Type::Object); }
    void endObject() override { m_open.pop_back(); }
    void startArray() override { open(JsonValue::Type::Array); }
    void endArray() override { m_open.pop_back(); }

private:
    // Places v where the document is: the root, the next element of a list, or the value of
    // the last key.
    JsonValue *add(JsonValue v)
    {
        if (m_open.empty()) {
            m_root = std::move(v);
            return &m_root;
        }
        JsonValue &parent = *m_open.back();
        if (parent.type == JsonValue::Type::Array) {
            parent.array.push_back(std::move(v));
            return &parent.array.back();
        }
        parent.object.push_back({std::move(m_key), std::move(v)});
        return &parent.object.back().value;
    }

    // The open values' storage does not move: only the innermost one grows.
    void open(JsonValue::Type type)
    {
        JsonValue v;
        v.type = type;
        m_open.push_back(add(std::move(v)));
    }

    JsonValue m_root;
    std::vector<JsonValue *> m_open;
    std::string m_key;
};

} // namespace

Result ReadJson(std::string_view text, JsonEvents &events)
{
    // The reader takes a zero byte for the end of the text, and would pass over all after it.
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos)
        return Result::failure(
            "line " + std::to_string(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(zero), '\n') + 1)
            + ": a zero byte, which no JSON text holds");
    std::size_t taken = 0;
    Checker checker(text, taken, events);
    const CountingIterator first(text.data(), text.data(), &taken);
    const CountingIterator last(text.data() + text.size(), text.data(), &taken);
    if (!nlohmann::json::sax_parse(first, last, &checker))
        return Result::failure(checker.error());
    return Result::success();
}

Expected<JsonValue> ParseJson(std::string_view text)
{
    Builder builder;
    if (const Result read = ReadJson(text, builder); !read)
        return read;
    return std::move(builder.root());
}

std::optional<std::string> Latin1Of(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto ch = static_cast<unsigned char>(utf8[i]);
        if (ch < 0x80) {
            out += static_cast<char>(ch);
            ++i;
        } else if ((ch & 0xE0) == 0xC0 && i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            const unsigned code = ((ch & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            if (code > 0xFF || code < 0x80)
                return std::nullopt;
            out += static_cast<char>(code);
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace nuvask::tool
