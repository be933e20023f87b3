// An empire: one record of the player table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Bytes.h"
#include "Check.h"
#include "RecordView.h"
#include "ShipRecord.h"

namespace nuvask {

// The order is part of the save layout: each enumerator is the offset of its byte from kBonuses,
// from Population at 0x89F to Spying at 0x8A7. A tenth one would land on the first race pick at
// 0x8A8.
enum class PlayerBonus {
    Population,
    Farming,
    Industry,
    Science,
    Money,
    ShipDefence,
    ShipAttack,
    GroundCombat,
    Spying,
};

// The player table and the record's fields, shared by the writable and the read-only view.
struct PlayerLayout
{
    // Eight records of 3753 bytes make 30024, so the table ends just before 0x21F57.
    static constexpr std::size_t kTableOffset = 0x1AA0F;
    static constexpr int kCount = 8;
    static constexpr std::size_t kSize = 3753;

    static constexpr std::size_t kName = 0x000;
    static constexpr std::size_t kTextWidth = 16; // name and race name; 16 characters need no zero
    // The text fills 0x14 to 0x23 and the picture byte follows at once, so reading a full name up
    // to a zero would run on into other fields.
    static constexpr std::size_t kRaceName = 0x014;
    static constexpr std::size_t kPicture = 0x024;
    static constexpr std::size_t kColor = 0x025;
    static constexpr std::size_t kPersonality = 0x026;
    static constexpr std::size_t kObjective = 0x027;
    static constexpr std::size_t kCredits = 0x031;
    // One byte per technology, 0x116 + 212 = 0x1EA, which is where the research points begin.
    static constexpr std::size_t kTechStates = 0x116;
    static constexpr int kTechCount = 212;
    static constexpr std::size_t kResearchPoints = 0x1EA;
    static constexpr std::size_t kResearchGroup = 0x320;
    static constexpr std::size_t kResearchTech = 0x321;
    static constexpr std::size_t kDesigns = 0x325;
    static constexpr int kDesignCount = 5;
    static constexpr std::size_t kGovernment = 0x89E;
    static constexpr std::size_t kBonuses = 0x89F; // nine signed bytes in PlayerBonus order
    static constexpr int kBonusCount = 9;
    static constexpr std::size_t kRacePicks = 0x8A8;
    static constexpr int kRacePickCount = 21;

    static constexpr std::uint8_t kHumanPlayer = 100; // every objective above 5 counts as human
    static constexpr std::uint8_t kLastComputerObjective = 5;
    static constexpr std::uint8_t kTechKnown = 3;
};

// Works like the planet view: a pointer into bytes owned elsewhere, with setters that exist only
// for writable bytes. Writes go straight into the record, and no setter adjusts any other field.
template <typename Byte>
class BasicPlayerRecord : public PlayerLayout
{
public:
    static constexpr bool kWritable = WritableBytes<Byte>;

    explicit BasicPlayerRecord(Byte *bytes) : m_p(bytes) {}
    template <typename Other>
    requires ReadOnlyFormOf<Byte, Other> BasicPlayerRecord(BasicPlayerRecord<Other> other) : m_p(other.data()) {}
    Byte *data() const { return m_p; }

    std::string name() const { return le::text(m_p + kName, kTextWidth); }
    void setName(std::string_view v) const requires kWritable { le::setText(m_p + kName, kTextWidth, v, kTextWidth); }
    // Looks at the first byte alone, as a name that starts with zero is empty whatever follows it.
    bool isNamed() const { return m_p[kName] != 0; }
    std::string raceName() const { return le::text(m_p + kRaceName, kTextWidth); }
    void setRaceName(std::string_view v) const requires kWritable
    {
        le::setText(m_p + kRaceName, kTextWidth, v, kTextWidth);
    }

