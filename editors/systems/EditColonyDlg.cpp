/*
 * Edits a colony record held in the caller's byte array, with two separate ways of writing to it.
 * Loading turns the colonist entries into seven counts through TakeCensus and shows them. Modify
 * Popul. turns the counts back into entries, writes owner and population, and reloads the dialog
 * from the bytes. OK writes owner, outpost flag, marines, armors and buildings but not the counts,
 * so edited counts reach the record only through Modify Popul. The image is read only for the
 * players' names and pictures.
 */
#include "EditColonyDlg.h"

#include "GameText.h"
#include "CodeLists.h"
#include "MessageBox.h"
#include "NameTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <numeric>

namespace nuvask {

namespace {

// Tells how the colonists of one count box are encoded. The table below is indexed by CountBox, so
// its rows must keep the order of that enum. Where ofRace is true the race field is ignored and
// its 0 is only a filler.
struct ColonistGroup
{
    bool ofRace; // colonists of the chosen race; otherwise `race` below
    int race;
    int job;
};

// Modify Popul. writes the groups in this order, one entry per colonist.
constexpr std::array<ColonistGroup, CEditColonyDlg::kCountBoxes> kGroups = {{
    {true, 0, ColonistEntry::Farmer},
    {false, ColonistEntry::kAndroid, ColonistEntry::Farmer},
    {true, 0, ColonistEntry::Worker},
    {false, ColonistEntry::kAndroid, ColonistEntry::Worker},
    {true, 0, ColonistEntry::Scientist},
    {false, ColonistEntry::kAndroid, ColonistEntry::Scientist},
    {false, ColonistEntry::kNative, ColonistEntry::Farmer},
}};

} // namespace

CEditColonyDlg::CEditColonyDlg(Copy &copy, SaveImage &image, const QString &caption, QWidget *parent)
    : CDialogBase(parent)
    , m_copy(copy)
    , m_image(image)
    , m_caption(caption)
    , m_owner(new QComboBox)
    , m_race(new QComboBox)
    , m_outpostBox(new QCheckBox(tr("Outpost")))
    , m_marinesBox(new QLineEdit)
    , m_armorsBox(new QLineEdit)
    , m_totalBox(new QLineEdit)
    , m_buildings(MakeMultiList())
{
    setWindowTitle(tr("Edit Colony"));
    // The loop variable is a reference to the pointer, so the new boxes land in the member array
    // itself.
    for (QLineEdit *&box : m_countBoxes)
        box = new QLineEdit;
    m_totalBox->setReadOnly(true);
    // As many characters of a name as the orbit lines show.
    m_owner->setMinimumContentsLength(16);
    m_owner->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto *head = new QGridLayout;
    AddLabeled(head, 0, 0, tr("Owner"), m_owner);
    AddLabeled(head, 1, 0, tr("Race"), m_race);
    head->addWidget(m_outpostBox, 0, 2, 2, 1);
    AddLabeled(head, 0, 3, tr("Marines"), m_marinesBox);
    AddLabeled(head, 1, 3, tr("Armors"), m_armorsBox);
    head->setColumnStretch(1, 1);

    // The six count boxes share their row and column headings, so they carry names instead.
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Race")), 0, 1);
    grid->addWidget(new QLabel(tr("Androids")), 0, 2);
    const QString rows[] = {tr("Farmers"), tr("Workers"), tr("Scientists")};
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(new QLabel(rows[r]), r + 1, 0);
        // CountBox alternates race and androids for each job, so row r owns boxes 2r and 2r + 1:
        // Workers, r = 1, gets boxes 2 and 3. Natives, box 6, falls outside this pattern and is
        // placed on its own below.
        QLineEdit *race = m_countBoxes[static_cast<std::size_t>(2 * r)];
        QLineEdit *androids = m_countBoxes[static_cast<std::size_t>(2 * r + 1)];
        //: %1 is a row of the population grid: Farmers, Workers or Scientists
        race->setAccessibleName(tr("%1 Race").arg(rows[r]));
        //: %1 is a row of the population grid: Farmers, Workers or Scientists
        androids->setAccessibleName(tr("%1 Androids").arg(rows[r]));
        grid->addWidget(race, r + 1, 1);
        grid->addWidget(androids, r + 1, 2);
    }

