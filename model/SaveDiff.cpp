/*
 * Compares two save images byte for byte and turns the differences into a sorted list of changes,
 * then into text. A first pass walks the catalogue's tables and descends into each record that
 * differs; a second pass over the whole image picks up the bytes that no field covers. Both passes
 * share one notion of the current record, which has to be set before a change is made, since every
 * change copies its label and offsets from there. The tails are compared last, outside that
 * scheme, because they belong to no table.
 */
#include "SaveDiff.h"

#include "Bytes.h"
#include "SaveImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace nuvask {

namespace {

// Differing bytes outside the fields at most this far apart (this less one equal bytes between)
// make one run.
constexpr std::size_t kRunGap = 4;
// Longer runs show their first bytes and their length.
constexpr std::size_t kShownBytes = 16;
// Equal bytes are passed over in steps of this size, and byte loops then look only into a block
// that differs or a rest shorter than a block. The size affects the speed, not the result.
constexpr std::size_t kSkipBlock = 64;

// The digits are a minimum, filled with zeros: 5 with two digits gives 05, while 0x1A4 with one
// digit still gives 1A4.
std::string Hex(unsigned value, int digits)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

std::string HexBytes(std::span<const std::uint8_t> bytes)
{
    // One side of a tail change is empty when that tail ends where the other goes on.
    if (bytes.empty())
        return "(none)";
    std::string text;
    const std::size_t shown = std::min(bytes.size(), kShownBytes);
    for (std::size_t k = 0; k < shown; ++k)
        text += (k ? " " : "") + Hex(bytes[k], 2);
    // A run of 20 bytes shows its first 16 and then " ... (20 bytes)".
    if (shown < bytes.size())
        text += " ... (" + std::to_string(bytes.size()) + " bytes)";
    return text;
}

// The name comes first and the number stays behind it in brackets; without a namer, or for a code
// the namer answers with an empty string, the bare number is shown.
std::string Coded(long long value, CodeNamer names)
{
    const std::string name = names ? names(value) : std::string();
    return name.empty() ? std::to_string(value) : name + " (" + std::to_string(value) + ")";
}

// Lists the numbers of the set bits, each followed by its name if it has one; with no bit set the
// text is "[]".
std::string BitList(const Field &field, const std::uint8_t *bytes)
{
    std::string text = "[";
    bool first = true;
    for (int bit : SetBits(field, bytes)) {
        text += (first ? "" : ", ") + std::to_string(bit);
        const std::string name = field.valueNames ? field.valueNames(bit) : std::string();
        if (!name.empty())
            text += " " + name;
        first = false;
    }
    return text + "]";
}

std::string ElementLabel(const Field &field, int n)
{
    std::string text = "[" + std::to_string(n) + "]";
    // The list of names may be shorter than the field's count; elements past its end keep the bare
    // number.
    if (field.elementNames && static_cast<std::size_t>(n) < field.elementNames->size())
        text += " " + std::string((*field.elementNames)[static_cast<std::size_t>(n)]);
    return text;
}

class Differ
{
public:
    Differ(const SaveImage &a, const SaveImage &b) : m_a(a.data()), m_b(b.data()) {}

    void records()
    {
        for (const TableLayout &t : Tables()) {
            for (int i = 0; i < t.count; ++i) {
                const std::size_t at = t.recordOffset(i);
                // The global record is the whole image: its fields are compared one by one.
                if (t.count > 1 && std::memcmp(m_a + at, m_b + at, t.record->size) == 0)
                    continue;
                // These four members are what field() and run() copy into each change, so they
                // must be set before fields() descends into the record.
                m_table = &t;
                m_index = i;
                m_recordOffset = at;
                m_label = Label(t, i);
                fields(*t.record, at, "");
            }
        }
    }

