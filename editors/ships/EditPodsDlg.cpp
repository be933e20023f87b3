/*
 * Edits the weapon pods of one ship design, with a list of formatted pod lines beside the fields
 * of the current pod. Choosing a line loads that pod into the fields, Accept writes the fields
 * back and rebuilds the lines, and Clear Pods resets every pod. The m_filling flag is shared by
 * the list's signal handler and the methods that change the list from code, so that such changes
 * do not reload the fields.
 */
#include "EditPodsDlg.h"

#include "GameText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuvask {

namespace {

// Arc bytes of the Angle entries, in ArcNames order.
constexpr std::uint8_t kArcOfAngle[] = {1, 2, 4, 8, 15};
// Item 0 of Mods stands for "no mods" and excludes the others; items from 1 on stand for the bit
// of the same number.
constexpr int kNoMods = 0;

} // namespace

CEditPodsDlg::CEditPodsDlg(const ShipBytes &record, QWidget *parent)
    : CDialogBase(parent)
    , m_work(record)
    , m_pods(new QListWidget)
    , m_weapon(new QComboBox)
    , m_quantity(new QLineEdit)
    , m_angle(new QComboBox)
    , m_ammo(new QLineEdit)
    , m_mods(new QListWidget)
{
    setWindowTitle(tr("Edit Pods"));
    m_pods->setSelectionMode(QAbstractItemView::SingleSelection);
    m_mods->setSelectionMode(QAbstractItemView::MultiSelection);

    auto *accept = new QPushButton(tr("&Accept"));
    auto *clear = new QPushButton(tr("&Clear Pods"));
    auto *ok = new QPushButton(tr("OK"));
    auto *cancel = new QPushButton(tr("Cancel"));
    accept->setAutoDefault(false);
    clear->setAutoDefault(false);

    auto *left = new QVBoxLayout;
    left->addWidget(MakeBuddyLabel(tr("Pods"), m_pods));
    left->addWidget(m_pods);

    auto *fields = new QGridLayout;
    AddLabeled(fields, 0, 0, tr("Weapon"), m_weapon);
    AddLabeled(fields, 1, 0, tr("Quantity"), m_quantity);
    AddLabeled(fields, 2, 0, tr("Angle"), m_angle);
    AddLabeled(fields, 3, 0, tr("Ammo"), m_ammo);
    fields->addWidget(MakeBuddyLabel(tr("Mods"), m_mods), 4, 0, Qt::AlignTop);
    fields->addWidget(m_mods, 4, 1);

    // The widgets were created without a parent; this layout, installed on the dialog, brings them
    // under the dialog's ownership.
    auto *top = new QHBoxLayout(this);
    top->addLayout(left, 3);
    top->addLayout(fields, 3);
    top->addLayout(makeButtonColumn(ok, cancel, {accept, clear}));

    connect(accept, &QPushButton::clicked, this, [this] { OnAccept(); });
    connect(clear, &QPushButton::clicked, this, [this] { OnClearPods(); });
    // currentRowChanged is also sent when code changes the row, so the flag has to be tested.
    // Otherwise clearing and refilling the list would reload the fields in the middle of the work.
    connect(m_pods, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling)
            OnSelchangePod();
    });

    m_dx.integer(m_quantity, &m_nQuantity);
    m_dx.integer(m_ammo, &m_nAmmo);

    UpdateData(false);
    // These lists must be filled before OnSelchangePod runs, as it selects entries by index and
    // uses item 0 of Mods without a null check.
    FillNames(m_mods, WeaponModNames);
    FillNames(m_weapon, WeaponNames);
    FillNames(m_angle, ArcNames);
    FillPodList();
    FitListWidth(m_pods, QStringLiteral("08 Anti-Matter Torp (360) 000 hv, pd, ap"));
    FitListWidth(m_mods);
    selectPod(0);
    // Called directly because selectPod mutes the signal that would otherwise load the pod.
    OnSelchangePod();
}

