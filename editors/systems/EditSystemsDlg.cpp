/*
 * Edits the stars of a save image and, through their orbits, the planets and colonies. The system
 * box picks a star, LoadSystem copies its record into the controls, and Modify System writes them
 * back. The planet and colony buttons act on the selected orbit line: they run a sub-dialog on a
 * byte copy, store the copy if it ends with OK, and reload the star at the same line. Changes go
 * into the image as each action finishes, not at Close. m_systems translates box positions into
 * star indexes, so the system box, the wormhole box and m_systems must grow together.
 */
#include "EditSystemsDlg.h"

#include "EditColonyDlg.h"
#include "EditPlanetDlg.h"
#include "GameText.h"
#include "CodeLists.h"
#include "MessageBox.h"
#include "NameTables.h"
#include "SystemEdits.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace nuvask {

namespace {

// The leading space lets orbitLine append a numeral straight to the star's name.
const char *const kNumerals[StarRecord::kOrbitCount] = {" I", " II", " III", " IV", " V"};

void showError(QWidget *parent, const QString &text)
{
    // The title goes through the dialog's own tr, which keeps it in the dialog's translation
    // context although this is a free function.
    ShowMessageBox(parent, text, CEditSystemsDlg::tr("Error"), MessageStyle::IconError);
}

void refuseBadColony(QWidget *parent, int index)
{
    showError(parent, CEditSystemsDlg::tr("This planet names colony record %1, which is outside the colony table; "
                                          "the planet is left as it is.")
                          .arg(index));
}

} // namespace

// Numbers a body by the filled orbits before it, not by its orbit number. With orbits 0 and 2
// empty and 1, 3 and 4 filled, orbit 4 has two bodies before it and gets " III". Asteroids and gas
// giants count as well. k must be below kOrbitCount, which keeps the count inside the numeral
// table.
QString OrbitNumeral(const StarRecord &star, int k)
{
    int before = 0;
    for (int i = 0; i < k; ++i) {
        if (star.orbit(i) != StarRecord::kEmptyOrbit)
            ++before;
    }
    return QString::fromLatin1(kNumerals[before]);
}

CEditSystemsDlg::CEditSystemsDlg(SaveImage &image, QWidget *parent) : CDialogBase(parent), m_image(image)
{
    buildControls();
    // The framework's own initialisation shows the members first, so the boxes hold numbers
    // before the first exchange in.
    UpdateData(false);
    FillLists();
}

// Opens the dialog on a given star: its index is kept in m_first, from which FillLists picks the
// item to select.
CEditSystemsDlg::CEditSystemsDlg(SaveImage &image, const StarRecord &first, QWidget *parent)
    : CDialogBase(parent)
    , m_image(image)
    , m_first(image.indexOf(first))
{
    buildControls();
    // The framework's own initialisation shows the members first, so the boxes hold numbers
    // before the first exchange in.
    UpdateData(false);
    FillLists();
}

