// A leader (hero): one record of the leader table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Bytes.h"
#include "RecordView.h"

namespace nuvask {

// The leader table and the record's fields, shared by the writable and the read-only view.
struct LeaderLayout
{
    // With records laid end to end, record n starts at kTableOffset + n * kSize: record 1 at
    // 0x19A9B + 59 = 0x19AD6.
    static constexpr std::size_t kTableOffset = 0x19A9B;
    static constexpr int kCount = 67;
    static constexpr std::size_t kSize = 59;

    // Offsets count from the start of the record. The fields are packed without alignment: the
    // name fills 0x00 to 0x0E, so the title starts at 0x0F and ends just before the type at 0x23.
    // The bytes at 0x2E to 0x30 and 0x37 to 0x38 have no accessor here.
    static constexpr std::size_t kName = 0x00;
    static constexpr std::size_t kNameWidth = 15;
    static constexpr std::size_t kTitle = 0x0F;
    static constexpr std::size_t kTitleWidth = 20;
    static constexpr std::size_t kType = 0x23;
    static constexpr std::size_t kExperience = 0x24;
    static constexpr std::size_t kCommonSkills = 0x26;
    static constexpr std::size_t kSpecialSkills = 0x2A;
    static constexpr std::size_t kPicture = 0x31;
    static constexpr std::size_t kSkillValue = 0x32;
    static constexpr std::size_t kLevel = 0x34;
    static constexpr std::size_t kLocation = 0x35;
    static constexpr std::size_t kStatus = 0x39;
    // The last byte of the record: 0x3A is 58, one less than kSize.
    static constexpr std::size_t kOwner = 0x3A;

    static constexpr std::int8_t kShipOfficer = 0;
    // The three ranges join without a gap: 0 to 9, 10 to 17 and 18 to 26, so 27 entries in all. A
    // change to one count shifts the ranges after it.
    static constexpr int kCommonSkillCount = 10; // LeaderSkillNames 0 to 9
    static constexpr int kShipSkillFirst = 10;   // 10 to 17 for a ship officer
    static constexpr int kShipSkillCount = 8;
    static constexpr int kColonySkillFirst = 18; // 18 to 26 for any other type
    static constexpr int kColonySkillCount = 9;
};

// A view over the bytes of one record, not a copy: getters decode on each call and setters write
// through at once. Copying the view gives a second view of the same bytes.
template <typename Byte>
class BasicLeaderRecord : public LeaderLayout
{
public:
    // The setters require this, so calling one on a view of const bytes fails to compile.
    static constexpr bool kWritable = WritableBytes<Byte>;

    explicit BasicLeaderRecord(Byte *bytes) : m_p(bytes) {}
    // Lets a writable view be passed where a read-only one is expected, without a cast.
    template <typename Other>
    requires ReadOnlyFormOf<Byte, Other> BasicLeaderRecord(BasicLeaderRecord<Other> other) : m_p(other.data()) {}
    // Const applies to the view, not to the bytes, which is why the setters can be const too.
    Byte *data() const { return m_p; }

    std::string name() const { return le::text(m_p + kName, kNameWidth); }
    void setName(std::string_view v) const requires kWritable { le::setText(m_p + kName, kNameWidth, v, kNameWidth); }
    std::string title() const { return le::text(m_p + kTitle, kTitleWidth); }
    void setTitle(std::string_view v) const requires kWritable
    {
        le::setText(m_p + kTitle, kTitleWidth, v, kTitleWidth);
    }

    std::int8_t type() const { return le::s8(m_p + kType); }
    // The cast keeps the bit pattern, so -1 is stored as 0xFF. Changing the type leaves
    // specialSkills untouched, though its bits then belong to the other type's range of skills.
    void setType(std::int8_t v) const requires kWritable { m_p[kType] = static_cast<std::uint8_t>(v); }
    std::int16_t experience() const { return le::s16(m_p + kExperience); }
    void setExperience(std::int16_t v) const requires kWritable
    {
        le::setU16(m_p + kExperience, static_cast<std::uint16_t>(v));
    }
    std::uint32_t commonSkills() const { return le::u32(m_p + kCommonSkills); }
    void setCommonSkills(std::uint32_t v) const requires kWritable { le::setU32(m_p + kCommonSkills, v); }
    std::uint32_t specialSkills() const { return le::u32(m_p + kSpecialSkills); }
    void setSpecialSkills(std::uint32_t v) const requires kWritable { le::setU32(m_p + kSpecialSkills, v); }
    std::int8_t picture() const { return le::s8(m_p + kPicture); }
    void setPicture(std::int8_t v) const requires kWritable { m_p[kPicture] = static_cast<std::uint8_t>(v); }
    std::int16_t skillValue() const { return le::s16(m_p + kSkillValue); }
    void setSkillValue(std::int16_t v) const requires kWritable
    {
        le::setU16(m_p + kSkillValue, static_cast<std::uint16_t>(v));
    }
    std::int8_t level() const { return le::s8(m_p + kLevel); }
    void setLevel(std::int8_t v) const requires kWritable { m_p[kLevel] = static_cast<std::uint8_t>(v); }
    // A 16-bit value at an odd offset, read through the le helper rather than through a cast
    // pointer.
    std::int16_t location() const { return le::s16(m_p + kLocation); }
    void setLocation(std::int16_t v) const requires kWritable
    {
        le::setU16(m_p + kLocation, static_cast<std::uint16_t>(v));
    }
    std::int8_t status() const { return le::s8(m_p + kStatus); }
    void setStatus(std::int8_t v) const requires kWritable { m_p[kStatus] = static_cast<std::uint8_t>(v); }
    // Signed, and returned unchecked: a caller must test the range before using it as a player
    // index, as MeasureSave does.
    std::int8_t owner() const { return le::s8(m_p + kOwner); }
    void setOwner(std::int8_t v) const requires kWritable { m_p[kOwner] = static_cast<std::uint8_t>(v); }

    // The skills that specialSkills holds for this leader's type: first entry and count.
    int specialSkillFirst() const { return type() == kShipOfficer ? kShipSkillFirst : kColonySkillFirst; }
    // Uses the same test as specialSkillFirst, so the pair describes one range: 10 and 8 for type
    // 0, 18 and 9 for any other value, negative ones included.
    int specialSkillCount() const { return type() == kShipOfficer ? kShipSkillCount : kColonySkillCount; }

private:
    // Not owned: the image's bytes must outlive the view.
    Byte *m_p;
};

using LeaderRecord = BasicLeaderRecord<std::uint8_t>;
using ConstLeaderRecord = BasicLeaderRecord<const std::uint8_t>;

} // namespace nuvask
