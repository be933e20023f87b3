/*
 * Shows one planet record as six code lists and two numbers, and writes them back into the
 * caller's bytes. A list's position is taken as the stored code, so the name tables must be in
 * code order. OK runs all its checks first and writes only when none refuses. The planet's colony
 * link is read for one of these checks but is not edited here.
 */
#include "EditPlanetDlg.h"

#include "CodeLists.h"
#include "MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuvask {

CEditPlanetDlg::CEditPlanetDlg(const QString &caption, Copy &copy, QWidget *parent)
    : CDialogBase(parent)
    , m_caption(caption)
    , m_copy(copy)
    , m_size(new QComboBox)
    , m_gravity(new QComboBox)
    , m_type(new QComboBox)
    , m_mineral(new QComboBox)
    , m_environ(new QComboBox)
    , m_special(new QComboBox)
    , m_drawingBox(new QLineEdit)
    , m_baseFoodBox(new QLineEdit)
{
    setWindowTitle(tr("Edit Planet"));

    auto *grid = new QGridLayout;
    AddLabeled(grid, 0, 0, tr("Size"), m_size);
    AddLabeled(grid, 1, 0, tr("Gravity"), m_gravity);
    AddLabeled(grid, 2, 0, tr("Type"), m_type);
    AddLabeled(grid, 0, 2, tr("Mineral"), m_mineral);
    AddLabeled(grid, 1, 2, tr("Environ"), m_environ);
    AddLabeled(grid, 2, 2, tr("Special"), m_special);
    AddLabeled(grid, 3, 0, tr("Drawing"), m_drawingBox);
    AddLabeled(grid, 3, 2, tr("Base Food  x"), m_baseFoodBox);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto *ok = new QPushButton(tr("OK"));
    auto *cancel = new QPushButton(tr("Cancel"));
    auto *top = new QHBoxLayout(this);
    top->addLayout(grid, 1);
    top->addLayout(makeButtonColumn(ok, cancel));

    m_dx.integer(m_drawingBox, &m_drawing);
    m_dx.integer(m_baseFoodBox, &m_baseFood);

    resizeToDialogUnits(275, 94);
    // Runs after the number boxes are registered with m_dx, because loading ends with an exchange
    // out to them.
    LoadPlanet();
}

void CEditPlanetDlg::LoadPlanet()
{
    setWindowTitle(m_caption);

    // The lists have to be filled before the SelectCode calls below, which could find no item in
    // an empty list.
    FillNames(m_environ, EnvironmentNames);
    FillNames(m_size, PlanetSizeNames);
    FillNames(m_mineral, MineralNames);
    FillNames(m_special, SpecialNames);
    FillNames(m_type, OrbitObjectNames);
    FillNames(m_gravity, GravityNames);

    const PlanetRecord planet(m_copy.data());
    SelectCode(m_environ, planet.environment());
    SelectCode(m_mineral, planet.mineral());
    SelectCode(m_gravity, planet.gravity());
    SelectCode(m_size, planet.size());
    SelectCode(m_special, planet.special());
    SelectCode(m_type, planet.kind());
    m_drawing = planet.drawing();
    m_baseFood = planet.baseFood();

    // The exchange covers only Drawing and Base Food; the lists are set directly above.
    UpdateData(false);
}

void CEditPlanetDlg::OnOK()
{
    // A box that does not parse keeps the dialog open and the copy as it was, so that
    // Cancel afterwards still hands back an untouched copy.
    if (!UpdateData(true))
        return;

    const PlanetRecord planet(m_copy.data());
    // Pairs each list with its label and the code stored before any write. QT_TR_NOOP only marks a
    // label for translation; the tr call in the loop looks it up.
    const struct
    {
        QComboBox *list;
        const char *label;
        std::uint8_t stored;
    } lists[] = {
        {m_size, QT_TR_NOOP("Size"), planet.size()},
        {m_gravity, QT_TR_NOOP("Gravity"), planet.gravity()},
        {m_type, QT_TR_NOOP("Type"), planet.kind()},
        {m_mineral, QT_TR_NOOP("Mineral"), planet.mineral()},
        {m_environ, QT_TR_NOOP("Environ"), planet.environment()},
        {m_special, QT_TR_NOOP("Special"), planet.special()},
    };
    // Stops at the first list that is refused, so the user is told about one list at a time.
    for (const auto &l : lists) {
        if (!RequireChoice(l.list, tr(l.label), l.stored, this))
            return;
    }
    // Valid only after the loop above: with no selection currentIndex is -1, which the cast would
    // turn into 255.
    const auto code = [](const QComboBox *list) { return static_cast<std::uint8_t>(list->currentIndex()); };

    const std::uint8_t kind = code(m_type);
    // Only a planet may carry a colony link. Turning a planet whose link is 5 into a gas giant is
    // refused until the colony is deleted, while the same change on a planet with kNoColony
    // passes.
    if (kind != PlanetRecord::kKindPlanet && planet.colony() != PlanetRecord::kNoColony) {
        ShowMessageBox(this, tr("Can't have Asteroids or Gas Giants WITH colonies"), tr("Error"), MessageStyle::IconError);
        return;
    }

    planet.setEnvironment(code(m_environ));
    planet.setMineral(code(m_mineral));
    planet.setGravity(code(m_gravity));
    planet.setSize(code(m_size));
    planet.setKind(kind);
    // Byte 0x0D is left as it is: saved games hold other values there than the special.
    planet.setSpecial(code(m_special));
    planet.setDrawing(static_cast<std::uint8_t>(m_drawing));
    planet.setBaseFood(static_cast<std::uint8_t>(m_baseFood));

    EndDialog(true);
}

} // namespace nuvask