void CEditPodsDlg::FillPodList()
{
    m_filling = true;
    // Clearing also drops the current row, so callers follow up with selectPod.
    m_pods->clear();
    for (int n = 0; n < ShipDesign::kPodCount; ++n)
        m_pods->addItem(FromGameText(FormatPodLine(design().pod(n))));
    m_filling = false;
}

void CEditPodsDlg::selectPod(int n)
{
    m_filling = true;
    m_pods->setCurrentRow(n);
    m_filling = false;
}

void CEditPodsDlg::OnSelchangePod()
{
    UpdateData(true);
    const int n = m_pods->currentRow();
    if (n < 0 || n >= ShipDesign::kPodCount)
        return;
    const WeaponPod pod = design().pod(n);
    SelectCode(m_weapon, pod.weapon());
    m_nQuantity = pod.quantity();
    m_nAmmo = pod.ammo();
    // An arc without a name (0, or 32 and above) leaves Angle without a selection.
    SelectCode(m_angle, ArcIndex(pod.arc()) - 1);

    // Mods 6 has bits 1 and 2 set and selects items 1 and 2. Item 0 is set after the loop, so it
    // is selected just when no bit is set.
    const std::uint16_t mods = pod.mods();
    for (int i = 0; i < m_mods->count(); ++i)
        m_mods->item(i)->setSelected((mods >> i) & 1);
    m_mods->item(kNoMods)->setSelected(mods == 0);
    UpdateData(false);
}

void CEditPodsDlg::OnAccept()
{
    UpdateData(true);
    const int n = m_pods->currentRow();
    if (n < 0 || n >= ShipDesign::kPodCount)
        return;
    const WeaponPod pod = design().pod(n);
    // A weapon code without an entry stays as stored rather than becoming 0xFFFF.
    if (m_weapon->currentIndex() >= 0)
        pod.setWeapon(static_cast<std::uint16_t>(m_weapon->currentIndex()));
    // Both quantity fields of a pod get the same number, as they do in OnClearPods.
    pod.setQuantity(static_cast<std::uint8_t>(m_nQuantity));
    pod.setQuantityCopy(static_cast<std::uint8_t>(m_nQuantity));
    pod.setAmmo(static_cast<std::uint8_t>(m_nAmmo));
    const int angle = m_angle->currentIndex();
    // Item 3 stores arc 8; with no selection the first entry's arc, 1, is stored.
    pod.setArc(angle >= 0 ? kArcOfAngle[angle] : kArcOfAngle[0]);

    std::uint16_t mods = 0;
    // "No mods" wins over anything selected with it: the other items are deselected and 0 is
    // stored. Otherwise items 1 and 3 give 2 + 8 = 10.
    if (m_mods->item(kNoMods)->isSelected()) {
        for (int i = 1; i < m_mods->count(); ++i)
            m_mods->item(i)->setSelected(false);
    } else {
        for (int i = 1; i < m_mods->count(); ++i) {
            if (m_mods->item(i)->isSelected())
                mods = static_cast<std::uint16_t>(mods | (1u << i));
        }
    }
    pod.setMods(mods);

    FillPodList();
    // Returns to the pod being edited, since the rebuild lost the row. The fields are not loaded
    // again.
    selectPod(n);
    UpdateData(false);
}

void CEditPodsDlg::OnClearPods()
{
    UpdateData(true);
    for (int n = 0; n < ShipDesign::kPodCount; ++n) {
        const WeaponPod pod = design().pod(n);
        pod.setWeapon(0);
        pod.setQuantityCopy(0);
        pod.setQuantity(0);
        // A cleared pod gets arc 1 and not 0, because an arc of 0 has no name and would leave
        // Angle without a selection.
        pod.setArc(kArcOfAngle[0]);
        pod.setMods(0);
        pod.setAmmo(0);
    }
    FillPodList();
    selectPod(0);
    OnSelchangePod();
    UpdateData(false);
}

} // namespace nuvask
