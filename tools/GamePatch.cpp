#include "GamePatch.h"

#include "GameDump.h"
#include <PrintableText.h>

#include <Bytes.h>
#include <FieldEdit.h>
#include <SaveImage.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string_view>

namespace nuvask::tool {

namespace {

std::string HexString(const std::vector<std::uint8_t> &bytes)
{
    std::string text;
    char buffer[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X", b);
        text += buffer;
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> BytesOfHex(const std::string &hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char h = hex[k];
            value <<= 4;
            if (h >= '0' && h <= '9')
                value |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                value |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                value |= static_cast<unsigned>(h - 'A' + 10);
            else
                return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

class Patcher
{
public:
    Patcher(SaveImage &image, SaveTail &tail) : m_image(image), m_tail(tail) { m_out->copyFrom(image); }

    Result run(const JsonValue &patch)
    {
        if (patch.type != JsonValue::Type::Array)
            return Result::failure("the patch is not a list of changes");
        for (std::size_t n = 0; n < patch.array.size(); ++n) {
            m_change = n + 1;
            m_where = "change " + std::to_string(m_change) + ": ";
            if (!change(patch.array[n]))
                return Result::failure(m_error);
        }
        // The readers refuse a longer file, so it is never written.
        std::size_t tailSize = m_tail.size();
        bool sameLengths = true;
        for (const auto &[at, r] : m_tailRuns) {
            tailSize = tailSize - r.oldSize + r.bytes.size();
            sameLengths = sameLengths && r.oldSize == r.bytes.size();
        }
        if (tailSize > kMaxTailSize)
            return Result::failure("the patched game would be too large to be a saved game: a tail of "
                                   + std::to_string(tailSize) + " bytes, at most " + std::to_string(kMaxTailSize));
        // The runs lie in the order of their offsets and keep to bytes of their own, so one pass
        // writes them all: in place when none changes its length.
        if (sameLengths) {
            for (const auto &[at, r] : m_tailRuns)
                std::copy(r.bytes.begin(), r.bytes.end(), m_tail.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            SaveTail out;
            out.reserve(tailSize);
            std::size_t from = 0;
            for (const auto &[at, r] : m_tailRuns) {
                out.insert(out.end(), m_tail.begin() + static_cast<std::ptrdiff_t>(from),
                           m_tail.begin() + static_cast<std::ptrdiff_t>(at));
                out.insert(out.end(), r.bytes.begin(), r.bytes.end());
                from = r.end;
            }
            out.insert(out.end(), m_tail.begin() + static_cast<std::ptrdiff_t>(from), m_tail.end());
            m_tail = std::move(out);
        }
        m_image.copyFrom(*m_out);
        return Result::success();
    }

private:
    // The bytes of the image that one change writes, from its key in m_imageSpans to end.
    struct Span
    {
        std::size_t end;
        std::size_t change;
        const Field *field; // null for a run of bytes
        std::size_t fieldAt;
        bool element;
    };

    // A run of the tail, by its offset in the tail in m_tailRuns.
    struct TailRun
    {
        std::size_t end; // of the bytes it replaces
        std::size_t change;
        std::size_t oldSize;
        std::vector<std::uint8_t> bytes;
    };

    // The entry of spans whose bytes overlap [from, to), or null. The entries never overlap
    // each other, so only the two around from can.
    template <typename Map>
    static const typename Map::mapped_type *overlapping(const Map &spans, std::size_t from, std::size_t to)
    {
        const auto next = spans.lower_bound(from);
        if (next != spans.end() && next->first < to)
            return &next->second;
        if (next != spans.begin() && std::prev(next)->second.end > from)
            return &std::prev(next)->second;
        return nullptr;
    }

    // Takes the bytes [from, to) of the image for the change at hand: of two changes that write
    // one byte, only their order would say which value it gets.
    bool claim(std::size_t from, std::size_t to, const FieldSlot *target)
    {
        if (from == to)
            return true;
        const Field *field = target ? target->field : nullptr;
        const std::size_t fieldAt = target ? target->offset : 0;
        const bool element = target && target->element;
        if (const Span *other = overlapping(m_imageSpans, from, to)) {
            const bool sameField = field && other->field == field && other->fieldAt == fieldAt && other->element == element;
            return fail("change " + std::to_string(other->change)
                        + (sameField ? " changes this field too" : " changes some of these bytes too"));
        }
        m_imageSpans.emplace(from, Span{to, m_change, field, fieldAt, element});
        return true;
    }

    bool fail(const std::string &message)
    {
        m_error = m_where + message;
        return false;
    }

    const JsonValue *require(const JsonValue &change, const char *key)
    {
        const JsonValue *v = change.member(key);
        if (!v)
            fail(std::string("no \"") + key + "\"");
        return v;
    }

    bool change(const JsonValue &c)
    {
        if (c.type != JsonValue::Type::Object)
            return fail("not an object");
        // Of a key given twice, only the reader would say which value counts.
        std::vector<std::string_view> keys;
        keys.reserve(c.object.size());
        for (const JsonMember &m : c.object)
            keys.push_back(m.key);
        std::sort(keys.begin(), keys.end());
        if (const auto twice = std::adjacent_find(keys.begin(), keys.end()); twice != keys.end())
            return fail(std::string("\"") + PrintableUtf8(*twice) + "\" is given twice");
        const JsonValue *table = require(c, "table");
        if (!table)
            return false;
        if (table->type != JsonValue::Type::String)
            return fail("\"table\" is not a text");
        if (table->string == "bytes")
            return bytes(c);
        const TableLayout *t = FindTable(table->string);
        if (!t)
            return fail("unknown table \"" + PrintableUtf8(table->string) + "\"");
        long long index = 0;
        if (const JsonValue *i = c.member("index")) {
            if (i->type != JsonValue::Type::Integer)
                return fail("\"index\" is not a number");
            index = i->integer;
        } else if (t->count > 1) {
            return fail("no \"index\"");
        }
        if (index < 0 || index >= t->count)
            return fail("index " + std::to_string(index) + " is outside " + std::string(t->name) + " (0 to "
                        + std::to_string(t->count - 1) + ")");
        const JsonValue *field = require(c, "field");
        if (!field)
            return false;
        if (field->type != JsonValue::Type::String)
            return fail("\"field\" is not a text");
        const std::string path = PrintableUtf8(field->string);
        m_where += std::string(t->name) + " " + std::to_string(index) + " " + path + ": ";
        // The one reader of field paths that set and Edit Fields use too.
        const Expected<FieldSlot> target = ResolveRecordField(*t, static_cast<int>(index), field->string);
        if (!target)
            return fail(target.error());
        const JsonValue *before = require(c, "old");
        const JsonValue *after = require(c, "new");
        if (!before || !after)
            return false;
        return value(*target, *before, *after);
    }

    bool number(const Field &f, const JsonValue &v, std::uint8_t *out)
    {
        if (v.type != JsonValue::Type::Integer)
            return fail("expected a number");
        if (v.integer < MinOf(f) || v.integer > MaxOf(f))
            return fail(std::to_string(v.integer) + " is outside " + std::to_string(MinOf(f)) + " to " + std::to_string(MaxOf(f)));
        WriteNumber(f, out, v.integer);
        return true;
    }

    // The bytes that a value stands for, over the target's whole width.
    bool encode(const FieldSlot &t, const JsonValue &v, std::vector<std::uint8_t> &out)
    {
        const Field &f = *t.field;
        if (f.kind == FieldKind::Bits) {
            if (v.type != JsonValue::Type::Array)
                return fail("expected a list of bit numbers");
            out.assign(f.width, 0);
            for (const JsonValue &bit : v.array) {
                if (bit.type != JsonValue::Type::Integer || bit.integer < 0 || bit.integer >= static_cast<long long>(f.width * 8))
                    return fail("a bit number is outside 0 to " + std::to_string(f.width * 8 - 1));
                out[static_cast<std::size_t>(bit.integer / 8)] |= static_cast<std::uint8_t>(1u << (bit.integer % 8));
            }
            return true;
        }
        if (!f.isList() || t.element) {
            out.assign(f.width, 0);
            return number(f, v, out.data());
        }
        if (v.type != JsonValue::Type::Array || v.array.size() != static_cast<std::size_t>(f.count))
            return fail("expected a list of " + std::to_string(f.count) + " numbers");
        out.assign(f.size(), 0);
        for (int n = 0; n < f.count; ++n)
            if (!number(f, v.array[static_cast<std::size_t>(n)], out.data() + f.width * static_cast<std::size_t>(n)))
                return false;
        return true;
    }

    // The old text may be whatever the field holds; a new one keeps to the field's capacity.
    bool text(const JsonValue &v, std::size_t limit, std::string &out)
    {
        if (v.type != JsonValue::Type::String)
            return fail("expected a text");
        const std::optional<std::string> bytes = Latin1Of(v.string);
        if (!bytes || bytes->find('\0') != std::string::npos)
            return fail("the text holds a character that the field cannot");
        if (bytes->size() > limit)
            return fail("a text of " + std::to_string(bytes->size()) + " characters is too long for " + std::to_string(limit));
        out = *bytes;
        return true;
    }

    bool value(const FieldSlot &t, const JsonValue &before, const JsonValue &after)
    {
        const Field &f = *t.field;
        // The slot's bytes: the whole field, or its one element.
        const std::uint8_t *held = m_image.data() + t.offset;
        std::uint8_t *into = m_out->data() + t.offset;
        if (f.kind == FieldKind::Text) {
            std::string old, now;
            if (!text(before, f.width, old) || !text(after, f.textCapacity(), now))
                return false;
            const std::string current = le::text(held, f.width);
            if (current != old)
                return fail("the game holds " + JsonString(current) + ", not " + JsonString(old));
            // The letters and their end; the bytes after the end stay as they are.
            if (!claim(t.offset, t.offset + std::min(now.size() + 1, f.width), &t))
                return false;
            std::memcpy(into, now.data(), now.size());
            if (now.size() < f.width)
                into[now.size()] = 0;
            return true;
        }
        std::vector<std::uint8_t> old, now;
        if (!encode(t, before, old) || !encode(t, after, now))
            return false;
        if (std::memcmp(held, old.data(), old.size()) != 0) {
            Field one = f;
            one.count = t.element ? 1 : f.count;
            return fail("the game holds " + FieldJson(one, held) + ", not " + FieldJson(one, old.data()));
        }
        if (!claim(t.offset, t.offset + now.size(), &t))
            return false;
        std::memcpy(into, now.data(), now.size());
        return true;
    }

    bool bytes(const JsonValue &c)
    {
        const JsonValue *offset = require(c, "offset");
        const JsonValue *before = offset ? require(c, "old") : nullptr;
        const JsonValue *after = before ? require(c, "new") : nullptr;
        if (!after)
            return false;
        if (offset->type != JsonValue::Type::Integer)
            return fail("\"offset\" is not a number");
        m_where += "bytes at " + std::to_string(offset->integer) + ": ";
        std::optional<std::vector<std::uint8_t>> old, now;
        if (before->type == JsonValue::Type::String)
            old = BytesOfHex(before->string);
        if (after->type == JsonValue::Type::String)
            now = BytesOfHex(after->string);
        if (!old || !now)
            return fail("\"old\" and \"new\" must be hexadecimal bytes");
        const std::size_t fileSize = SaveImage::kSize + m_tail.size();
        if (offset->integer < 0 || static_cast<unsigned long long>(offset->integer) + old->size() > fileSize)
            return fail("outside the file of " + std::to_string(fileSize) + " bytes");
        const auto at = static_cast<std::size_t>(offset->integer);
        if (at < SaveImage::kSize) {
            if (at + old->size() > SaveImage::kSize || old->size() != now->size())
                return fail("a run in the first " + std::to_string(SaveImage::kSize) + " bytes stays there and keeps its length");
            // An empty run is allowed and changes nothing (its vectors have no storage).
            if (!std::equal(old->begin(), old->end(), m_image.data() + at))
                return fail("the game holds " + HexString({m_image.data() + at, m_image.data() + at + old->size()}) + ", not " + before->string);
            if (!claim(at, at + old->size(), nullptr))
                return false;
            std::copy(now->begin(), now->end(), m_out->data() + at);
            return true;
        }
        const std::size_t t = at - SaveImage::kSize;
        if (old->size() != now->size() && t + old->size() != m_tail.size())
            return fail("only a run that reaches the end of the file may change its length");
        if (!std::equal(old->begin(), old->end(), m_tail.begin() + static_cast<std::ptrdiff_t>(t)))
            return fail("the game holds " + HexString({m_tail.begin() + static_cast<std::ptrdiff_t>(t), m_tail.begin() + static_cast<std::ptrdiff_t>(t + old->size())})
                        + ", not " + before->string);
        if (old->empty()) {
            if (now->empty())
                return true; // changes nothing
            // Only the end of the file takes new bytes in place of none: of two such runs, only
            // their order would say whose bytes come first.
            if (const auto other = m_tailRuns.find(t); other != m_tailRuns.end())
                return fail("change " + std::to_string(other->second.change) + " inserts at the same end too");
        } else if (const TailRun *other = overlapping(m_tailRuns, t, t + old->size())) {
            return fail("change " + std::to_string(other->change) + " changes some of these bytes too");
        }
        m_tailRuns.emplace(t, TailRun{t + old->size(), m_change, old->size(), std::move(*now)});
        return true;
    }

    SaveImage &m_image;
    SaveTail &m_tail;
    std::unique_ptr<SaveImage> m_out = std::make_unique<SaveImage>();
    std::map<std::size_t, Span> m_imageSpans;
    std::map<std::size_t, TailRun> m_tailRuns;
    std::size_t m_change = 0;
    std::string m_where;
    std::string m_error;
};

} // namespace

std::string DiffJson(const std::vector<Change> &changes)
{
    std::string out = "[";
    bool first = true;
    for (const Change &c : changes) {
        out += first ? "\n" : ",\n";
        first = false;
        if (c.isRun()) {
            out += "{\"table\": \"bytes\", \"offset\": " + std::to_string(c.offset) + ", \"old\": \"" + HexString(c.oldBytes)
                   + "\", \"new\": \"" + HexString(c.newBytes) + "\"}";
            continue;
        }
        out += "{\"table\": " + JsonString(c.table->name) + ", \"index\": " + std::to_string(c.index)
               + ", \"field\": " + JsonString(c.path) + ", \"old\": " + FieldJson(*c.field, c.oldBytes.data())
               + ", \"new\": " + FieldJson(*c.field, c.newBytes.data()) + "}";
    }
    return out + (first ? "]\n" : "\n]\n");
}

Result ApplyPatch(const JsonValue &patch, SaveImage &image, SaveTail &tail)
{
    return Patcher(image, tail).run(patch);
}

} // namespace nuvask::tool