// Creates the controls, registers the exchange and connects the signals. Lists that depend on the
// image are left to FillLists, so this has to run first.
void CEditSystemsDlg::buildControls()
{
    setWindowTitle(tr("Edit Systems"));

    m_system = new QComboBox;
    m_wormhole = new QComboBox;
    m_nameBox = new QLineEdit;
    m_nameBox->setMaxLength(static_cast<int>(StarRecord::kNameMaxChars));
    m_color = new QComboBox;
    FillNames(m_color, StarColorNames);
    // A sorted list: its three items are already in alphabetical order, so position = code.
    m_size = new QComboBox;
    FillNames(m_size, StarSizeNames);
    m_posX = new QLineEdit;
    m_posY = new QLineEdit;
    m_special = new QComboBox;
    m_orbits = new QListWidget;
    m_orbits->setSelectionMode(QAbstractItemView::SingleSelection);
    m_visited = MakeMultiList();

    auto *close = new QPushButton(tr("&Close"));
    auto *modify = new QPushButton(tr("&Modify System"));
    auto *newSystem = new QPushButton(tr("&New System"));
    auto *editPlanet = new QPushButton(tr("&Edit Planet"));
    auto *deletePlanet = new QPushButton(tr("Delete &Planet"));
    auto *editColony = new QPushButton(tr("Edit &Colony"));
    auto *deleteColony = new QPushButton(tr("&Delete Colony"));
    makeOkButton(close);
    // Qt would otherwise treat these as auto-default buttons, and Enter in a text box could run
    // one of them.
    for (QPushButton *b : {modify, newSystem, editPlanet, deletePlanet, editColony, deleteColony})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout;
    AddLabeled(grid, 0, 0, tr("System"), m_system);
    AddLabeled(grid, 0, 2, tr("Worm Hole to"), m_wormhole, 1, 3);
    grid->addWidget(close, 0, 6);
    AddLabeled(grid, 1, 0, tr("Name"), m_nameBox);
    AddLabeled(grid, 1, 2, tr("Size"), m_size, 1, 3);
    grid->addWidget(modify, 1, 6);
    AddLabeled(grid, 2, 0, tr("Color"), m_color);
    AddLabeled(grid, 2, 2, tr("PosX"), m_posX);
    AddLabeled(grid, 2, 4, tr("PosY"), m_posY);
    grid->addWidget(newSystem, 2, 6);
    AddLabeled(grid, 3, 0, tr("Special"), m_special);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    auto *orbitButtons = new QHBoxLayout;
    for (QPushButton *b : {editPlanet, deletePlanet, editColony, deleteColony})
        orbitButtons->addWidget(b);
    auto *orbits = new QVBoxLayout;
    orbits->addWidget(MakeBuddyLabel(tr("Orbits"), m_orbits));
    orbits->addWidget(m_orbits, 1);
    orbits->addLayout(orbitButtons);
    auto *visited = new QVBoxLayout;
    visited->addWidget(MakeBuddyLabel(tr("Visited By"), m_visited));
    visited->addWidget(m_visited, 1);
    auto *lower = new QHBoxLayout;
    lower->addLayout(orbits, 3);
    lower->addLayout(visited, 1);

    auto *top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(lower, 1);

    m_dx.integer(m_posX, &m_x);
    m_dx.integer(m_posY, &m_y);
    m_dx.text(m_nameBox, &m_name, static_cast<int>(StarRecord::kNameMaxChars));

    // activated, not currentIndexChanged: the system is loaded on the user's choice, not
    // each time code selects an item.
    connect(m_system, &QComboBox::activated, this, [this] { OnSelchangeSystem(); });
    connect(modify, &QPushButton::clicked, this, [this] { OnModifySystem(); });
    connect(newSystem, &QPushButton::clicked, this, [this] { OnNewSystem(); });
    connect(editPlanet, &QPushButton::clicked, this, [this] { OnEditPlanet(); });
    connect(deletePlanet, &QPushButton::clicked, this, [this] { OnDeletePlanet(); });
    connect(editColony, &QPushButton::clicked, this, [this] { OnEditColony(); });
    connect(deleteColony, &QPushButton::clicked, this, [this] { OnDeleteColony(); });

    resizeToDialogUnits(305, 197);
}

void CEditSystemsDlg::FillLists()
{
    // None takes item 0, so the system at position i of the system box stands at i + 1 here.
    // LoadSystem, OnModifySystem and itemOf's callers must allow for this offset.
    m_wormhole->addItem(tr("None"));
    int firstItem = 0;
    const int systems = m_image.systemsInUse();
    for (int i = 0; i < systems; ++i) {
        const QString name = FromGameText(m_image.star(i).name());
        m_system->addItem(name);
        m_wormhole->addItem(name);
        m_systems.push_back(i);
        if (m_first && *m_first == i)
            firstItem = i;
    }

    FillNames(m_special, SpecialNames);

    // Kept as a member because orbitLine uses it to tell whether a colony's owner is a listed
    // player.
    m_players = m_image.playersInUse();
    for (int i = 0; i < m_players; ++i)
        m_visited->addItem(FromGameText(m_image.player(i).name()));

    if (!m_systems.empty())
        m_system->setCurrentIndex(firstItem);
    LoadSystem(true);
}