    // Reports differing bytes that no field covers. It runs after records() and reuses the members
    // that describe the current record, which it refills whenever a run lies in another record
    // than the one before.
    void uncovered()
    {
        // No holder has a null table, so the first run always sets the label and offset anew
        // instead of keeping those left by records().
        m_table = nullptr;
        std::size_t i = 0;
        while (i < SaveImage::kSize) {
            // Equal stretches are skipped a block at a time.
            if (i + kSkipBlock <= SaveImage::kSize && std::memcmp(m_a + i, m_b + i, kSkipBlock) == 0) {
                // Single steps and runs leave i at any offset, not just at multiples of 64, hence
                // the bound check before the block is compared.
                i += kSkipBlock;
                continue;
            }
            if (m_a[i] == m_b[i] || IsCovered(i)) {
                ++i;
                continue;
            }
            const RecordAt holder = RecordHolding(i);
            std::size_t last = i;
            // The distance counts from the last differing byte, so a run grows as long as
            // differences keep coming: those at 10, 14 and 18 make one run, those at 10 and 15
            // make two. A covered byte or another record ends it at once, so a run has one owner
            // and repeats no field.
            for (std::size_t k = i + 1; k < SaveImage::kSize && k - last <= kRunGap; ++k) {
                if (IsCovered(k) || RecordHolding(k).table != holder.table || RecordHolding(k).index != holder.index)
                    break;
                if (m_a[k] != m_b[k])
                    last = k;
            }
            if (holder.table != m_table || holder.index != m_index) {
                m_table = holder.table;
                m_index = holder.index;
                m_recordOffset = holder.table->recordOffset(holder.index);
                m_label = Label(*holder.table, holder.index);
            }
            run(i, last + 1, "", true);
            // Goes on after the last differing byte, not after the equal bytes scanned beyond it.
            i = last + 1;
        }
    }

    // Hands the changes over by moving them out, so it is called once, after both passes.
    std::vector<Change> take()
    {
        // Runs outside the fields go after the fields of their record. The keys are sorted,
        // not the changes, which are moved once.
        std::vector<std::size_t> order(m_changes.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        // False sorts before true, which puts fields before outside runs within a record. Changes
        // with the same key keep the order in which they were found, so a stable sort is needed.
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            const Keyed &x = m_changes[a], &y = m_changes[b];
            return std::tie(x.table, x.change.index, x.outside) < std::tie(y.table, y.change.index, y.outside);
        });
        std::vector<Change> changes;
        changes.reserve(m_changes.size());
        for (std::size_t k : order)
            changes.push_back(std::move(m_changes[k].change));
        return changes;
    }

private:
    struct Keyed
    {
        std::ptrdiff_t table;
        bool outside;
        Change change;
    };

    // Labels a record by its old bytes and adds the new name if it differs, as in "star 3 Sol (now
    // Orion)"; a name that was cleared shows as "unnamed".
    std::string Label(const TableLayout &t, int i) const
    {
        const std::size_t at = t.recordOffset(i);
        std::string label = RecordLabel(t, i, m_a + at);
        if (t.named) {
            const std::string before = RecordName(t, m_a + at);
            const std::string after = RecordName(t, m_b + at);
            if (before != after)
                label += " (now " + (after.empty() ? std::string("unnamed") : Printable(after)) + ")";
        }
        return label;
    }

    // The base is an offset in the image, not in the outer record, so the recursion only adds to
    // it. The prefix grows alongside: "design." and then "design.pods[3]." before the field name
    // "weapon".
    void fields(const RecordLayout &record, std::size_t base, const std::string &prefix)
    {
        for (const Field &f : record.fields) {
            const std::size_t at = base + f.offset;
            if (std::memcmp(m_a + at, m_b + at, f.size()) == 0)
                continue;
            if (f.kind == FieldKind::Record) {
                for (int n = 0; n < f.count; ++n) {
                    const std::string path =
                        prefix + std::string(f.name) + (f.isList() ? "[" + std::to_string(n) + "]" : std::string()) + ".";
                    // Every element is visited once the whole field differs; equal elements add
                    // nothing, since each of their fields is compared again.
                    fields(*f.record, at + f.record->size * static_cast<std::size_t>(n), path);
                }
                continue;
            }
            const std::string path = prefix + std::string(f.name);
            if (f.kind == FieldKind::Text) {
                text(f, at, path);
                continue;
            }
            add(field(f, at, path), false);
        }
    }

