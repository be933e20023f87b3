/*
 * Lets a field be addressed by a path, shown as text and changed through text. ResolveFieldPath
 * turns a path into a FieldSlot, which holds the field, its image offset, its size and a name for
 * messages. EditorOf picks the form of the text from the slot, and both EditText and
 * ParseFieldValue follow that choice, so the two must be changed together. Parsing only yields
 * bytes; the image changes when StoreField copies them in, so a failed parse leaves it untouched.
 */
#include "FieldEdit.h"

#include "Bytes.h"
#include "PrintableText.h"
#include "SaveImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace nuvask {

namespace {

// Codes past this are not scanned for names: no name table is longer.
constexpr long long kLastNamedCode = 4095;

bool IsNumeric(const Field &f)
{
    return f.kind == FieldKind::Unsigned || f.kind == FieldKind::Signed;
}

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// A decimal integer with an optional sign; nullopt when it is none, or too long for any field.
// Leading zeros count for nothing: 000327 is 327.
std::optional<long long> ParseInteger(std::string_view text)
{
    // k is the position of the first digit, past an optional sign.
    std::size_t k = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        k = 1;
    // Catches both an empty text and a sign with nothing after it.
    if (k == text.size())
        return std::nullopt;
    // Stops before the last character, so 000 keeps one zero to read.
    while (k + 1 < text.size() && text[k] == '0')
        ++k;
    // Eighteen digits stay below the limit of a long long, so the loop below cannot overflow.
    // Leading zeros are already gone and do not use up the allowance.
    if (text.size() - k > 18)
        return std::nullopt;
    long long value = 0;
    for (; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
        value = value * 10 + (text[k] - '0');
    }
    return negative ? -value : value;
}

// A sign and at least one digit, nothing else: a number, if perhaps too long for any field.
bool IsDecimal(std::string_view text)
{
    const std::size_t from = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return from < text.size() && text.find_first_not_of("0123456789", from) == std::string_view::npos;
}

int HexDigit(char h)
{
    if (h >= '0' && h <= '9')
        return h - '0';
    if (h >= 'a' && h <= 'f')
        return h - 'a' + 10;
    if (h >= 'A' && h <= 'F')
        return h - 'A' + 10;
    return -1;
}

Result Fault(const FieldSlot &slot, const std::string &message)
{
    return Result::failure(slot.name + ": " + message);
}

Expected<std::vector<std::uint8_t>> ParseNumber(const FieldSlot &slot, const std::string &text)
{
    const Field &f = *slot.field;
    const std::string range = std::to_string(MinOf(f)) + " to " + std::to_string(MaxOf(f));
    const std::optional<long long> value = ParseInteger(text);
    if (!value) {
        // Digits too many for any field are out of range, not "no number".
        return Fault(slot, "\"" + PrintableUtf8(text) + "\" is " + (IsDecimal(text) ? "outside " + range : "not a number, " + range));
    }
    // The range must be checked before WriteNumber, which would silently cut 256 down to 0 in a
    // one-byte field.
    if (*value < MinOf(f) || *value > MaxOf(f))
        return Fault(slot, std::to_string(*value) + " is outside " + range);
    std::vector<std::uint8_t> bytes(f.width, 0);
    WriteNumber(f, bytes.data(), *value);
    return bytes;
}

// Numbers apart by commas or spaces, as many as the list holds.
std::vector<std::string> Words(const std::string &text)
{
    // Brackets and commas become spaces, so "[1, 2]" and "1 2" both give two words, and repeated
    // separators give no empty ones.
    std::string spaced = text;
    for (char &ch : spaced)
        if (ch == ',' || ch == '[' || ch == ']')
            ch = ' ';
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < spaced.size()) {
        const std::size_t from = spaced.find_first_not_of(' ', at);
        if (from == std::string::npos)
            break;
        // The last word has no space after it; find then returns npos, which min turns into the
        // end of the text.
        const std::size_t to = std::min(spaced.find(' ', from), spaced.size());
        words.push_back(spaced.substr(from, to - from));
        at = to;
    }
    return words;
}