// Gives the star index behind the selected item, or nothing when the box is empty and its index is
// -1.
std::optional<int> CEditSystemsDlg::selectedSystem() const
{
    const int item = m_system->currentIndex();
    if (item < 0 || item >= static_cast<int>(m_systems.size()))
        return std::nullopt;
    return m_systems[static_cast<std::size_t>(item)];
}

// The row equals the orbit number because LoadSystem adds one line for each orbit, empty ones
// included. It is -1 when the list is empty.
int CEditSystemsDlg::selectedOrbit() const
{
    return m_orbits->currentRow();
}

bool CEditSystemsDlg::isListedSystem(int index) const
{
    return itemOf(index) >= 0;
}

// The reverse of selectedSystem: finds the box position of a star index, or -1 when that star is
// not listed. A stored wormhole partner may be such an index.
int CEditSystemsDlg::itemOf(int index) const
{
    const auto it = std::find(m_systems.begin(), m_systems.end(), index);
    return it == m_systems.end() ? -1 : static_cast<int>(it - m_systems.begin());
}

void CEditSystemsDlg::OnSelchangeSystem()
{
    LoadSystem(true);
}

// Replaces the controls' contents with the selected star's record. Callers that have already
// exchanged pass false. The exchange in fills only position and name, and both are overwritten
// from the record below, so values typed without Modify System do not pass to the next star.
// Without a selection only the orbit list is cleared.
void CEditSystemsDlg::LoadSystem(bool exchangeFirst)
{
    if (exchangeFirst)
        UpdateData(true);
    const std::optional<int> s = selectedSystem();
    if (!s) {
        m_orbits->clear();
        return;
    }
    const StarRecord star = m_image.star(*s);

    m_x = star.x();
    m_y = star.y();
    SelectCode(m_size, star.size());
    SelectCode(m_color, star.color());
    SelectCode(m_special, star.special());
    // A partner that is not listed shows as no selection.
    if (star.wormholeTo() == StarRecord::kNoWormhole) {
        m_wormhole->setCurrentIndex(0);
    } else {
        const int item = itemOf(star.wormholeTo());
        // Adds 1 for the None item: a partner at position 4 is shown by item 5.
        m_wormhole->setCurrentIndex(item >= 0 ? item + 1 : -1);
    }
    m_name = FromGameText(star.name());

    // Bit i of the mask belongs to player i, so a mask of 5 selects players 0 and 2.
    for (int i = 0; i < m_visited->count(); ++i)
        m_visited->item(i)->setSelected((star.visitedBy() >> i) & 1);

    m_orbits->clear();
    for (int k = 0; k < StarRecord::kOrbitCount; ++k)
        m_orbits->addItem(orbitLine(star, k));
    // Gives the orbit buttons a line to work on; reloadAt moves the selection afterwards.
    m_orbits->setCurrentRow(0);

    UpdateData(false);
}

// Builds one line of the orbit list and stops early when there is no planet to describe. If orbit
// 0 is empty and orbits 1 and 2 are filled, the line for orbit 2 starts with "2 - " and goes on
// with the star's name and " II", since only one body comes before it.
QString CEditSystemsDlg::orbitLine(const StarRecord &star, int k)
{
    QString line = QString::asprintf("%d - ", k);
    const std::uint16_t p = star.orbit(k);
    if (p == StarRecord::kEmptyOrbit)
        return line + tr("None");
    // The index comes from the save, so it is checked before the planet table is read with it.
    if (!SaveImage::isPlanet(p))
        return line + tr("Bad planet index %1").arg(p);

    const PlanetRecord planet = m_image.planet(p);
    if (planet.kind() != PlanetRecord::kKindPlanet)
        return line + FromGameText(NameOf(OrbitObjectNames, planet.kind()));

    line += FromGameText(star.name()) + OrbitNumeral(star, k) + QStringLiteral(" - ")
            + FromGameText(NameOf(EnvironmentNames, planet.environment())) + QStringLiteral(", ")
            + FromGameText(NameOf(MineralNames, planet.mineral()));
    // A link outside the colony table is not followed; the line then simply ends without an owner.
    const std::uint16_t c = planet.colony();
    if (c != PlanetRecord::kNoColony && SaveImage::isColony(c)) {
        // A colony whose owner is no listed player shows no owner name.
        const std::uint8_t owner = m_image.colony(c).owner();
        if (owner < m_players)
            line += QStringLiteral(", ") + FromGameText(m_image.player(owner).name().substr(0, 16));
    }
    return line;
}

