/*
 * Turns saved games into per-player figures and lays them out over several saves as a table and as
 * CSV. MeasureSave reduces one image to an array indexed by player, with empty entries for players
 * not in use; HistoryTable::addSave keeps that array beside its label and merges its players into
 * one row list. HistoryCsv then reads the figures back through HistoryTable::value, which gives
 * nothing where a save lacks the player. SameGalaxy and NaturalLess stand apart from that path:
 * one compares the star tables of two saves, the other orders file names.
 */
#include "History.h"

#include "FieldCatalogue.h"
#include "PrintableText.h"
#include "SaveImage.h"

#include <cctype>

namespace nuvask {

namespace {

// Technologies are numbered from 1; 0 is no technology.
constexpr int kFirstTech = 1;

// Indexed by the value of Measure, so the order here must stay that of the enum; a swap would put
// a wrong heading over a column.
constexpr std::array<std::string_view, kMeasureCount> kMeasureNames = {
    "Colonies", "Outposts", "Population", "Ships", "Credits", "Research", "Technologies", "Systems", "Leaders",
};

// Gives write access to the slot that PlayerMeasures::value reads.
long long &At(PlayerMeasures &p, Measure m)
{
    return p.values[static_cast<std::size_t>(m)];
}

// The player of the save who owns a record, or null.
PlayerMeasures *OwnerIn(SaveMeasures &save, long long owner)
{
    // The owner comes straight from a record and may be negative or too large, so it is checked
    // before it becomes an index.
    if (!SaveImage::isPlayer(owner))
        return nullptr;
    std::optional<PlayerMeasures> &p = save[static_cast<std::size_t>(owner)];
    // The pointer leads into save itself, so counts added through it land in the result.
    return p ? &*p : nullptr;
}

// The image's Latin-1 text as UTF-8, control characters as \xNN, so that a name can neither
// break a line of the CSV nor drive the terminal it is printed on.
std::string CsvText(std::string_view latin1)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        // Covers both control ranges of Latin-1, 0x00 to 0x1F and 0x7F to 0x9F. A line feed, 0x0A,
        // comes out as the four characters \x0A.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else if (c < 0x80) {
            out += ch;
        } else {
            // Latin-1 codes equal the Unicode code points, so two UTF-8 bytes are enough: 0xE9
            // gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Quotes a field only when it needs it, and doubles the quotes inside: a"b becomes "a""b".
void AppendCsvField(std::string &out, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string_view MeasureName(Measure measure)
{
    return kMeasureNames[static_cast<std::size_t>(measure)];
}

// The players are filled in first, because the later walks credit a record only to an entry that
// exists; a record with any other owner is passed over.
SaveMeasures MeasureSave(const SaveImage &image)
{
    SaveMeasures save;
    const int players = image.playersInUse();
    for (int p = 0; p < players; ++p) {
        const ConstPlayerRecord player = image.player(p);
        PlayerMeasures m;
        m.name = player.name();
        m.color = player.color();
        At(m, Measure::Credits) = player.credits();
        At(m, Measure::Research) = player.researchPoints();
        long long known = 0;
        for (int n = kFirstTech; n < PlayerRecord::kTechCount; ++n)
            known += player.techState(n) == PlayerRecord::kTechKnown;
        At(m, Measure::Technologies) = known;
        save[static_cast<std::size_t>(p)] = std::move(m);
    }

    // One bit per player for each system.
    std::array<std::uint8_t, StarRecord::kCount> holders{};
    // FindTable's result is dereferenced unchecked, so the name must be one the field catalogue
    // has.
    for (const int c : RecordsInUse(image, *FindTable("colonies"))) {
        const ConstColonyRecord colony = image.colony(c);
        PlayerMeasures *owner = OwnerIn(save, colony.owner());
        if (!owner)
            continue;
        if (colony.outpost() != 0) {
            ++At(*owner, Measure::Outposts);
        } else {
            ++At(*owner, Measure::Colonies);
            At(*owner, Measure::Population) += colony.population();
        }
        // The colony is already counted here; a planet index out of range costs it only its share
        // in the systems count.
        if (!SaveImage::isPlanet(colony.planet()))
            continue;
        const std::uint8_t system = image.planet(colony.planet()).system();
        // Setting a bit twice changes nothing, so two colonies of player 2 in one system leave the
        // mask at 4 and the system counts once.
        if (SaveImage::isStar(system))
            holders[system] |= static_cast<std::uint8_t>(1u << colony.owner());
    }
    for (const std::uint8_t mask : holders) {
        for (int p = 0; p < PlayerRecord::kCount; ++p) {
            // A bit is set only for an owner that OwnerIn found, so the entry dereferenced below
            // is filled.
            if (mask & (1u << p))
                ++At(*save[static_cast<std::size_t>(p)], Measure::Systems);
        }
    }

    for (const int s : RecordsInUse(image, *FindTable("ships"))) {
        if (PlayerMeasures *owner = OwnerIn(save, image.ship(s).owner()))
            ++At(*owner, Measure::Ships);
    }
    for (int l = 0; l < LeaderRecord::kCount; ++l) {
        // By the owner alone, as `nuvask-tool info` counts leaders serving a player.
        if (PlayerMeasures *owner = OwnerIn(save, image.leader(l).owner()))
            ++At(*owner, Measure::Leaders);
    }
    return save;
}

// Systems are compared index by index, so the same stars in another order do not match. Two saves
// without systems do.
bool SameGalaxy(const SaveImage &a, const SaveImage &b)
{
    const int n = a.systemsInUse();
    if (n != b.systemsInUse())
        return false;
    for (int i = 0; i < n; ++i) {
        const ConstStarRecord x = a.star(i);
        const ConstStarRecord y = b.star(i);
        if (x.name() != y.name() || x.x() != y.x() || x.y() != y.y())
            return false;
    }
    return true;
}

bool NaturalLess(std::string_view a, std::string_view b)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // Digits are compared as runs only when both names have one here; a digit against a letter
        // falls through to the character comparison.
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Compare the runs by value: leading zeros dropped, then the longer run is larger.
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < a.size() && isDigit(a[ei]))
                ++ei;
            while (ej < b.size() && isDigit(b[ej]))
                ++ej;
            std::size_t si = i;
            std::size_t sj = j;
            // Stops before the last digit, so "000" keeps one "0" and still equals "0" by value.
            while (si + 1 < ei && a[si] == '0')
                ++si;
            while (sj + 1 < ej && b[sj] == '0')
                ++sj;
            const std::string_view ra = a.substr(si, ei - si);
            const std::string_view rb = b.substr(sj, ej - sj);
            // Comparing lengths, then text, needs no conversion to a number, so a run of any
            // length cannot overflow: "2" is less than "10" because 1 is less than 2.
            if (ra.size() != rb.size())
                return ra.size() < rb.size();
            if (ra != rb)
                return ra < rb;
            i = ei;
            j = ej;
            continue;
        }
        // The cast matters: tolower is undefined for negative values other than EOF, which a
        // signed char above 0x7F would give.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[j]));
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    // One name ran out first, and the shorter one sorts first.
    if (i < a.size() || j < b.size())
        return j < b.size();
    // Reached by names such as "SAVE07" and "SAVE7", equal by value; the byte order keeps
    // different names from comparing as equal.
    return a < b;
}