    // A text changes as its letters; the bytes after the new text's end are a run of their own.
    void text(const Field &f, std::size_t at, const std::string &path)
    {
        const std::string before = le::text(m_a + at, f.width);
        const std::string after = le::text(m_b + at, f.width);
        if (before != after)
            add(field(f, at, path), false);
        // Starts behind the byte that ends the new text. When "Sol" becomes "Io" in a wider field,
        // first is 3, so a difference in byte 2 belongs to the text and one in byte 3 to the run.
        // A text that fills the field leaves nothing to scan.
        std::size_t first = after.size() + 1, last = 0;
        for (std::size_t k = first; k < f.width; ++k)
            if (m_a[at + k] != m_b[at + k])
                last = k;
        for (; first <= last && m_a[at + first] == m_b[at + first]; ++first) {
        }
        if (last >= first && last != 0)
            run(at + first, at + last + 1, path, false);
    }

    // Takes the whole field, all elements of a list included, as views into both images; nothing
    // is copied but the label and the path.
    Change field(const Field &f, std::size_t at, const std::string &path) const
    {
        Change c;
        c.table = m_table;
        c.index = m_index;
        c.label = m_label;
        c.field = &f;
        c.path = path;
        c.offset = at;
        c.recordOffset = m_recordOffset;
        c.oldBytes = {m_a + at, f.size()};
        c.newBytes = {m_b + at, f.size()};
        return c;
    }

    void run(std::size_t from, std::size_t to, const std::string &path, bool outside)
    {
        Change c;
        c.table = m_table;
        c.index = m_index;
        c.label = m_label;
        c.path = path;
        c.offset = from;
        c.recordOffset = m_recordOffset;
        c.oldBytes = {m_a + from, to - from};
        c.newBytes = {m_b + from, to - from};
        add(std::move(c), outside);
    }

    void add(Change c, bool outside)
    {
        // The position in Tables() is the sort key, so the table must be an element of it. It is
        // read before the change is moved away.
        const std::ptrdiff_t order = c.table - Tables().data();
        m_changes.push_back({order, outside, std::move(c)});
    }

    const std::uint8_t *m_a;
    const std::uint8_t *m_b;
    const TableLayout *m_table = nullptr;
    int m_index = 0;
    std::size_t m_recordOffset = 0;
    std::string m_label;
    std::vector<Keyed> m_changes;
};

// Where two byte ranges of equal length first differ (their length when they do not), found a
// block at a time: a tail of 64 MiB is passed over at memcmp's speed.
std::size_t FirstDifference(const std::uint8_t *a, const std::uint8_t *b, std::size_t size)
{
    std::size_t at = 0;
    // Since at never exceeds size, the subtraction cannot wrap, and no block reaches past the end.
    while (size - at >= kSkipBlock && std::memcmp(a + at, b + at, kSkipBlock) == 0)
        at += kSkipBlock;
    while (at < size && a[at] == b[at])
        ++at;
    return at;
}

// How many bytes at the ends of two byte ranges of equal length are equal.
std::size_t EqualEnd(const std::uint8_t *a, const std::uint8_t *b, std::size_t size)
{
    std::size_t equal = 0;
    while (size - equal >= kSkipBlock && std::memcmp(a + size - equal - kSkipBlock, b + size - equal - kSkipBlock, kSkipBlock) == 0)
        equal += kSkipBlock;
    while (equal < size && a[size - equal - 1] == b[size - equal - 1])
        ++equal;
    return equal;
}