// LoadSystem puts the selection on row 0, so the line the user was working on is selected again
// here. The button handlers have already exchanged in, hence the false.
void CEditSystemsDlg::reloadAt(int line)
{
    LoadSystem(false);
    if (line >= 0 && line < m_orbits->count())
        m_orbits->setCurrentRow(line);
    UpdateData(false);
}

// Clears only the far end of a wormhole. The star's own field is left to the caller, which sets or
// clears it afterwards. A partner that is not listed is not touched.
void CEditSystemsDlg::unlinkPartnerOf(const StarRecord &star)
{
    const std::uint8_t partner = star.wormholeTo();
    if (partner != StarRecord::kNoWormhole && isListedSystem(partner))
        m_image.star(partner).setWormholeTo(StarRecord::kNoWormhole);
}

void CEditSystemsDlg::OnModifySystem()
{
    UpdateData(true);
    const std::optional<int> s = selectedSystem();
    if (!s)
        return;
    const StarRecord star = m_image.star(*s);

    star.setX(static_cast<std::uint16_t>(m_x));
    star.setY(static_cast<std::uint16_t>(m_y));
    // For these three lists the code already in the record is passed as the fallback for a list
    // without a selection.
    star.setSize(SelectedOr(m_size, star.size()));
    star.setColor(SelectedOr(m_color, star.color()));
    star.setSpecial(SelectedOr(m_special, star.special()));
    star.setName(ToGameText(m_name));

    const int w = m_wormhole->currentIndex();
    if (w > 0 && w <= static_cast<int>(m_systems.size())) {
        const int t = m_systems[static_cast<std::size_t>(w - 1)];
        const StarRecord target = m_image.star(t);
        // Both old pairs are broken before the new one is set, because unlinking reads the old
        // partner fields; done afterwards it would clear the new link. If 2 is linked with 5 and 7
        // with 9, choosing 7 for star 2 clears 9 and 5 and then links 2 and 7. Choosing the
        // present partner again ends with the same pair.
        unlinkPartnerOf(target);
        unlinkPartnerOf(star);
        target.setWormholeTo(static_cast<std::uint8_t>(*s));
        star.setWormholeTo(static_cast<std::uint8_t>(t));
    } else if (w == 0 && star.wormholeTo() != StarRecord::kNoWormhole) {
        // The partner is found through the star's own field, so that field is cleared only after
        // this call.
        unlinkPartnerOf(star);
        star.setWormholeTo(StarRecord::kNoWormhole);
    }
    // With no selection the list could not show the stored partner, which stays.

    std::uint8_t visited = 0;
    // The mask starts at zero and gains a bit for each selected player: players 0 and 2 give 1 + 4
    // = 5.
    for (int i = 0; i < m_visited->count() && i < PlayerRecord::kCount; ++i) {
        if (m_visited->item(i)->isSelected())
            visited |= static_cast<std::uint8_t>(1u << i);
    }
    star.setVisitedBy(visited);

    // Read back from the record and not taken from m_name, so both boxes show the name as it was
    // stored.
    const QString name = FromGameText(star.name());
    m_system->setItemText(m_system->currentIndex(), name);
    m_wormhole->setItemText(m_system->currentIndex() + 1, name);
    LoadSystem(false);
}

void CEditSystemsDlg::OnNewSystem()
{
    // The star is appended to the image first; on failure the boxes and m_systems stay as they
    // were and still agree.
    const Expected<int> n = AppendSystem(m_image);
    if (!n) {
        showError(this, FromGameText(n.error()));
        return;
    }
    const QString name = FromGameText(m_image.star(*n).name());
    m_system->addItem(name);
    m_wormhole->addItem(name);
    // Completes the new item: the last position in the system box now leads to the new star's
    // index, which the selection and load below depend on.
    m_systems.push_back(*n);
    m_system->setCurrentIndex(m_system->count() - 1);
    LoadSystem(true);
}

