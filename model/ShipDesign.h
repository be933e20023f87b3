// Ship designs and their weapon pods: 99 bytes that are a player's design, the first part of
// every ship, and the whole of a ship file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Bytes.h"
#include "Check.h"
#include "RecordView.h"

namespace nuvask {

// A weapon pod's fields, shared by the writable and the read-only view.
struct WeaponPodLayout
{
    static constexpr std::size_t kSize = 8;
    static constexpr std::size_t kWeapon = 0;
    // A byte of its own beside kQuantity: neither setter updates the other, so code that changes
    // one must write both if they are to agree.
    static constexpr std::size_t kQuantityCopy = 2;
    static constexpr std::size_t kQuantity = 3;
    static constexpr std::size_t kArc = 4;
    static constexpr std::size_t kMods = 5;
    static constexpr std::size_t kAmmo = 7;

    // Weapon 0 and numbers above this one are shown as "None" by FormatPodLine, which also keeps
    // them from indexing the weapon names.
    static constexpr int kLastWeapon = 45;
};

// A view of one pod in bytes owned elsewhere. It holds only a pointer, so copies of a view refer
// to the same pod, and the setters can be const: they change the bytes, not the view.
template <typename Byte>
class BasicWeaponPod : public WeaponPodLayout
{
public:
    static constexpr bool kWritable = WritableBytes<Byte>;

    explicit BasicWeaponPod(Byte *bytes) : m_p(bytes) {}
    // Left non-explicit so that a writable pod can be passed where a read-only one is expected, as
    // to FormatPodLine.
    template <typename Other>
    requires ReadOnlyFormOf<Byte, Other> BasicWeaponPod(BasicWeaponPod<Other> other) : m_p(other.data()) {}
    Byte *data() const { return m_p; }

    std::uint16_t weapon() const { return le::u16(m_p + kWeapon); }
    void setWeapon(std::uint16_t v) const requires kWritable { le::setU16(m_p + kWeapon, v); }
    std::uint8_t quantityCopy() const { return m_p[kQuantityCopy]; }
    void setQuantityCopy(std::uint8_t v) const requires kWritable { m_p[kQuantityCopy] = v; }
    std::uint8_t quantity() const { return m_p[kQuantity]; }
    void setQuantity(std::uint8_t v) const requires kWritable { m_p[kQuantity] = v; }
    std::uint8_t arc() const { return m_p[kArc]; }
    void setArc(std::uint8_t v) const requires kWritable { m_p[kArc] = v; }
    std::uint16_t mods() const { return le::u16(m_p + kMods); }
    void setMods(std::uint16_t v) const requires kWritable { le::setU16(m_p + kMods, v); }
    std::uint8_t ammo() const { return m_p[kAmmo]; }
    void setAmmo(std::uint8_t v) const requires kWritable { m_p[kAmmo] = v; }

private:
    Byte *m_p;
};

using WeaponPod = BasicWeaponPod<std::uint8_t>;
using ConstWeaponPod = BasicWeaponPod<const std::uint8_t>;

// 99 bytes: a player's design, the first part of every ship, and the whole of a ship file.
struct ShipDesignLayout
{
    static constexpr std::size_t kSize = 99;

    static constexpr std::size_t kName = 0;
    static constexpr std::size_t kNameWidth = 16; // a 16-character name has no terminating zero
    static constexpr std::size_t kHullSize = 16;
    // Byte 17, like bytes 20, 97 and 98, has no accessor here; such bytes survive only when a
    // record is copied whole.
    static constexpr std::size_t kShield = 18;
    static constexpr std::size_t kDrive = 19;
    static constexpr std::size_t kComputer = 21;
    static constexpr std::size_t kArmor = 22;
    // One bit per special: 40 bits fill bytes 23 to 27 and end right before the pods.
    static constexpr std::size_t kSpecials = 23;
    static constexpr int kSpecialCount = 40;
    // Eight pods of 8 bytes take bytes 28 to 91, so the icon follows directly at 92.
    static constexpr std::size_t kPods = 28;
    static constexpr int kPodCount = 8;
    static constexpr std::size_t kIcon = 92;
    static constexpr std::size_t kBuiltBy = 93;
    static constexpr std::size_t kPrice = 94;
    static constexpr std::size_t kBeamDefense = 96;
};

// A view of a design at the start of the given bytes, which may be a design alone or a whole ship
// record, since a ship begins with its design. The bytes must outlive the view, and every change
// goes straight into them.
template <typename Byte>
class BasicShipDesign : public ShipDesignLayout
{
public:
    static constexpr bool kWritable = WritableBytes<Byte>;