// Starts from all bits clear, so the text states the whole set and an empty text clears it. A bit
// named twice does no harm, as the bits are joined with OR.
Expected<std::vector<std::uint8_t>> ParseBits(const FieldSlot &slot, const std::string &text)
{
    const Field &f = *slot.field;
    const long long last = static_cast<long long>(f.width * 8) - 1;
    std::vector<std::uint8_t> bytes(f.width, 0);
    for (const std::string &word : Words(text)) {
        const std::optional<long long> bit = ParseInteger(word);
        if (!bit)
            return Fault(slot, "\"" + PrintableUtf8(word) + "\" is not a bit number, 0 to " + std::to_string(last));
        if (*bit < 0 || *bit > last)
            return Fault(slot, "bit " + std::to_string(*bit) + " is outside 0 to " + std::to_string(last));
        // Bit 10 goes to byte 1 as 1 << 2, the place from which SetBits reads it.
        bytes[static_cast<std::size_t>(*bit / 8)] |= static_cast<std::uint8_t>(1u << (*bit % 8));
    }
    return bytes;
}

Expected<std::vector<std::uint8_t>> ParseList(const FieldSlot &slot, const std::string &text)
{
    const Field &f = *slot.field;
    const std::vector<std::string> words = Words(text);
    // The whole list has to be given; a shorter one is refused rather than filled up, so no
    // element changes unasked.
    if (words.size() != static_cast<std::size_t>(f.count))
        return Fault(slot, "expected a list of " + std::to_string(f.count) + " numbers");
    FieldSlot one = slot;
    one.element = true;
    one.size = f.width;
    std::vector<std::uint8_t> bytes;
    for (const std::string &w : words) {
        auto element = ParseNumber(one, w);
        if (!element)
            return Result::failure(element.error());
        bytes.insert(bytes.end(), element->begin(), element->end());
    }
    return bytes;
}

Expected<std::vector<std::uint8_t>> ParseText(const FieldSlot &slot, std::string_view text, const SaveImage &image)
{
    const Field &f = *slot.field;
    // A zero inside the text would end it early when the field is read back.
    if (text.find('\0') != std::string_view::npos)
        return Fault(slot, "the text holds a character that the field cannot");
    // This limit also protects the memcpy below, which copies as many bytes as the text has into a
    // buffer of the field's size.
    if (text.size() > f.textCapacity())
        return Fault(slot, "a text of " + std::to_string(text.size()) + " characters is too long for "
                               + std::to_string(f.textCapacity()));
    // The letters and their end; the bytes after the end stay as the game holds them.
    std::vector<std::uint8_t> bytes(image.data() + slot.offset, image.data() + slot.offset + slot.size);
    std::memcpy(bytes.data(), text.data(), text.size());
    // A text that fills the width gets no closing zero, and readers stop at the width. Writing
    // "Sol" over "Orion" leaves S, o, l, 0, n.
    if (text.size() < f.width)
        bytes[text.size()] = 0;
    return bytes;
}

