#include "EditAntaransDlg.h"

#include "CodeLists.h"
#include "GameText.h"
#include "NameTables.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace nuvask {

namespace {

QLineEdit *MakeDigitsBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    // The pattern also matches an empty text, so a box can be cleared while typing. The validator
    // is a child of the box and is destroyed with it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    return box;
}

QComboBox *MakeLevelList(QWidget *parent)
{
    auto *list = new QComboBox(parent);
    // The names go in by table order, and LevelCodeOf uses an item's position as index into
    // kLevelCodes, so the two tables must keep the same order.
    FillNames(list, AntaranLevelNames);
    return list;
}

// The code of the item shown; a list without a selection stores Small.
std::uint16_t LevelCodeOf(const QComboBox *list)
{
    const int item = list->currentIndex();
    // currentIndex is -1 without a selection. The upper bound covers a list that holds more names
    // than there are codes.
    if (item < 0 || item >= static_cast<int>(AntaranSettings::kLevelCodes.size()))
        return AntaranSettings::kLevelCodes[0];
    return AntaranSettings::kLevelCodes[static_cast<std::size_t>(item)];
}

} // namespace

CEditAntaransDlg::CEditAntaransDlg(SaveImage &image, QWidget *parent) : CDialogBase(parent), m_image(image)
{
    setWindowTitle(tr("Edit Antarans"));
    buildControls();
    bindExchange();
    resizeToDialogUnits(210, 170);
    LoadSettings();
}

void CEditAntaransDlg::buildControls()
{
    auto *rows = new QVBoxLayout(this);

    // The invasion chance and the resource levels, with OK and Cancel at the right.
    auto *top = new QHBoxLayout;
    auto *settings = new QGridLayout;
    m_invasionBox = MakeDigitsBox(this);
    m_offensiveLevel = MakeLevelList(this);
    m_defensiveLevel = MakeLevelList(this);
    AddLabeled(settings, 0, 0, tr("Invasion Chance"), m_invasionBox);
    AddLabeled(settings, 1, 0, tr("Off. Resource level"), m_offensiveLevel);
    AddLabeled(settings, 2, 0, tr("Def. Resource level"), m_defensiveLevel);
    top->addLayout(settings, 1);
    auto *ok = new QPushButton(tr("OK"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    top->addLayout(makeButtonColumn(ok, cancel));
    rows->addLayout(top);

    // The ship counts: one row per ship class, one column per group.
    rows->addWidget(new QLabel(tr("Ship Count"), this));
    auto *counts = new QGridLayout;
    const QString columns[] = {tr("Defensive"), tr("Offensive"), tr("Off. Deploy")};
    CountBoxes *boxes[] = {&m_defensiveBoxes, &m_offensiveBoxes, &m_deployBoxes};
    for (int c = 0; c < 3; ++c)
        counts->addWidget(new QLabel(columns[c], this), 0, c + 1);
    for (int r = 0; r < AntaranSettings::kShipClassCount; ++r) {
        const QString shipClass = FromGameText(AntaranShipClassNames[static_cast<std::size_t>(r)]);
        counts->addWidget(new QLabel(shipClass, this), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            QLineEdit *box = MakeDigitsBox(this);
            // Row and column headings together name the box.
            //: %1 is the column (Defensive, Offensive, Off. Deploy), %2 the ship class
            box->setAccessibleName(tr("%1 %2").arg(columns[c], shipClass));
            (*boxes[c])[static_cast<std::size_t>(r)] = box;
            counts->addWidget(box, r + 1, c + 1);
        }
    }
    rows->addLayout(counts);
    rows->addStretch(1);
}

void CEditAntaransDlg::bindExchange()
{
    auto row = [this](int shipClass) {
        const auto r = static_cast<std::size_t>(shipClass);
        // The exchange keeps the addresses of the box and the number, so both must stay where they
        // are while the dialog lives; the arrays are members for that reason.
        m_dx.integer(m_defensiveBoxes[r], &m_defensive[r]);
        m_dx.integer(m_offensiveBoxes[r], &m_offensive[r]);
        m_dx.integer(m_deployBoxes[r], &m_deploy[r]);
    };
    // The exchange order of the dialog's boxes: Interdictor, Intruder, Marauder, Raider,
    // then Harbinger.
    m_dx.integer(m_invasionBox, &m_invasionChance);
    // The arguments are class indices in the image, and only the order of the calls sets the
    // exchange order. Each row binds three boxes, so five rows and the invasion chance make
    // sixteen numbers; a row left out would never reach its boxes.
    row(3);
    row(2);
    row(1);
    row(0);
    row(4);
}

void CEditAntaransDlg::LoadSettings()
{
    const AntaranSettings block = m_image.antarans();
    m_invasionChance = block.invasionChance();
    for (int c = 0; c < AntaranSettings::kShipClassCount; ++c) {
        const auto r = static_cast<std::size_t>(c);
        m_defensive[r] = block.defensiveCount(c);
        m_offensive[r] = block.offensiveCount(c);
        m_deploy[r] = block.deployCount(c);
    }
    // levelIndex turns the stored code into a list position, the reverse of LevelCodeOf.
    m_offensiveLevel->setCurrentIndex(AntaranSettings::levelIndex(block.offensiveLevel()));
    m_defensiveLevel->setCurrentIndex(AntaranSettings::levelIndex(block.defensiveLevel()));
    // Copies the members into the boxes, so it has to follow the loop that fills them.
    UpdateData(false);
}

void CEditAntaransDlg::OnOK()
{
    // The result is kept for the end, where it decides only whether the dialog closes.
    const bool passed = UpdateData(true);

    // The numbers held are stored even when a box failed.
    const AntaranSettings block = m_image.antarans();
    // The block is const, yet its setters write into the image: it is a view of the image, and no
    // later step stores the values.
    block.setInvasionChance(static_cast<std::uint16_t>(m_invasionChance));
    for (int c = 0; c < AntaranSettings::kShipClassCount; ++c) {
        const auto r = static_cast<std::size_t>(c);
        block.setDefensiveCount(c, static_cast<std::uint16_t>(m_defensive[r]));
        block.setOffensiveCount(c, static_cast<std::uint16_t>(m_offensive[r]));
        block.setDeployCount(c, static_cast<std::uint16_t>(m_deploy[r]));
    }
    block.setOffensiveLevel(LevelCodeOf(m_offensiveLevel));
    block.setDefensiveLevel(LevelCodeOf(m_defensiveLevel));

    // A second exchange would fail at the same box and show its message again.
    if (passed)
        EndDialog(true);
}

} // namespace nuvask