    explicit BasicShipDesign(Byte *bytes) : m_p(bytes) {}
    template <typename Other>
    requires ReadOnlyFormOf<Byte, Other> BasicShipDesign(BasicShipDesign<Other> other) : m_p(other.data()) {}
    Byte *data() const { return m_p; }

    // The width is passed because a full 16-character name has no zero to stop at; reading it as a
    // plain C string would run on into the hull size.
    std::string name() const { return le::text(m_p + kName, kNameWidth); }
    // The limit equals the field width, so no byte is held back for a terminating zero, unlike the
    // name of a star.
    void setName(std::string_view v) const requires kWritable { le::setText(m_p + kName, kNameWidth, v, kNameWidth); }
    // Looks at the first byte only: a name counts as missing when it starts with zero, whatever
    // the other 15 bytes hold.
    bool isNamed() const { return m_p[kName] != 0; }
    // Byte-for-byte comparison of the two names up to their terminating zero.
    bool sameName(BasicShipDesign<const std::uint8_t> other) const { return name() == other.name(); }

    std::uint8_t hullSize() const { return m_p[kHullSize]; }
    void setHullSize(std::uint8_t v) const requires kWritable { m_p[kHullSize] = v; }
    std::uint8_t shield() const { return m_p[kShield]; }
    void setShield(std::uint8_t v) const requires kWritable { m_p[kShield] = v; }
    std::uint8_t drive() const { return m_p[kDrive]; }
    void setDrive(std::uint8_t v) const requires kWritable { m_p[kDrive] = v; }
    std::uint8_t computer() const { return m_p[kComputer]; }
    void setComputer(std::uint8_t v) const requires kWritable { m_p[kComputer] = v; }
    std::uint8_t armor() const { return m_p[kArmor]; }
    void setArmor(std::uint8_t v) const requires kWritable { m_p[kArmor] = v; }

    // Special k is bit k % 8 of byte k / 8, lowest bit first: special 13 is bit 5 of byte 24.
    bool special(int k) const
    {
        // The index is checked before it is used: a k of 40 would address byte 28, the first byte
        // of the pods.
        CheckIndex("ship special", k, kSpecialCount);
        return (m_p[kSpecials + k / 8] >> (k % 8)) & 1;
    }
    void setSpecial(int k, bool on) const requires kWritable
    {
        CheckIndex("ship special", k, kSpecialCount);
        // Only this one bit changes, and the other seven specials in the byte stay. For special 13
        // the bit is 0x20, so switching it off masks the byte with 0xDF.
        const auto bit = static_cast<std::uint8_t>(1u << (k % 8));
        if (on)
            m_p[kSpecials + k / 8] |= bit;
        else
            m_p[kSpecials + k / 8] &= static_cast<std::uint8_t>(~bit);
    }

    // The pod is a view into this design's own bytes and is writable exactly when the design is.
    // Pod 7 starts at 28 + 7 * 8 = 84.
    BasicWeaponPod<Byte> pod(int n) const
    {
        CheckIndex("weapon pod", n, kPodCount);
        return BasicWeaponPod<Byte>(m_p + kPods + WeaponPodLayout::kSize * n);
    }

    std::uint8_t icon() const { return m_p[kIcon]; }
    void setIcon(std::uint8_t v) const requires kWritable { m_p[kIcon] = v; }
    std::uint8_t builtBy() const { return m_p[kBuiltBy]; }
    void setBuiltBy(std::uint8_t v) const requires kWritable { m_p[kBuiltBy] = v; }
    std::uint16_t price() const { return le::u16(m_p + kPrice); }
    void setPrice(std::uint16_t v) const requires kWritable { le::setU16(m_p + kPrice, v); }
    std::uint8_t beamDefense() const { return m_p[kBeamDefense]; }
    void setBeamDefense(std::uint8_t v) const requires kWritable { m_p[kBeamDefense] = v; }

private:
    Byte *m_p;
};

using ShipDesign = BasicShipDesign<std::uint8_t>;
using ConstShipDesign = BasicShipDesign<const std::uint8_t>;

} // namespace nuvask