    std::uint8_t picture() const { return m_p[kPicture]; }
    void setPicture(std::uint8_t v) const requires kWritable { m_p[kPicture] = v; }
    std::uint8_t color() const { return m_p[kColor]; }
    void setColor(std::uint8_t v) const requires kWritable { m_p[kColor] = v; }
    std::uint8_t personality() const { return m_p[kPersonality]; }
    void setPersonality(std::uint8_t v) const requires kWritable { m_p[kPersonality] = v; }
    std::uint8_t objective() const { return m_p[kObjective]; }
    // Changes this byte only. If the number of human players may have changed, UpdateMultiplayer
    // has to run afterwards to bring SaveImage::multiplayer into line.
    void setObjective(std::uint8_t v) const requires kWritable { m_p[kObjective] = v; }
    // Tests a range and not equality with kHumanPlayer: 5 is a computer player, while 6 and 100
    // are both human.
    bool isHuman() const { return objective() > kLastComputerObjective; }
    std::int32_t credits() const { return le::s32(m_p + kCredits); }
    void setCredits(std::int32_t v) const requires kWritable
    {
        // The cast keeps the bit pattern, so a debt survives: -1 is stored as 0xFFFFFFFF and read
        // back as -1.
        le::setU32(m_p + kCredits, static_cast<std::uint32_t>(v));
    }

    std::uint8_t techState(int tech) const
    {
        CheckIndex("technology", tech, kTechCount);
        return m_p[kTechStates + tech];
    }
    void setTechState(int tech, std::uint8_t state) const requires kWritable
    {
        // Without this check, index 212 would overwrite the low part of the research points.
        CheckIndex("technology", tech, kTechCount);
        m_p[kTechStates + tech] = state;
    }

    std::uint16_t researchPoints() const { return le::u16(m_p + kResearchPoints); }
    void setResearchPoints(std::uint16_t v) const requires kWritable { le::setU16(m_p + kResearchPoints, v); }
    std::uint8_t researchGroup() const { return m_p[kResearchGroup]; }
    void setResearchGroup(std::uint8_t v) const requires kWritable { m_p[kResearchGroup] = v; }
    std::uint8_t researchTech() const { return m_p[kResearchTech]; }
    void setResearchTech(std::uint8_t v) const requires kWritable { m_p[kResearchTech] = v; }

    // The design is a view into this player's own bytes, writable exactly when this view is, so
    // changes made through it land in the same record.
    BasicShipDesign<Byte> design(int d) const
    {
        CheckIndex("design", d, kDesignCount);
        // The qualified name matters: plain kSize would be the 3753 bytes of a player. The index
        // is checked first, since a negative d would wrap in the unsigned product.
        return BasicShipDesign<Byte>(m_p + kDesigns + ShipDesignLayout::kSize * d);
    }

    std::uint8_t government() const { return m_p[kGovernment]; }
    void setGovernment(std::uint8_t v) const requires kWritable { m_p[kGovernment] = v; }
    // Needs no index check as long as b is a declared enumerator; a value cast from an integer
    // must be in 0 to 8.
    std::int8_t bonus(PlayerBonus b) const { return le::s8(m_p + kBonuses + static_cast<int>(b)); }
    void setBonus(PlayerBonus b, std::int8_t v) const requires kWritable
    {
        // A bonus of -50 is stored as the byte 206, and bonus() reads it back as signed.
        m_p[kBonuses + static_cast<int>(b)] = static_cast<std::uint8_t>(v);
    }

    std::uint8_t racePick(int n) const
    {
        CheckIndex("race pick", n, kRacePickCount);
        return m_p[kRacePicks + n];
    }
    void setRacePick(int n, std::uint8_t v) const requires kWritable
    {
        // Valid picks are 0 to 20, at 0x8A8 to 0x8BC; the check keeps a write inside them.
        CheckIndex("race pick", n, kRacePickCount);
        m_p[kRacePicks + n] = v;
    }

private:
    Byte *m_p;
};

using PlayerRecord = BasicPlayerRecord<std::uint8_t>;
using ConstPlayerRecord = BasicPlayerRecord<const std::uint8_t>;

} // namespace nuvask
