#include "GamePatch.h"

#include "GameDump.h"

#include <Bytes.h>
#include <FieldEdit.h>
#include <PrintableText.h>
#include <SaveImage.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace nuvask::tool {

namespace {

// The two hexadecimal digits of every byte value, so that a long run is written without a
// formatting call per byte.
constexpr std::array<std::array<char, 2>, 256> kHexDigits = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<std::array<char, 2>, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b)
        table[b] = {digits[b >> 4], digits[b & 0xF]};
    return table;
}();

// Writes the digits of bytes to out, which has room for two characters a byte.
void PutHex(std::span<const std::uint8_t> bytes, char *out)
{
    for (const std::uint8_t b : bytes) {
        *out++ = kHexDigits[b][0];
        *out++ = kHexDigits[b][1];
    }
}

std::string HexString(std::span<const std::uint8_t> bytes)
{
    std::string text(bytes.size() * 2, '\0');
    PutHex(bytes, text.data());
    return text;
}

// Text gathered into pieces of about kPiece characters for a writer of pieces, which may refuse
// one; after a refusal nothing more is written.
class PieceWriter
{
public:
    explicit PieceWriter(const std::function<bool(std::string_view)> &write) : m_write(write)
    {
        m_text.reserve(kPiece);
    }

    void put(std::string_view text)
    {
        m_text += text;
        if (m_text.size() >= kPiece)
            flush();
    }

    // A run's bytes as hexadecimal digits, a piece at a time.
    void putHex(std::span<const std::uint8_t> bytes)
    {
        while (!bytes.empty() && m_ok) {
            const std::size_t room = (kPiece - std::min(m_text.size(), kPiece)) / 2;
            const std::size_t n = std::min(bytes.size(), std::max<std::size_t>(room, 1));
            const std::size_t at = m_text.size();
            m_text.resize(at + 2 * n);
            PutHex(bytes.first(n), m_text.data() + at);
            bytes = bytes.subspan(n);
            if (m_text.size() >= kPiece)
                flush();
        }
    }

    bool finish()
    {
        flush();
        return m_ok;
    }

private:
    static constexpr std::size_t kPiece = 64 * 1024;

    void flush()
    {
        if (m_ok && !m_text.empty())
            m_ok = m_write(m_text);
        m_text.clear();
    }

    const std::function<bool(std::string_view)> &m_write;
    std::string m_text;
    bool m_ok = true;
};

class Patcher
{
public:
    Patcher(const Patch &patch, SaveImage &image, SaveTail &tail) : m_patch(patch), m_image(image), m_tail(tail)
    {
        m_out->copyFrom(image);
    }