Expected<std::vector<std::uint8_t>> ParseBytes(const FieldSlot &slot, const std::string &text)
{
    std::vector<std::uint8_t> bytes;
    // Holds the first digit of a pair until the second arrives; -1 means that none is waiting.
    int high = -1;
    for (char ch : text) {
        // Spaces are skipped even inside a pair, so "4 1" is the byte 41.
        if (ch == ' ')
            continue;
        const int digit = HexDigit(ch);
        if (digit < 0)
            return Fault(slot, "'" + PrintableUtf8(std::string(1, ch)) + "' is not a hexadecimal digit");
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    // A digit left waiting means an odd number of digits. The byte count must match exactly,
    // because a run cannot grow or shrink.
    if (high >= 0 || bytes.size() != slot.size)
        return Fault(slot, "expected " + std::to_string(slot.size) + " hexadecimal bytes");
    return bytes;
}

// An index has one spelling: digits, no sign, no leading zero.
constexpr std::size_t kMaxIndexDigits = 5;

// Splits "orbits[3]" into "orbits" and 3; a segment without brackets has index 0 and is not
// indexed. nullopt for a malformed index.
std::optional<int> ParseIndex(std::string_view &segment, bool &indexed)
{
    indexed = false;
    const std::size_t open = segment.find('[');
    if (open == std::string_view::npos)
        return 0;
    if (segment.back() != ']')
        return std::nullopt;
    // The length leaves out the name and both brackets: in "orbits[3]" the bracket is at 6 and the
    // size is 9, so 9 - 6 - 2 = 1 digit.
    const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
    // At most five digits also keeps the sum below within an int.
    if (digits.empty() || digits.size() > kMaxIndexDigits || (digits.size() > 1 && digits[0] == '0')
        || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int n = 0;
    for (char ch : digits)
        n = n * 10 + (ch - '0');
    indexed = true;
    // The segment is shortened to the bare name only once the index has proved well formed.
    segment = segment.substr(0, open);
    return n;
}

} // namespace

// Runs are settled first because they have no field to look at. Text and bit sets come before the
// list test, and a single element of a list is edited as a number.
EditorKind EditorOf(const FieldSlot &slot)
{
    if (slot.isRun())
        return EditorKind::Bytes;
    const Field &f = *slot.field;
    if (f.kind == FieldKind::Text)
        return EditorKind::Text;
    if (f.kind == FieldKind::Bits)
        return EditorKind::Bits;
    if (f.isList() && !slot.element)
        return EditorKind::List;
    return f.valueNames && !slot.element ? EditorKind::Choice : EditorKind::Number;
}

std::vector<std::pair<long long, std::string>> ChoicesOf(const FieldSlot &slot)
{
    std::vector<std::pair<long long, std::string>> choices;
    if (slot.isRun() || !slot.field->valueNames || !IsNumeric(*slot.field))
        return choices;
    const Field &f = *slot.field;
    // The cap keeps a wide field from being tried code by code up to its maximum. Starting at
    // MinOf finds negative codes too, such as a leader status of -2.
    for (long long code = MinOf(f); code <= std::min(MaxOf(f), kLastNamedCode); ++code) {
        std::string name = f.valueNames(code);
        if (!name.empty())
            choices.emplace_back(code, std::move(name));
    }
    return choices;
}

std::string HexText(const std::uint8_t *bytes, std::size_t size)
{
    std::string text;
    char buffer[4];
    for (std::size_t k = 0; k < size; ++k) {
        // Two digits and the closing zero take three of the four bytes.
        std::snprintf(buffer, sizeof buffer, "%02X", bytes[k]);
        text += (k ? " " : "") + std::string(buffer);
    }
    return text;
}

// Bit sets and lists are written with commas, which Words splits again, so that text can go
// straight back through ParseFieldValue.
std::string EditText(const FieldSlot &slot, const SaveImage &image)
{
    const std::uint8_t *bytes = image.data() + slot.offset;
    switch (EditorOf(slot)) {
    case EditorKind::Bytes:
        return HexText(bytes, slot.size);
    case EditorKind::Text:
        return le::text(bytes, slot.field->width);
    case EditorKind::Bits: {
        std::string text;
        for (int bit : SetBits(*slot.field, bytes))
            text += (text.empty() ? "" : ", ") + std::to_string(bit);
        return text;
    }
    case EditorKind::List: {
        std::string text;
        for (int n = 0; n < slot.field->count; ++n)
            text += (n ? ", " : "")
                    + std::to_string(ReadNumber(*slot.field, bytes + slot.field->width * static_cast<std::size_t>(n)));
        return text;
    }
    case EditorKind::Number:
    case EditorKind::Choice:
        break;
    }
    return std::to_string(ReadNumber(*slot.field, bytes));
}

Expected<std::vector<std::uint8_t>> ParseFieldValue(const FieldSlot &slot, std::string_view text, const SaveImage &image)
{
    switch (EditorOf(slot)) {
    case EditorKind::Bytes:
        return ParseBytes(slot, std::string(text));
    case EditorKind::Text:
        // Text is passed on untrimmed, since spaces at either end may belong to a name; a single
        // number is trimmed below.
        return ParseText(slot, text, image);
    case EditorKind::Bits:
        return ParseBits(slot, std::string(text));
    case EditorKind::List:
        return ParseList(slot, std::string(text));
    case EditorKind::Number:
    case EditorKind::Choice:
        break;
    }
    return ParseNumber(slot, Trimmed(text));
}

Result StoreField(SaveImage &image, const FieldSlot &slot, std::span<const std::uint8_t> bytes)
{
    // Both the length and the end of the slot are checked before anything is copied, so a refusal
    // leaves the image as it was. The values themselves are not checked here.
    if (bytes.size() != slot.size || slot.offset + slot.size > SaveImage::kSize)
        return Fault(slot, "expected " + std::to_string(slot.size) + " bytes, not " + std::to_string(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), image.data() + slot.offset);
    return Result::success();
}

// Follows the path one segment at a time, moving base to the start of each nested record. For
// "designs[1].pods[2].arc" it adds the offset of designs plus one design, then the offset of pods
// plus two pods, then the offset of arc. The caller must have checked index against the table.
Expected<FieldSlot> ResolveRecordField(const TableLayout &table, int index, std::string_view path)
{
    const auto unknown = [] { return Result::failure("no such field"); };
    const RecordLayout *record = table.record;
    std::size_t base = table.recordOffset(index);
    // Built before the loop, which eats away the front of path as it descends.
    std::string name = std::string(table.name) + (table.count > 1 ? "[" + std::to_string(index) + "]" : "") + ".";
    name += path;
    for (;;) {
        const std::size_t dot = path.find('.');
        std::string_view segment = path.substr(0, dot);
        bool indexed = false;
        const std::optional<int> element = ParseIndex(segment, indexed);
        const Field *f = element ? record->find(segment) : nullptr;
        if (!f || (indexed && !f->isList()))
            return unknown();
        if (indexed && *element >= f->count)
            return Result::failure("index " + std::to_string(*element) + " is outside " + std::string(f->name)
                                   + " (0 to " + std::to_string(f->count - 1) + ")");
        // For a list, width is the size of one element, so index 3 of a two-byte list lies 6 bytes
        // in. Without an index the slot begins at element 0.
        const std::size_t at = base + f->offset + f->width * static_cast<std::size_t>(indexed ? *element : 0);
        if (f->kind == FieldKind::Record) {
            // A record cannot be edited as a whole, so a field must follow it, and a list of
            // records needs an index to say which one is meant.
            if (dot == std::string_view::npos || (f->isList() && !indexed))
                return unknown();
            record = f->record;
            base = at;
            path = path.substr(dot + 1);
            continue;
        }
        // A plain field has nothing inside it, so a further segment is an error.
        if (dot != std::string_view::npos)
            return unknown();
        FieldSlot slot;
        slot.field = f;
        slot.offset = at;
        slot.element = indexed;
        // With an index the slot covers one element, without one the whole list; StoreField later
        // demands exactly this many bytes.
        slot.size = indexed ? f->width : f->size();
        slot.name = std::move(name);
        return slot;
    }
}

Expected<FieldSlot> ResolveFieldPath(std::string_view path)
{
    const std::string whole = PrintableUtf8(path);
    const std::size_t dot = path.find('.');
    std::string_view segment = path.substr(0, dot);
    bool indexed = false;
    const std::optional<int> index = ParseIndex(segment, indexed);
    const TableLayout *table = index ? FindTable(segment) : nullptr;
    // Only a table with a single record may go without an index: "global.starCount" resolves,
    // "stars.name" does not.
    if (!table || dot == std::string_view::npos || (!indexed && table->count > 1))
        return Result::failure(whole + ": no such field");
    if (*index >= table->count)
        return Result::failure(whole + ": index " + std::to_string(*index) + " is outside " + std::string(table->name)
                               + " (0 to " + std::to_string(table->count - 1) + ")");
    Expected<FieldSlot> slot = ResolveRecordField(*table, *index, path.substr(dot + 1));
    // The inner errors do not name the path, so it is put in front here.
    if (!slot)
        return Result::failure(whole + ": " + slot.error());
    // Later messages then show the path as it was given, in printable form, rather than the one
    // built from the table.
    slot->name = whole;
    return slot;
}

} // namespace nuvask
