// Small games for the map tests: a document whose flags the test sets, helpers that put
// systems, ships and colonies into its image, and the pointer resting on the map.
#pragma once

#include "NuvaskDoc.h"
#include "SaveImage.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <string_view>

namespace nuvask::testing {

class TestDoc : public CNuvaskDoc
{
public:
    explicit TestDoc(std::uint8_t galaxySize = 0, bool loaded = true, bool mapReady = true)
    {
        m_image.setGalaxySize(galaxySize);
        setFlags(loaded, mapReady);
    }
    void setPath(const QString &path) { SetPathName(path); }
    void setFlags(bool loaded, bool mapReady)
    {
        m_bGameLoaded = loaded;
        m_bMapReady = mapReady;
    }
};

struct StarFields
{
    std::string_view name;
    int x;
    int y;
    std::uint8_t size = 2;  // Small
    std::uint8_t color = 4; // red
    std::uint8_t wormholeTo = StarRecord::kNoWormhole;
};

inline StarRecord PutStar(SaveImage &image, int index, const StarFields &s)
{
    StarRecord star = image.star(index);
    star.setName(s.name);
    star.setX(static_cast<std::uint16_t>(s.x));
    star.setY(static_cast<std::uint16_t>(s.y));
    star.setSize(s.size);
    star.setColor(s.color);
    star.setWormholeTo(s.wormholeTo);
    return star;
}

struct ShipFields
{
    std::string_view name;
    int x;
    int y;
    std::uint8_t owner = 0;
    std::uint8_t status = ShipStatus::kAtSystem;
    int location = 0;
    std::uint8_t turnsLeft = 0;
};

inline ShipRecord PutShip(SaveImage &image, int index, const ShipFields &s)
{
    ShipRecord ship = image.ship(index);
    ship.design().setName(s.name);
    ship.setX(static_cast<std::uint16_t>(s.x));
    ship.setY(static_cast<std::uint16_t>(s.y));
    ship.setOwner(s.owner);
    ship.setStatus(s.status);
    ship.setLocation(static_cast<std::uint16_t>(s.location));
    ship.setTurnsLeft(s.turnsLeft);
    ship.setSpeed(7);
    return ship;
}

// A zeroed image has every colony record "in use" by player 0: free them, as games do.
inline void FreeAllColonies(SaveImage &image)
{
    for (int c = 0; c < ColonyRecord::kCount; ++c)
        image.colony(c).setOwner(ColonyRecord::kFree);
}

// Colony record colony, owned by owner, on planet record planet of system.
inline void PutColony(SaveImage &image, int colony, int planet, int system, int owner)
{
    image.planet(planet).setSystem(static_cast<std::uint8_t>(system));
    image.planet(planet).setColony(static_cast<std::uint16_t>(colony));
    image.colony(colony).setOwner(static_cast<std::uint8_t>(owner));
    image.colony(colony).setPlanet(static_cast<std::uint16_t>(planet));
}

// A move with no button held. QTest::mouseMove moves the platform cursor instead, which sends
// nothing when the cursor is already at that place.
inline void Hover(QWidget *view, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

} // namespace nuvask::testing
