// A game over several saves: what each player had in each save, by the measures the History
// window charts and `nuvask-tool history` prints, and the CSV both write.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PlayerRecord.h"

namespace nuvask {

class SaveImage;

enum class Measure { Colonies, Outposts, Population, Ships, Credits, Research, Technologies, Systems, Leaders };
inline constexpr std::size_t kMeasureCount = 9;
inline constexpr std::array<Measure, kMeasureCount> kMeasures = {
    Measure::Colonies, Measure::Outposts,     Measure::Population, Measure::Ships,   Measure::Credits,
    Measure::Research, Measure::Technologies, Measure::Systems,    Measure::Leaders,
};
// "Colonies", "Outposts", ...: the column names of the CSV and the headings of the tool.
std::string_view MeasureName(Measure measure);

// One player of one save.
struct PlayerMeasures
{
    std::string name; // the image's Latin-1 text
    std::uint8_t color = 0;
    std::array<long long, kMeasureCount> values{};

    long long value(Measure m) const { return values[static_cast<std::size_t>(m)]; }
};

// The players in use of one save (by the players' walk), by player index.
using SaveMeasures = std::array<std::optional<PlayerMeasures>, PlayerRecord::kCount>;

// Colonies and outposts count colony records in use, ships the ships in use (both by the walks of
// the field catalogue, as the comparison lists them); a system counts once for each player with a
// colony or outpost on one of its planets; leaders count those whose owner is the player,
// whatever their status.
SaveMeasures MeasureSave(const SaveImage &image);

// Whether two saves are of one game: the same systems in use, with the same names and places.
bool SameGalaxy(const SaveImage &a, const SaveImage &b);

// Natural order of file names: runs of digits compare by their value ("SAVE2" before "SAVE10"),
// the rest without regard to ASCII case; names equal so far fall back to plain byte order.
bool NaturalLess(std::string_view a, std::string_view b);

// The saves charted, in order, and the players found in any of them.
class HistoryTable
{
public:
    struct Player
    {
        int index;
        std::string name; // from the first save that has the player
        std::uint8_t color;
    };

    // label: the save's file name, UTF-8.
    void addSave(std::string label, const SaveMeasures &measures);

    const std::vector<std::string> &saves() const { return m_labels; }
    const std::vector<Player> &players() const { return m_players; }
    // The value of players()[row] in saves()[save]; nothing when that save lacks the player.
    std::optional<long long> value(std::size_t row, std::size_t save, Measure m) const;

private:
    std::vector<std::string> m_labels;
    std::vector<SaveMeasures> m_saves;
    std::vector<Player> m_players; // by player index
};

// The same numbers as CSV (RFC 4180, CRLF line ends, UTF-8): the header "save,player,Colonies,...",
// then one line per save and player it has, in the table's order; names of saves and players as
// UTF-8 with control characters (and a file name's bytes that are not UTF-8) as \xNN, in quotes
// only where they hold a comma or a quote.
std::string HistoryCsv(const HistoryTable &table);

} // namespace nuvask
