// Small save images for the ship dialog tests, and helpers that act as the user would.
#pragma once

#include "DialogTestSupport.h"
#include "GameFile.h"
#include "GameTestSupport.h"
#include "SaveImage.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace nuvask::testing {

inline std::unique_ptr<SaveImage> NewImage()
{
    return std::make_unique<SaveImage>();
}

inline std::unique_ptr<SaveImage> CopyOf(const SaveImage &image)
{
    auto copy = NewImage();
    copy->copyFrom(image);
    return copy;
}

inline void NamePlayer(SaveImage &image, int p, std::string_view name, std::string_view race)
{
    image.player(p).setName(name);
    image.player(p).setRaceName(race);
}

inline void AddStar(SaveImage &image, int i, std::string_view name, int x, int y)
{
    const StarRecord star = image.star(i);
    star.setName(name);
    star.setX(static_cast<std::uint16_t>(x));
    star.setY(static_cast<std::uint16_t>(y));
}

// A named ship at rest at (x, y); every byte not set here keeps a pattern of its own, so that
// a write that copies or loses bytes it should not touch shows in the comparison.
inline ShipRecord AddShip(SaveImage &image, int slot, std::string_view name, int owner, int x = 100, int y = 100, int status = 0)
{
    const ShipRecord ship = image.ship(slot);
    for (std::size_t b = 0; b < ShipRecord::kSize; ++b)
        ship.data()[b] = static_cast<std::uint8_t>(slot * 7 + b * 3 + 1);
    const ShipDesign d = ship.design();
    d.setName(name);
    d.setHullSize(static_cast<std::uint8_t>(slot % 6));
    d.setShield(1);
    d.setDrive(2);
    d.setComputer(3);
    d.setArmor(4);
    d.setBuiltBy(static_cast<std::uint8_t>(owner));
    for (int n = 0; n < ShipDesign::kPodCount; ++n)
        d.pod(n).setWeapon(0);
    ship.setOwner(static_cast<std::uint8_t>(owner));
    ship.setStatus(static_cast<std::uint8_t>(status));
    ship.setLocation(0);
    ship.setX(static_cast<std::uint16_t>(x));
    ship.setY(static_cast<std::uint16_t>(y));
    ship.setCrewLevel(1);
    ship.setHero(ShipRecord::kNone);
    return ship;
}

// Players "Ann" (Human) and "Bob" (Psilon), systems Sol (100, 100), Vega (200, 50) and
// Rigel (300, 250), leaders "Lead 0".. with titles.
inline std::unique_ptr<SaveImage> SmallGame()
{
    auto image = NewImage();
    NamePlayer(*image, 0, "Ann", "Human");
    NamePlayer(*image, 1, "Bob", "Psilon");
    AddStar(*image, 0, "Sol", 100, 100);
    AddStar(*image, 1, "Vega", 200, 50);
    AddStar(*image, 2, "Rigel", 300, 250);
    for (int l = 0; l < LeaderRecord::kCount; ++l) {
        image->leader(l).setName("Lead " + std::to_string(l));
        image->leader(l).setTitle("Brave");
    }
    return image;
}

// The bytes that saving the image writes (the lane masks are recomputed on the way).
inline std::vector<std::uint8_t> SavedBytes(SaveImage &image)
{
    VectorSink sink;
    StoreGame(sink, image, SaveTail());
    return sink.bytes;
}

// Where two records first differ, or an empty text when they are equal.
template <std::size_t N>
QString FirstDifference(const std::array<std::uint8_t, N> &expected, const std::array<std::uint8_t, N> &actual)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (expected[i] != actual[i])
            return QStringLiteral("byte %1: expected %2, found %3").arg(i).arg(expected[i]).arg(actual[i]);
    }
    return QString();
}

// The user picks an entry: the combo changes and says so as on a click.
inline void choose(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

inline QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

inline QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

inline QList<int> selectedRows(const QListWidget *list)
{
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            rows << i;
    }
    return rows;
}

inline void click(QWidget *root, const QString &text)
{
    QAbstractButton *button = findButton(root, text);
    QVERIFY2(button, qPrintable(text));
    button->click();
}

// The controls of an Edit Ships dialog, found by their labels.
struct EditShipsControls
{
    explicit EditShipsControls(QWidget *d)
        : player(buddy<QComboBox>(d, QStringLiteral("Player")))
        , ship(buddy<QComboBox>(d, QStringLiteral("Ship")))
        , name(buddy<QLineEdit>(d, QStringLiteral("Name")))
        , size(buddy<QComboBox>(d, QStringLiteral("Size")))
        , shield(buddy<QComboBox>(d, QStringLiteral("Shield")))
        , drive(buddy<QComboBox>(d, QStringLiteral("Drive")))
        , armor(buddy<QComboBox>(d, QStringLiteral("Armor")))
        , computer(buddy<QComboBox>(d, QStringLiteral("Computer")))
        , specials(buddy<QListWidget>(d, QStringLiteral("Specials")))
        , price(buddy<QLineEdit>(d, QStringLiteral("Price")))
        , icon(buddy<QLineEdit>(d, QStringLiteral("Icon")))
        , pods(buddy<QListWidget>(d, QStringLiteral("Pods")))
        , builtBy(buddy<QComboBox>(d, QStringLiteral("Built By")))
        , beamDef(buddy<QLineEdit>(d, QStringLiteral("Beam Def.")))
        , definitions(findButton(d, QStringLiteral("Definitions")))
        , inUse(findButton(d, QStringLiteral("In Use")))
    {
    }
    bool complete() const
    {
        return player && ship && name && size && shield && drive && armor && computer && specials && price && icon
               && pods && builtBy && beamDef && definitions && inUse;
    }
    QComboBox *player;
    QComboBox *ship;
    QLineEdit *name;
    QComboBox *size;
    QComboBox *shield;
    QComboBox *drive;
    QComboBox *armor;
    QComboBox *computer;
    QListWidget *specials;
    QLineEdit *price;
    QLineEdit *icon;
    QListWidget *pods;
    QComboBox *builtBy;
    QLineEdit *beamDef;
    QAbstractButton *definitions;
    QAbstractButton *inUse;
};

} // namespace nuvask::testing