void HistoryTable::addSave(std::string label, const SaveMeasures &measures)
{
    // Labels and measures are parallel vectors: one index serves both.
    m_labels.push_back(std::move(label));
    m_saves.push_back(measures);
    for (int p = 0; p < PlayerRecord::kCount; ++p) {
        const std::optional<PlayerMeasures> &m = measures[static_cast<std::size_t>(p)];
        if (!m)
            continue;
        auto at = m_players.begin();
        // Finds the place that keeps the rows sorted by player index: with rows 0 and 2, player 1
        // goes between them. A player already present keeps the name and colour of the earlier
        // save.
        while (at != m_players.end() && at->index < p)
            ++at;
        if (at == m_players.end() || at->index != p)
            m_players.insert(at, Player{p, m->name, m->color});
    }
}

std::optional<long long> HistoryTable::value(std::size_t row, std::size_t save, Measure m) const
{
    // A row is not a player index, so it is translated through m_players first. A row or save out
    // of range throws std::out_of_range.
    const std::optional<PlayerMeasures> &p = m_saves.at(save)[static_cast<std::size_t>(m_players.at(row).index)];
    if (!p)
        return std::nullopt;
    return p->value(m);
}

std::string HistoryCsv(const HistoryTable &table)
{
    std::string out = "save,player";
    for (const Measure m : kMeasures) {
        out += ',';
        out += MeasureName(m);
    }
    out += "\r\n";
    for (std::size_t s = 0; s < table.saves().size(); ++s) {
        for (std::size_t row = 0; row < table.players().size(); ++row) {
            // Any measure would do as the test: value is empty only when the save lacks the
            // player, which also makes the dereference below valid.
            if (!table.value(row, s, Measure::Colonies))
                continue;
            // The label is UTF-8 and the player's name Latin-1, so each has its own conversion
            // before quoting.
            AppendCsvField(out, PrintableUtf8(table.saves()[s]));
            out += ',';
            AppendCsvField(out, CsvText(table.players()[row].name));
            for (const Measure m : kMeasures) {
                out += ',';
                out += std::to_string(*table.value(row, s, m));
            }
            out += "\r\n";
        }
    }
    return out;
}

} // namespace nuvask
