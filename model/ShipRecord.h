// The ships in use, their owner and status codes, and the ship operations the editors share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Bytes.h"
#include "RecordView.h"
#include "ShipDesign.h"

namespace nuvask {

// Owner codes of ships and designs.
namespace Owner {
constexpr int kLastPlayer = 7;
constexpr int kAntarans = 8;
constexpr int kGuardian = 9;
constexpr int kLast = 14; // Space Hydra
} // namespace Owner

// The owner names after the eight players, for codes 8 to 14.
extern const std::string_view kNonPlayerOwnerNames[7];

namespace ShipStatus {
constexpr std::uint8_t kAtSystem = 0;
constexpr std::uint8_t kTravellingNonPlayer = 1; // location is 500 + destination
constexpr std::uint8_t kTravellingPlayer = 2;    // location is 1000 + destination
constexpr std::uint8_t kDeleted = 5;
constexpr std::uint8_t kHidden = 6;
} // namespace ShipStatus

// The ship table and the record's fields, shared by the writable and the read-only view.
struct ShipLayout
{
    static constexpr std::size_t kTableOffset = 0x21F58;
    static constexpr std::size_t kCountOffset = 0x21F56;
    static constexpr std::size_t kCountWidth = 2;
    static constexpr int kCount = 500;
    static constexpr std::size_t kSize = 129;

    static constexpr std::size_t kOwner = 99;
    static constexpr std::size_t kStatus = 100;
    static constexpr std::size_t kLocation = 101;
    static constexpr std::size_t kX = 103;
    static constexpr std::size_t kY = 105;
    static constexpr std::size_t kSpeed = 108;
    static constexpr std::size_t kTurnsLeft = 109;
    static constexpr std::size_t kCrewLevel = 113;
    static constexpr std::size_t kExperience = 114;
    static constexpr std::size_t kHero = 116;

    static constexpr std::uint16_t kNone = 0xFFFF;
};

template <typename Byte>
class BasicShipRecord : public ShipLayout
{
public:
    static constexpr bool kWritable = WritableBytes<Byte>;

    explicit BasicShipRecord(Byte *bytes) : m_p(bytes) {}
    template <typename Other>
    requires ReadOnlyFormOf<Byte, Other> BasicShipRecord(BasicShipRecord<Other> other) : m_p(other.data()) {}
    Byte *data() const { return m_p; }
    bool operator==(const BasicShipRecord &other) const { return m_p == other.m_p; }

    BasicShipDesign<Byte> design() const { return BasicShipDesign<Byte>(m_p); }
    std::string name() const { return design().name(); }
    bool isNamed() const { return m_p[0] != 0; }
    // Deleted and hidden ships are left out of every list and of the map.
    bool isHidden() const { return status() == ShipStatus::kDeleted || status() == ShipStatus::kHidden; }

    std::uint8_t owner() const { return m_p[kOwner]; }
    void setOwner(std::uint8_t v) const requires kWritable { m_p[kOwner] = v; }
    std::uint8_t status() const { return m_p[kStatus]; }
    void setStatus(std::uint8_t v) const requires kWritable { m_p[kStatus] = v; }
    std::uint16_t location() const { return le::u16(m_p + kLocation); }
    void setLocation(std::uint16_t v) const requires kWritable { le::setU16(m_p + kLocation, v); }
    std::uint16_t x() const { return le::u16(m_p + kX); }
    void setX(std::uint16_t v) const requires kWritable { le::setU16(m_p + kX, v); }
    std::uint16_t y() const { return le::u16(m_p + kY); }
    void setY(std::uint16_t v) const requires kWritable { le::setU16(m_p + kY, v); }
    std::uint8_t speed() const { return m_p[kSpeed]; }
    void setSpeed(std::uint8_t v) const requires kWritable { m_p[kSpeed] = v; }
    std::uint8_t turnsLeft() const { return m_p[kTurnsLeft]; }
    void setTurnsLeft(std::uint8_t v) const requires kWritable { m_p[kTurnsLeft] = v; }
    std::uint8_t crewLevel() const { return m_p[kCrewLevel]; }
    void setCrewLevel(std::uint8_t v) const requires kWritable { m_p[kCrewLevel] = v; }
    std::uint16_t experience() const { return le::u16(m_p + kExperience); }
    void setExperience(std::uint16_t v) const requires kWritable { le::setU16(m_p + kExperience, v); }
    std::uint16_t hero() const { return le::u16(m_p + kHero); }
    void setHero(std::uint16_t v) const requires kWritable { le::setU16(m_p + kHero, v); }

private:
    Byte *m_p;
};

using ShipRecord = BasicShipRecord<std::uint8_t>;
using ConstShipRecord = BasicShipRecord<const std::uint8_t>;

// 1-based position in ArcShortNames / ArcNames: the highest set bit, with 15 counted as 360.
int ArcIndex(std::uint8_t arc);

// One-line text of a weapon pod, such as "02 Laser Cannon (F) 000 hv".
std::string FormatPodLine(ConstWeaponPod pod);

// The system index that a ship's location refers to, as the use values read it.
int DecodeLocation(std::uint8_t status, std::uint16_t location);

} // namespace nuvask