// Returns false when no dialog was opened, because the draft failed or the user declined to create
// a body. It returns true once the dialog has run, even after Cancel or a failed store, and the
// callers then reload.
bool CEditSystemsDlg::runEditPlanet(int s, int k)
{
    // A new body is drafted before the question: nothing is written until OK.
    Expected<PlanetDraft> draft = BeginPlanetEdit(m_image, s, k);
    if (!draft) {
        showError(this, FromGameText(draft.error()));
        return false;
    }
    if (draft->isNew
        && ShowMessageBox(this, tr("There's no planet on that position\nCreate it?"), tr("Message"), MessageStyle::YesNo)
               != MessageAnswer::Yes)
        return false;

    const StarRecord star = m_image.star(s);
    // The numeral is right even for a body not stored yet, since OrbitNumeral looks only at the
    // orbits before k.
    const QString caption = tr("Edit Planet: %1 %2").arg(FromGameText(star.name()), OrbitNumeral(star, k));
    CEditPlanetDlg dlg(caption, draft->bytes, this);
    if (dlg.exec() == QDialog::Accepted) {
        // The draft's bytes reach the image only here, so Cancel leaves the orbit as it was.
        const Result stored = StorePlanet(m_image, s, k, *draft);
        if (!stored)
            showError(this, FromGameText(stored.error()));
    }
    return true;
}

void CEditSystemsDlg::OnEditPlanet()
{
    UpdateData(true);
    const std::optional<int> s = selectedSystem();
    const int k = selectedOrbit();
    if (!s || k < 0)
        return;
    if (!runEditPlanet(*s, k))
        return;
    reloadAt(k);
}

// Finds the planet for a colony action and first offers to create a body if the orbit is empty.
// Without a usable planet, target.planet stays empty and the user has been told why. planetStepRan
// then still tells the caller to reload, because the planet dialog may have changed the orbit.
CEditSystemsDlg::ColonyTarget CEditSystemsDlg::planetForColony(int s, int k, const QString &refusal, const QString &caption)
{
    ColonyTarget target;
    const StarRecord star = m_image.star(s);
    if (star.orbit(k) == StarRecord::kEmptyOrbit)
        target.planetStepRan = runEditPlanet(s, k);

    // Read only after the planet step, which may have just filled this orbit.
    const std::uint16_t orbit = star.orbit(k);
    // The orbit's index has to pass this check before the planet table is read with it below.
    if (const Result checked = CheckOrbit(m_image, s, k); !checked) {
        showError(this, FromGameText(checked.error()));
        return target;
    }
    // An orbit still empty after the planet step ends here, as do asteroids and gas giants, with
    // the text supplied by the caller.
    if (orbit == StarRecord::kEmptyOrbit || m_image.planet(orbit).kind() != PlanetRecord::kKindPlanet) {
        ShowMessageBox(this, refusal, caption, MessageStyle::Ok);
        return target;
    }
    target.planet = m_image.planet(orbit);
    return target;
}

void CEditSystemsDlg::OnDeletePlanet()
{
    // Writes nothing. The change of kind that the message suggests is made through Edit Planet.
    ShowMessageBox(this, tr("Just make it a Gas Giant or Asteroids!"), tr("Message"), MessageStyle::Ok);
}

void CEditSystemsDlg::OnEditColony()
{
    UpdateData(true);
    const std::optional<int> s = selectedSystem();
    const int k = selectedOrbit();
    if (s && k >= 0 && editColonyIn(*s, k))
        reloadAt(k);
}