    Result run()
    {
        if (!m_patch.isList())
            return Result::failure("the patch is not a list of changes");
        Patch::Reader changes(m_patch);
        PatchChange c;
        while (changes.next(c)) {
            ++m_change;
            m_where = "change " + std::to_string(m_change) + ": ";
            if (!change(c))
                return Result::failure(m_error);
        }
        // The readers refuse a longer file, so it is never written.
        std::size_t tailSize = m_tail.size();
        bool sameLengths = true;
        for (const auto &[at, r] : m_tailRuns) {
            tailSize = tailSize - (r.end - at) + r.bytes.size();
            sameLengths = sameLengths && r.end - at == r.bytes.size();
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

    // A run of the tail, by its offset in the tail in m_tailRuns: its new bytes stay in the patch.
    struct TailRun
    {
        std::size_t end; // of the bytes it replaces
        std::size_t change;
        std::span<const std::uint8_t> bytes;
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

    // Returns false so that callers can write "return fail(...)". Only run() turns the stored text
    // into a Result.
    bool fail(const std::string &message)
    {
        m_error = m_where + message;
        return false;
    }

    // Whether the change gives the member key, with a failure when it does not.
    bool require(const PatchValue &member, const char *key)
    {
        if (member.type == PatchValue::Type::Absent)
            return fail(std::string("no \"") + key + "\"");
        return true;
    }

    bool change(const PatchChange &c)
    {
        if (!c.isObject)
            return fail("not an object");
        // Of a key given twice, only the reader would say which value counts.
        if (c.keyGivenTwice)
            return fail(std::string("\"") + PrintableUtf8(*c.keyGivenTwice) + "\" is given twice");
        if (!require(c.table, "table"))
            return false;
        if (!c.table.isText())
            return fail("\"table\" is not a text");
        const std::string table = c.table.text();
        if (table == "bytes")
            return bytes(c);
        const TableLayout *t = FindTable(table);
        if (!t)
            return fail("unknown table \"" + PrintableUtf8(table) + "\"");
        long long index = 0;
        if (c.index.type != PatchValue::Type::Absent) {
            if (c.index.type != PatchValue::Type::Integer)
                return fail("\"index\" is not a number");
            index = c.index.integer;
        } else if (t->count > 1) {
            return fail("no \"index\"");
        }
        if (index < 0 || index >= t->count)
            return fail("index " + std::to_string(index) + " is outside " + std::string(t->name) + " (0 to "
                        + std::to_string(t->count - 1) + ")");
        if (!require(c.field, "field"))
            return false;
        if (!c.field.isText())
            return fail("\"field\" is not a text");
        const std::string fieldPath = c.field.text();
        const std::string path = PrintableUtf8(fieldPath);
        m_where += std::string(t->name) + " " + std::to_string(index) + " " + path + ": ";
        // The one reader of field paths that set and Edit Fields use too.
        const Expected<FieldSlot> target = ResolveRecordField(*t, static_cast<int>(index), fieldPath);
        if (!target)
            return fail(target.error());
        // Both are asked for; without either, the last question's answer stands.
        const bool hasOld = require(c.old, "old");
        const bool hasNew = require(c.now, "new");
        if (!hasOld || !hasNew)
            return false;
        return value(*target, c.old, c.now);
    }

    bool number(const Field &f, bool isInteger, long long value, std::uint8_t *out)
    {
        if (!isInteger)
            return fail("expected a number");
        if (value < MinOf(f) || value > MaxOf(f))
            return fail(std::to_string(value) + " is outside " + std::to_string(MinOf(f)) + " to " + std::to_string(MaxOf(f)));
        WriteNumber(f, out, value);
        return true;
    }

    // The bytes that a value stands for, over the target's whole width.
    bool encode(const FieldSlot &t, const PatchValue &v, std::vector<std::uint8_t> &out)
    {
        const Field &f = *t.field;
        if (f.kind == FieldKind::Bits) {
            if (v.type != PatchValue::Type::List)
                return fail("expected a list of bit numbers");
            out.assign(f.width, 0);
            PatchListReader bits(v);
            for (PatchElement bit; bits.next(bit);) {
                if (!bit.isInteger || bit.integer < 0 || bit.integer >= static_cast<long long>(f.width * 8))
                    return fail("a bit number is outside 0 to " + std::to_string(f.width * 8 - 1));
                out[static_cast<std::size_t>(bit.integer / 8)] |= static_cast<std::uint8_t>(1u << (bit.integer % 8));
            }
            return true;
        }
        if (!f.isList() || t.element) {
            out.assign(f.width, 0);
            return number(f, v.type == PatchValue::Type::Integer, v.integer, out.data());
        }
        if (v.type != PatchValue::Type::List || v.size != static_cast<std::size_t>(f.count))
            return fail("expected a list of " + std::to_string(f.count) + " numbers");
        out.assign(f.size(), 0);
        // The list keeps its elements up to the first that is no number, which fails here.
        PatchListReader elements(v);
        std::size_t n = 0;
        for (PatchElement e; elements.next(e); ++n)
            if (!number(f, e.isInteger, e.integer, out.data() + f.width * n))
                return false;
        return true;
    }

    // The old text may be whatever the field holds; a new one keeps to the field's capacity.
    bool text(const PatchValue &v, std::size_t limit, std::string &out)
    {
        if (!v.isText())
            return fail("expected a text");
        const std::optional<std::string> bytes = Latin1Of(v.text());
        if (!bytes || bytes->find('\0') != std::string::npos)
            return fail("the text holds a character that the field cannot");
        if (bytes->size() > limit)
            return fail("a text of " + std::to_string(bytes->size()) + " characters is too long for " + std::to_string(limit));
        out = *bytes;
        return true;
    }

    bool value(const FieldSlot &t, const PatchValue &before, const PatchValue &after)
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

    // The bytes of a run's "old" or "new": those the patch holds, or the digits of a text in
    // lower case read into bytes kept here.
    std::optional<std::span<const std::uint8_t>> runBytes(const PatchValue &v)
    {
        if (v.type == PatchValue::Type::Hex)
            return v.data;
        if (v.type != PatchValue::Type::Text)
            return std::nullopt;
        std::vector<std::uint8_t> &bytes = m_decoded.emplace_back();
        if (!BytesOfHex(v.text(), bytes))
            return std::nullopt;
        return std::span<const std::uint8_t>(bytes);
    }

    bool bytes(const PatchChange &c)
    {
        if (!require(c.offset, "offset") || !require(c.old, "old") || !require(c.now, "new"))
            return false;
        const PatchValue &offset = c.offset;
        if (offset.type != PatchValue::Type::Integer)
            return fail("\"offset\" is not a number");
        m_where += "bytes at " + std::to_string(offset.integer) + ": ";
        const std::optional<std::span<const std::uint8_t>> old = runBytes(c.old);
        const std::optional<std::span<const std::uint8_t>> now = runBytes(c.now);
        if (!old || !now)
            return fail("\"old\" and \"new\" must be hexadecimal bytes");
        const std::size_t fileSize = SaveImage::kSize + m_tail.size();
        if (offset.integer < 0 || static_cast<unsigned long long>(offset.integer) + old->size() > fileSize)
            return fail("outside the file of " + std::to_string(fileSize) + " bytes");
        const auto at = static_cast<std::size_t>(offset.integer);
        if (at < SaveImage::kSize) {
            if (at + old->size() > SaveImage::kSize || old->size() != now->size())
                return fail("a run in the first " + std::to_string(SaveImage::kSize) + " bytes stays there and keeps its length");
            // An empty run is allowed and changes nothing (its vectors have no storage).
            if (!std::equal(old->begin(), old->end(), m_image.data() + at))
                return fail("the game holds " + HexString({m_image.data() + at, old->size()}) + ", not " + c.old.text());
            if (!claim(at, at + old->size(), nullptr))
                return false;
            std::copy(now->begin(), now->end(), m_out->data() + at);
            return true;
        }
        const std::size_t t = at - SaveImage::kSize;
        if (old->size() != now->size() && t + old->size() != m_tail.size())
            return fail("only a run that reaches the end of the file may change its length");
        if (!std::equal(old->begin(), old->end(), m_tail.begin() + static_cast<std::ptrdiff_t>(t)))
            return fail("the game holds " + HexString({m_tail.data() + t, old->size()}) + ", not " + c.old.text());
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
        m_tailRuns.emplace(t, TailRun{t + old->size(), m_change, *now});
        return true;
    }

    const Patch &m_patch;
    SaveImage &m_image;
    SaveTail &m_tail;
    std::deque<std::vector<std::uint8_t>> m_decoded; // runs given in lower case
    std::unique_ptr<SaveImage> m_out = std::make_unique<SaveImage>();
    std::map<std::size_t, Span> m_imageSpans;
    std::map<std::size_t, TailRun> m_tailRuns;
    std::size_t m_change = 0;
    std::string m_where;
    std::string m_error;
};

} // namespace

bool WriteDiffJson(const std::vector<Change> &changes, const std::function<bool(std::string_view)> &write)
{
    PieceWriter out(write);
    out.put("[");
    bool first = true;
    for (const Change &c : changes) {
        out.put(first ? "\n" : ",\n");
        first = false;
        if (c.isRun()) {
            out.put("{\"table\": \"bytes\", \"offset\": " + std::to_string(c.offset) + ", \"old\": \"");
            out.putHex(c.oldBytes);
            out.put("\", \"new\": \"");
            out.putHex(c.newBytes);
            out.put("\"}");
            continue;
        }
        out.put("{\"table\": " + JsonString(c.table->name) + ", \"index\": " + std::to_string(c.index)
                + ", \"field\": " + JsonString(c.path) + ", \"old\": " + FieldJson(*c.field, c.oldBytes.data())
                + ", \"new\": " + FieldJson(*c.field, c.newBytes.data()) + "}");
    }
    out.put(first ? "]\n" : "\n]\n");
    return out.finish();
}

std::string DiffJson(const std::vector<Change> &changes)
{
    std::string text;
    WriteDiffJson(changes, [&](std::string_view piece) {
        text += piece;
        return true;
    });
    return text;
}

Result ApplyPatch(const Patch &patch, SaveImage &image, SaveTail &tail)
{
    return Patcher(patch, image, tail).run();
}

} // namespace nuvask::tool
