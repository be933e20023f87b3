// A body in an orbit (planet, asteroid belt or gas giant): one record of the planet table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Bytes.h"
#include "RecordView.h"

namespace nuvask {

// The planet table and the record's fields, shared by the writable and the read-only view.
struct PlanetLayout
{
    // The table takes 360 * 17 = 6120 bytes and so ends just before 0x17AD1.
    static constexpr std::size_t kTableOffset = 0x162E9;
    static constexpr int kCount = 360;
    static constexpr std::size_t kSize = 17;

    static constexpr std::size_t kColony = 0x00;
    static constexpr std::size_t kSystem = 0x02;
    static constexpr std::size_t kOrbit = 0x03;
    static constexpr std::size_t kKind = 0x04;
    // Offset of the size code; kSize above is the length of the whole record.
    static constexpr std::size_t kPlanetSize = 0x05;
    static constexpr std::size_t kGravity = 0x06;
    static constexpr std::size_t kEnvironment = 0x08;
    static constexpr std::size_t kDrawing = 0x09;
    static constexpr std::size_t kMineral = 0x0A;
    static constexpr std::size_t kBaseFood = 0x0B;
    static constexpr std::size_t kSpecialCopy = 0x0D;
    // Bytes 0x07, 0x0C, 0x0E and 0x10 have no name here. They still count for isFree, so zeroing
    // just the named fields may not free a record.
    static constexpr std::size_t kSpecial = 0x0F;

    // Zero is an ordinary colony number, so absence needs this value. A free record reads as
    // colony 0, not as kNoColony.
    static constexpr std::uint16_t kNoColony = 0xFFFF;
    static constexpr std::uint8_t kKindPlanet = 3; // only this kind carries a colony

    // A record whose 17 bytes are all zero is free.
    static bool isFree(const std::uint8_t *bytes);
};

// A view that owns nothing: it holds one pointer into the caller's bytes, which must outlive it,
// and copies share the same record. Setters are const because they change the record and not the
// view; kWritable removes them when Byte is const.
template <typename Byte>
class BasicPlanetRecord : public PlanetLayout
{
public:
    static constexpr bool kWritable = WritableBytes<Byte>;

    explicit BasicPlanetRecord(Byte *bytes) : m_p(bytes) {}
    // Left implicit so that a writable view can be passed where a read-only one is expected. The
    // constraint shuts out the way back.
    template <typename Other>
    requires ReadOnlyFormOf<Byte, Other> BasicPlanetRecord(BasicPlanetRecord<Other> other) : m_p(other.data()) {}

    Byte *data() const { return m_p; }
    using PlanetLayout::isFree;
    // The using-declaration keeps the static overload visible, which this member would otherwise
    // hide.
    bool isFree() const { return isFree(m_p); }

    std::uint16_t colony() const { return le::u16(m_p + kColony); }
    void setColony(std::uint16_t v) const requires kWritable { le::setU16(m_p + kColony, v); }
    std::uint8_t system() const { return m_p[kSystem]; }
    void setSystem(std::uint8_t v) const requires kWritable { m_p[kSystem] = v; }
    std::uint8_t orbit() const { return m_p[kOrbit]; }
    void setOrbit(std::uint8_t v) const requires kWritable { m_p[kOrbit] = v; }
    std::uint8_t kind() const { return m_p[kKind]; }
    void setKind(std::uint8_t v) const requires kWritable { m_p[kKind] = v; }
    // Returns the code for PlanetSizeNames, not the 17 bytes of the record.
    std::uint8_t size() const { return m_p[kPlanetSize]; }
    void setSize(std::uint8_t v) const requires kWritable { m_p[kPlanetSize] = v; }
    std::uint8_t gravity() const { return m_p[kGravity]; }
    void setGravity(std::uint8_t v) const requires kWritable { m_p[kGravity] = v; }
    std::uint8_t environment() const { return m_p[kEnvironment]; }
    void setEnvironment(std::uint8_t v) const requires kWritable { m_p[kEnvironment] = v; }
    std::uint8_t drawing() const { return m_p[kDrawing]; }
    void setDrawing(std::uint8_t v) const requires kWritable { m_p[kDrawing] = v; }
    std::uint8_t mineral() const { return m_p[kMineral]; }
    void setMineral(std::uint8_t v) const requires kWritable { m_p[kMineral] = v; }
    std::uint8_t baseFood() const { return m_p[kBaseFood]; }
    void setBaseFood(std::uint8_t v) const requires kWritable { m_p[kBaseFood] = v; }
    std::uint8_t specialCopy() const { return m_p[kSpecialCopy]; }
    void setSpecialCopy(std::uint8_t v) const requires kWritable { m_p[kSpecialCopy] = v; }
    std::uint8_t special() const { return m_p[kSpecial]; }
    // Writes offset 0x0F only. The byte behind specialCopy() keeps its old value until
    // setSpecialCopy() is called too.
    void setSpecial(std::uint8_t v) const requires kWritable { m_p[kSpecial] = v; }

private:
    Byte *m_p;
};

using PlanetRecord = BasicPlanetRecord<std::uint8_t>;
using ConstPlanetRecord = BasicPlanetRecord<const std::uint8_t>;

} // namespace nuvask