    auto *people = new QGridLayout;
    AddLabeled(people, 0, 0, tr("Natives"), m_countBoxes[Natives]);
    AddLabeled(people, 1, 0, tr("Total Population"), m_totalBox);
    auto *modify = new QPushButton(tr("&Modify Popul."));
    // Qt makes push buttons in a dialog auto-default; without this, Enter in a count box could
    // start the population rewrite.
    modify->setAutoDefault(false);
    people->addWidget(modify, 0, 2, 2, 1);

    auto *warning = new QLabel(
        tr("Warning: Other stuff is calculated. This program does not do that, so you have to go to the colony and update it."));
    warning->setWordWrap(true);

    auto *left = new QVBoxLayout;
    left->addLayout(head);
    left->addLayout(grid);
    left->addLayout(people);
    left->addWidget(warning);
    left->addStretch();

    auto *ok = new QPushButton(tr("OK"));
    auto *cancel = new QPushButton(tr("Cancel"));
    makeOkButton(ok);
    makeCancelButton(cancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *right = new QVBoxLayout;
    right->addLayout(buttons);
    right->addWidget(MakeBuddyLabel(tr("Buildings"), m_buildings));
    right->addWidget(m_buildings, 1);

    auto *top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(right, 1);

    m_dx.integer(m_marinesBox, &m_marines);
    m_dx.integer(m_armorsBox, &m_armors);
    // A negative count would write fewer entries than the total says; 42 entries is all there is.
    for (int i = 0; i < kCountBoxes; ++i)
        m_dx.integer(m_countBoxes[static_cast<std::size_t>(i)], &m_counts[static_cast<std::size_t>(i)], 0, kMaxColonists);
    m_dx.check(m_outpostBox, &m_outpost);

    // textChanged also fires when code sets the text, so LoadColony triggers these handlers too
    // while it fills the boxes.
    for (QLineEdit *box : m_countBoxes)
        connect(box, &QLineEdit::textChanged, this, [this] { OnChangeCount(); });
    connect(modify, &QPushButton::clicked, this, [this] { OnModifyPopulation(); });

    resizeToDialogUnits(309, 210);
    // Loading comes last: it needs the finished widgets, and its exchange out needs the boxes
    // registered with m_dx above.
    LoadColony();
}

void CEditColonyDlg::LoadColony()
{
    setWindowTitle(tr("Edit Colony: %1").arg(m_caption));

    // The lists are emptied first because this method runs again after each Modify Popul. and
    // would otherwise add every player and building a second time.
    m_owner->clear();
    m_race->clear();
    const int players = m_image.playersInUse();
    for (int i = 0; i < players; ++i) {
        const PlayerRecord player = m_image.player(i);
        m_owner->addItem(FromGameText(player.name()));
        // Item i stands for player i and is only labelled with the race name of that player's
        // picture. The position, not the picture code, is what goes into the colonist entries.
        m_race->addItem(FromGameText(NameOf(RaceNames, player.picture())));
    }

    m_buildings->clear();
    for (std::string_view name : BuildingNames)
        m_buildings->addItem(FromGameText(name));

    const ColonyRecord colony(m_copy.data());
    SelectCode(m_owner, colony.owner());

    const ColonistCensus census = TakeCensus(colony);
    // The order must match CountBox, by which the boxes and the exchange index m_counts.
    m_counts = {census.farmers,    census.androidFarmers,    census.workers, census.androidWorkers,
                census.scientists, census.androidScientists, census.natives};
    // Kept as the fallback for Modify Popul. when the Race box has no selection.
    m_censusRace = census.race;
    SelectCode(m_race, census.race);

    m_marines = colony.marines();
    // In the loop that follows, only a stored 1 counts as built; another value shows unselected
    // and becomes 0 on OK. BuildingNames must supply at least kBuildingCount items, since item(i)
    // is null past the end of the list.
    m_armors = colony.armors();
    for (int i = 0; i < ColonyRecord::kBuildingCount; ++i)
        m_buildings->item(i)->setSelected(colony.building(i) == 1);
    m_outpost = colony.outpost() != 0 ? 1 : 0;

    UpdateData(false);
    // textChanged stays silent for a box whose text does not change, so the total is worked out
    // once more here in any case.
    OnChangeCount();
}

void CEditColonyDlg::OnChangeCount()
{
    // Runs at every keystroke, so it reads only the count boxes and shows no message: while
    // a box does not hold a valid count yet, the total stays as it was. Modify Popul. and OK
    // run the full exchange with its messages.
    int total = 0;
    for (QLineEdit *box : m_countBoxes) {
        const std::optional<int> v = ParseInteger(box->text());
        if (!v || *v < 0 || *v > kMaxColonists)
            return;
        total += *v;
    }
    // Each box alone may go up to kMaxColonists, so the sum can pass it: 30 farmers and 20 workers
    // show 50, which Modify Popul. then refuses.
    m_total = total;
    m_totalBox->setText(QString::number(m_total));
}

std::optional<std::uint8_t> CEditColonyDlg::chosenOwner()
{
    if (!RequireChoice(m_owner, tr("Owner"), ColonyRecord(m_copy.data()).owner(), this))
        return std::nullopt;
    // The list position is the owner code, because LoadColony adds the players in index order.
    return static_cast<std::uint8_t>(m_owner->currentIndex());
}

void CEditColonyDlg::OnModifyPopulation()
{
    // Counts that failed their check are not written: the entries must match the total.
    if (!UpdateData(true))
        return;
    const std::optional<std::uint8_t> owner = chosenOwner();
    if (!owner)
        return;
    // Summed again from the exchanged counts, since OnChangeCount leaves the total alone while a
    // box is invalid.
    m_total = std::accumulate(m_counts.begin(), m_counts.end(), 0);
    m_totalBox->setText(QString::number(m_total));

    // Must come before the writes below: a larger total would run the entry loop past the colonist
    // table.
    if (m_total > kMaxColonists) {
        ShowMessageBox(this, tr("Too many colonists"), tr("Error"), MessageStyle::Ok);
        return;
    }
    if (ShowMessageBox(this, tr("Updating population will erase mixed races and rebels.\nDo you want to continue?"),
                       tr("Warning"), MessageStyle::IconQuestion | MessageStyle::YesNo)
        != MessageAnswer::Yes)
        return;

    const ColonyRecord colony(m_copy.data());
    const int race = m_race->currentIndex() >= 0 ? m_race->currentIndex() : m_censusRace;
    colony.setOwner(*owner);
    colony.setPopulation(static_cast<std::uint8_t>(m_total));

    // The entry number runs on across the groups. With 2 race farmers and 1 race worker, entries 0
    // and 1 become farmers, entry 2 a worker, and entries 3 to 41 are cleared. Each new entry is
    // derived from the one already in its slot, with the owner cut to its low three bits.
    int entry = 0;
    for (int g = 0; g < kCountBoxes; ++g) {
        const ColonistGroup &group = kGroups[static_cast<std::size_t>(g)];
        for (int n = 0; n < m_counts[static_cast<std::size_t>(g)]; ++n, ++entry) {
            colony.setColonist(entry,
                               colony.colonist(entry).rewritten(group.ofRace ? race : group.race, *owner & 0x7, group.job));
        }
    }
    for (; entry < ColonyRecord::kColonistCount; ++entry)
        colony.setColonist(entry, ColonistEntry());

    // Reading the bytes back makes the boxes show what the census finds in the new entries.
    LoadColony();
}

void CEditColonyDlg::OnOK()
{
    // Both checks that can refuse run before the first write, so a refused OK leaves the copy as
    // it was.
    if (!UpdateData(true))
        return;
    const std::optional<std::uint8_t> owner = chosenOwner();
    if (!owner)
        return;

    const ColonyRecord colony(m_copy.data());
    colony.setOwner(*owner);
    // An outpost is stored with population 0. Without the flag the population stays as the record
    // or Modify Popul. set it.
    if (m_outpost) {
        colony.setOutpost(1);
        colony.setPopulation(0);
    } else {
        colony.setOutpost(0);
    }
    colony.setMarines(static_cast<std::uint16_t>(m_marines));
    colony.setArmors(static_cast<std::uint16_t>(m_armors));
    for (int i = 0; i < ColonyRecord::kBuildingCount; ++i)
        colony.setBuilding(i, m_buildings->item(i)->isSelected() ? 1 : 0);

    EndDialog(true);
}

} // namespace nuvask
