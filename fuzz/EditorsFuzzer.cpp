// The opening step of every editor dialog over arbitrary file contents, with each handler
// that a list, a combo box or a radio button drives run once. Message boxes are answered.
#include "EditAntaransDlg.h"
#include "EditColonyDlg.h"
#include "EditPlanetDlg.h"
#include "EditPlayersDlg.h"
#include "EditPodsDlg.h"
#include "EditShipsDlg.h"
#include "EditSystemsDlg.h"
#include "FleetDlg.h"
#include "GameFile.h"
#include "LeaderAttributesDlg.h"
#include "LeaderEditorDlg.h"
#include "MessageBox.h"
#include "SaveImage.h"
#include "ShipUseValuesDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace nuvask;

namespace {

// Drives every list-like control of the dialog once: the first and the last entry of each
// combo box and list, then each radio button.
void driveLists(QWidget &dialog)
{
    for (QComboBox *combo : dialog.findChildren<QComboBox *>()) {
        for (int i : {0, combo->count() - 1}) {
            if (i < 0)
                continue;
            combo->setCurrentIndex(i);
            emit combo->activated(i);
        }
    }
    for (QListWidget *list : dialog.findChildren<QListWidget *>()) {
        if (list->count() == 0)
            continue;
        list->setCurrentRow(list->count() - 1);
        list->setCurrentRow(0);
    }
    for (QRadioButton *radio : dialog.findChildren<QRadioButton *>())
        radio->click();
}

template <typename Dialog, typename... Args>
void exercise(Args &&...args)
{
    Dialog dialog(std::forward<Args>(args)...);
    driveLists(dialog);
}

// A record index chosen by a byte that no part of the editor reads.
int pick(const SaveImage &image, std::size_t slot, int count)
{
    return image.data()[SaveImage::kSize - 1 - slot] % count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(*argc, *argv);
    SetMessageBoxHandler([](const MessageRequest &r) {
        return (r.style & MessageStyle::ButtonMask) == MessageStyle::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static auto *image = new SaveImage;
    image->clear();
    SaveTail tail;
    MemorySource source(data, size);
    if (LoadGame(source, *image, tail) != LoadResult::Ok)
        return 0;

    exercise<CEditSystemsDlg>(*image);
    exercise<CEditSystemsDlg>(*image, image->star(pick(*image, 0, StarRecord::kCount)));
    exercise<CEditShipsDlg>(*image);
    const ShipRecord ship = image->ship(pick(*image, 1, ShipRecord::kCount));
    exercise<CEditShipsDlg>(*image, ship);
    exercise<CFleetDlg>(*image, ship.x(), ship.y());
    exercise<CEditPlayersDlg>(*image);
    exercise<CLeaderEditorDlg>(*image);
    exercise<CEditAntaransDlg>(*image);

    CEditPlanetDlg::Copy planet;
    std::memcpy(planet.data(), image->planet(pick(*image, 2, PlanetRecord::kCount)).data(), planet.size());
    exercise<CEditPlanetDlg>(QStringLiteral("Edit Planet"), planet);
    CEditColonyDlg::Copy colony;
    std::memcpy(colony.data(), image->colony(pick(*image, 3, ColonyRecord::kCount)).data(), colony.size());
    exercise<CEditColonyDlg>(colony, *image, QStringLiteral("Colony"));
    ShipBytes shipCopy;
    std::memcpy(shipCopy.data(), ship.data(), shipCopy.size());
    exercise<CEditPodsDlg>(shipCopy);
    exercise<CShipUseValuesDlg>(shipCopy, *image);
    LeaderCopy leader;
    std::memcpy(leader.data(), image->leader(pick(*image, 4, LeaderRecord::kCount)).data(), leader.size());
    exercise<CLeaderAttributesDlg>(leader);
    return 0;
}
