/*
 * Turns a game into lines of text or JSON by walking the field catalogue. DumpText and DumpJson go
 * through the tables and hand the start of a record to TextFields or ObjectJson, which recurse
 * where a field is itself a record. Those helpers add a field's offset themselves, while FieldJson
 * expects a pointer to the field's own bytes. GamePatch.cpp writes its old and new values with
 * FieldJson too, so a change to its form also changes the patches.
 */
#include "GameDump.h"

#include "Json.h"

#include <Bytes.h>
#include <SaveDiff.h>
#include <SaveImage.h>

namespace nuvask::tool {

namespace {

// The width is that of one element: element 3 of a field at offset 20 with width 2 starts at 20 +
// 2 * 3 = 26.
std::size_t ElementOffset(const Field &f, int n)
{
    return f.offset + f.width * static_cast<std::size_t>(n);
}

void TextFields(const RecordLayout &record, const std::uint8_t *bytes, const std::string &label,
                const std::string &prefix, std::string &out)
{
    for (const Field &f : record.fields) {
        if (f.kind == FieldKind::Record) {
            for (int n = 0; n < f.count; ++n) {
                // Only a list gets an index, giving a path such as "design.pods[3]." to which the
                // next level adds its own field name.
                const std::string path = prefix + std::string(f.name) + (f.isList() ? "[" + std::to_string(n) + "]" : "") + ".";
                TextFields(*f.record, bytes + ElementOffset(f, n), label, path, out);
            }
            continue;
        }
        out += label + ": " + prefix + std::string(f.name) + " " + FormatValue(f, bytes + f.offset) + "\n";
    }
}

// Declared ahead because MemberJson and ObjectJson call each other.
std::string ObjectJson(const RecordLayout &record, const std::uint8_t *bytes, const std::string &head);

std::string MemberJson(const Field &f, const std::uint8_t *bytes)
{
    const std::string key = JsonString(f.name) + ": ";
    if (f.kind == FieldKind::Record) {
        if (!f.isList())
            return key + ObjectJson(*f.record, bytes + f.offset, "");
        std::string list = "[";
        for (int n = 0; n < f.count; ++n)
            list += (n ? ", " : "") + ObjectJson(*f.record, bytes + ElementOffset(f, n), "");
        return key + list + "]";
    }
    std::string text = key + FieldJson(f, bytes + f.offset);
    if (!f.valueNames)
        return text;
    // Codes keep their number; the name goes beside it.
    const std::string nameKey = JsonString(std::string(f.name) + "Name") + ": ";
    if (f.kind == FieldKind::Bits) {
        // The names come in the same SetBits order as the numbers in text, so the two lists match
        // place by place; a bit with an empty name still takes its place.
        std::string names = "[";
        bool first = true;
        for (int bit : SetBits(f, bytes + f.offset)) {
            names += (first ? "" : ", ") + JsonString(f.valueNames(bit));
            first = false;
        }
        return text + ", " + nameKey + names + "]";
    }
    const std::string name = f.valueNames(ReadNumber(f, bytes + f.offset));
    return name.empty() ? text : text + ", " + nameKey + JsonString(name);
}

std::string ObjectJson(const RecordLayout &record, const std::uint8_t *bytes, const std::string &head)
{
    std::string text = "{" + head;
    // A head that is not empty is a finished member such as "index": 4, so the first field then
    // needs a comma before it.
    bool first = head.empty();
    for (const Field &f : record.fields) {
        text += (first ? "" : ", ") + MemberJson(f, bytes);
        first = false;
    }
    return text + "}";
}

} // namespace

std::string FieldJson(const Field &f, const std::uint8_t *bytes)
{
    switch (f.kind) {
    case FieldKind::Text:
        return JsonString(le::text(bytes, f.width));
    case FieldKind::Bits: {
        std::string list = "[";
        bool first = true;
        for (int bit : SetBits(f, bytes)) {
            list += (first ? "" : ", ") + std::to_string(bit);
            first = false;
        }
        return list + "]";
    }
    case FieldKind::Record:
        return "null";
    case FieldKind::Unsigned:
    case FieldKind::Signed:
        break;
    }
    if (!f.isList())
        return std::to_string(ReadNumber(f, bytes));
    std::string list = "[";
    for (int n = 0; n < f.count; ++n)
        list += (n ? ", " : "") + std::to_string(ReadNumber(f, bytes + f.width * static_cast<std::size_t>(n)));
    return list + "]";
}

std::string DumpText(const SaveImage &image)
{
    std::string out;
    for (const TableLayout &t : Tables())
        for (int i : RecordsInUse(image, t)) {
            const std::uint8_t *record = image.data() + t.recordOffset(i);
            TextFields(*t.record, record, RecordLabel(t, i, record), "", out);
        }
    return out;
}

std::string DumpJson(const SaveImage &image)
{
    std::string out = "{";
    bool firstTable = true;
    for (const TableLayout &t : Tables()) {
        out += std::string(firstTable ? "\n" : ",\n") + JsonString(t.name) + ": ";
        firstTable = false;
        // A table of one record becomes a plain object without an index, whether or not the record
        // is in use.
        if (t.count == 1) {
            out += ObjectJson(*t.record, image.data() + t.recordOffset(0), "");
            continue;
        }
        out += "[";
        bool first = true;
        // Unused records are left out, so places in the list can differ from indexes: with records
        // 0 and 2 in use, record 2 stands second. The index member keeps its real number.
        for (int i : RecordsInUse(image, t)) {
            out += std::string(first ? "\n" : ",\n")
                   + ObjectJson(*t.record, image.data() + t.recordOffset(i), "\"index\": " + std::to_string(i));
            first = false;
        }
        out += first ? "]" : "\n]";
    }
    return out + "\n}\n";
}

} // namespace nuvask::tool