// Adds at most one change. If one tail merely continues the other, say 100 bytes against 120 with
// the same start, the old side is empty and the new side holds the last 20 bytes.
void DiffTails(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, std::vector<Change> &changes)
{
    const std::size_t common = std::min(a.size(), b.size());
    const std::size_t first = FirstDifference(a.data(), b.data(), common);
    if (first == common && a.size() == b.size())
        return;
    std::size_t oldEnd = a.size(), newEnd = b.size();
    if (a.size() == b.size()) {
        // Only tails of equal length are trimmed at the end. With 1000 bytes that differ at 10 and
        // 20, first is 10, the equal end is 979 and the run stops before 21. Counting from first
        // keeps the equal end from passing the first difference.
        oldEnd -= EqualEnd(a.data() + first, b.data() + first, a.size() - first);
        newEnd = oldEnd;
    }
    Change c;
    c.label = "tail";
    c.offset = SaveImage::kSize + first;
    c.recordOffset = SaveImage::kSize;
    c.oldBytes = a.subspan(first, oldEnd - first);
    c.newBytes = b.subspan(first, newEnd - first);
    changes.push_back(std::move(c));
}

// Names only the elements that changed, such as "[2] 5 -> 7, [3] 0 -> 1" after the path, so that a
// long list stays readable.
std::string ListChange(const Field &f, const Change &c)
{
    std::string text = c.path + ":";
    bool first = true;
    for (int n = 0; n < f.count; ++n) {
        const std::size_t at = f.width * static_cast<std::size_t>(n);
        const long long before = ReadNumber(f, c.oldBytes.data() + at);
        const long long after = ReadNumber(f, c.newBytes.data() + at);
        if (before == after)
            continue;
        text += (first ? " " : ", ") + ElementLabel(f, n) + " " + std::to_string(before) + " -> " + std::to_string(after);
        first = false;
    }
    return text;
}

} // namespace

std::vector<Change> DiffGames(const SaveImage &oldImage, std::span<const std::uint8_t> oldTail,
                              const SaveImage &newImage, std::span<const std::uint8_t> newTail)
{
    Differ differ(oldImage, newImage);
    differ.records();
    differ.uncovered();
    std::vector<Change> changes = differ.take();
    // The tail's change has no table to sort by, so it is appended after take() has put the others
    // in order.
    DiffTails(oldTail, newTail, changes);
    return changes;
}

std::string FormatValue(const Field &field, const std::uint8_t *bytes)
{
    switch (field.kind) {
    case FieldKind::Text:
        return QuotedText(le::text(bytes, field.width));
    case FieldKind::Bits:
        return BitList(field, bytes);
    case FieldKind::Record:
        // Differ descends into nested records and reports their fields instead, so a change never
        // carries a field of this kind.
        return {};
    case FieldKind::Unsigned:
    case FieldKind::Signed:
        break;
    }
    if (!field.isList())
        return Coded(ReadNumber(field, bytes), field.valueNames);
    std::string text = "[";
    for (int n = 0; n < field.count; ++n)
        text += (n ? ", " : "") + std::to_string(ReadNumber(field, bytes + field.width * static_cast<std::size_t>(n)));
    return text + "]";
}

std::string FormatChange(const Change &c)
{
    std::string line = c.label + ": ";
    if (c.isRun()) {
        // Offsets are shown relative to the record: three bytes from 10 on read "+0xA..+0xC". The
        // range is that of the old bytes; with one or none, only the start is shown.
        const std::size_t from = c.offset - c.recordOffset;
        std::string range = "+0x" + Hex(static_cast<unsigned>(from), 1);
        if (c.oldBytes.size() > 1)
            range += "..+0x" + Hex(static_cast<unsigned>(from + c.oldBytes.size() - 1), 1);
        line += "bytes " + range;
        if (!c.path.empty())
            line += " after " + c.path;
        return line + ": " + HexBytes(c.oldBytes) + " -> " + HexBytes(c.newBytes);
    }
    const Field &f = *c.field;
    // Texts and bit sets are shown whole on both sides; a list of numbers goes element by element.
    if (f.isList() && f.kind != FieldKind::Text && f.kind != FieldKind::Bits)
        return line + ListChange(f, c);
    return line + c.path + " " + FormatValue(f, c.oldBytes.data()) + " -> " + FormatValue(f, c.newBytes.data());
}

} // namespace nuvask