// Edits the colony at orbit k or drafts a new one. The result tells the caller whether to reload:
// early exits pass on planetStepRan, and a colony dialog that has run gives true even after
// Cancel.
bool CEditSystemsDlg::editColonyIn(int s, int k)
{
    const StarRecord star = m_image.star(s);
    const ColonyTarget target = planetForColony(s, k, tr("Can't edit a colony without a planet"), QString());
    if (!target.planet)
        return target.planetStepRan;
    const PlanetRecord planet = *target.planet;
    CEditColonyDlg::Copy copy;
    int c = 0;
    const bool isNew = planet.colony() == PlanetRecord::kNoColony;
    if (isNew) {
        // Looked up before the question, so the user is not asked about a colony that could not be
        // stored. The record is not claimed yet; that happens after OK.
        const std::optional<int> free = m_image.firstFreeColony();
        if (!free) {
            showError(this, tr("All %1 colony records are in use, so no colony can be created.").arg(ColonyRecord::kCount));
            return target.planetStepRan;
        }
        if (ShowMessageBox(this, tr("There's no colony on that position\nCreate it?"), tr("Message"), MessageStyle::YesNo)
            != MessageAnswer::Yes)
            return target.planetStepRan;
        c = *free;
        // The new colony borrows the bytes the editor does not set from a colony in use;
        // with none in use it starts from zeros.
        copy.fill(0);
        if (const std::optional<int> model = m_image.firstColonyInUse())
            std::memcpy(copy.data(), m_image.colony(*model).data(), ColonyRecord::kSize);
        // This record works on the local copy, so the setters below leave the image alone.
        const ColonyRecord colony(copy.data());
        colony.setOwner(0);
        colony.setPlanet(star.orbit(k));
        colony.setEnvironment(planet.environment());
        // The population has to agree with the entries: one worker is written to entry 0 and the
        // others are cleared, which also removes the colonists borrowed with the model's bytes.
        colony.setPopulation(1);
        colony.setColonist(0, colony.colonist(0).rewritten(0, 0, ColonistEntry::Worker));
        for (int i = 1; i < ColonyRecord::kColonistCount; ++i)
            colony.setColonist(i, ColonistEntry());
        colony.setMarines(4);
        colony.setArmors(2);
        for (int i = 0; i < ColonyRecord::kBuildingCount; ++i)
            colony.setBuilding(i, 0);
    } else {
        c = planet.colony();
        // An existing link is checked before the record is copied, as the index comes from the
        // save.
        if (!SaveImage::isColony(c)) {
            refuseBadColony(this, c);
            return target.planetStepRan;
        }
        std::memcpy(copy.data(), m_image.colony(c).data(), ColonyRecord::kSize);
    }

    const QString caption = QStringLiteral("%1 %2").arg(FromGameText(star.name()), OrbitNumeral(star, k));
    CEditColonyDlg dlg(copy, m_image, caption, this);
    if (dlg.exec() == QDialog::Accepted) {
        // Cancel skips this whole block, so a drafted colony leaves neither a record nor a link
        // behind. For an existing colony, setColony writes the index the planet already had.
        std::memcpy(m_image.colony(c).data(), copy.data(), ColonyRecord::kSize);
        planet.setColony(static_cast<std::uint16_t>(c));
        // Only a new colony raises the count; an edited one is already in use.
        if (isNew)
            m_image.incrementColonyCount();
    }
    return true;
}

void CEditSystemsDlg::OnDeleteColony()
{
    UpdateData(true);
    const std::optional<int> s = selectedSystem();
    const int k = selectedOrbit();
    if (s && k >= 0 && deleteColonyIn(*s, k))
        reloadAt(k);
}

// Frees the colony at orbit k and removes the planet's link to it. It goes through the same planet
// step as editing, so an empty orbit brings up the offer to create a body here too.
bool CEditSystemsDlg::deleteColonyIn(int s, int k)
{
    const ColonyTarget target = planetForColony(s, k, tr("No Planet There"), tr("Warning"));
    if (!target.planet)
        return target.planetStepRan;
    const PlanetRecord planet = *target.planet;
    if (planet.colony() == PlanetRecord::kNoColony) {
        ShowMessageBox(this, tr("There's no colony on that position"), tr("Warning"), MessageStyle::Ok);
        return target.planetStepRan;
    }
    if (ShowMessageBox(this, tr("Erase this colony?"), tr("Confirm"), MessageStyle::IconQuestion | MessageStyle::YesNo)
        == MessageAnswer::Yes) {
        // A link to a record outside the table is dropped without writing through it.
        if (SaveImage::isColony(planet.colony()))
            m_image.colony(planet.colony()).setOwner(ColonyRecord::kFree);
        // Cleared last, because the branch above still needs the link to find the record it frees.
        planet.setColony(PlanetRecord::kNoColony);
    }
    // Also reached when the user answers No; the reload then shows the same data again.
    return true;
}

} // namespace nuvask
