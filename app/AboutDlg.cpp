/*
 * Builds a fixed-size dialog whose start-up choice lives in an ini profile. The constructor lays
 * out the controls and ties the check box to a write that stays idle until SetProfilePath has
 * supplied a path. SetProfilePath and the static ShowsAtStart read the key by the same rule, so a
 * caller can ask for the choice without creating the dialog.
 */
#include "AboutDlg.h"

#include "Artwork.h"
#include "ProfileIni.h"
#include "Version.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace nuvask {

namespace {

const QString kShowAboutKey = QStringLiteral("Settings/ShowAbout");

// The template places its controls at fixed points in dialog units.
void place(CDialogBase &dialog, QWidget *control, int x, int y, QSize size)
{
    const QSize origin = dialog.dialogUnits(x, y);
    control->setGeometry(QRect(QPoint(origin.width(), origin.height()), size));
}

} // namespace

CAboutDlg::CAboutDlg(QWidget *parent)
    : CDialogBase(parent)
    , m_icon(new QLabel(this))
    , m_name(new QLabel(QStringLiteral("Nuvask "), this))
    //: %1 is the version number, as 1.1.1
    , m_version(new QLabel(tr("Version %1").arg(QLatin1String(kVersionText)), this))
    , m_ok(new QPushButton(tr("OK"), this))
    , m_showAtStart(new QCheckBox(tr("Show at start"), this))
{
    setWindowTitle(tr("About Nuvask"));
    m_icon->setPixmap(AppIconPixmap(32));
    m_icon->setAccessibleName(tr("Nuvask icon"));
    makeOkButton(m_ok);

    place(*this, m_icon, 11, 17, QSize(32, 32));
    place(*this, m_name, 41, 10, m_name->sizeHint());
    place(*this, m_version, 41, 26, m_version->sizeHint());
    m_showAtStart->setChecked(true);
    m_showAtStart->setAccessibleName(tr("Show at start"));
    place(*this, m_showAtStart, 11, 118, m_showAtStart->sizeHint());
    // Connected after setChecked(true) above, and an empty path returns early, so a box without a
    // profile writes nothing.
    connect(m_showAtStart, &QCheckBox::toggled, this, [this](bool on) {
        if (m_iniPath.isEmpty())
            return;
        // A profile that cannot be written keeps the old choice; the box has nothing to add.
        (void)UpdateProfile(m_iniPath, [on](QSettings::SettingsMap &ini) {
            ini.insert(kShowAboutKey, on ? QStringLiteral("1") : QStringLiteral("0"));
        });
    });
    // At least 32 units wide, more when the label needs it; the hint's height is passed as 0, so
    // the height stays 14 units.
    place(*this, m_ok, 71, 137, dialogUnits(32, 14).expandedTo(QSize(m_ok->sizeHint().width(), 0)));
    setFixedSize(dialogUnits(173, 158));
}

bool CAboutDlg::ShowsAtStart(const QString &iniPath)
{
    // Only a trimmed "0" means no: an absent key, an empty value or other text all show the box.
    return ReadProfile(iniPath).value(kShowAboutKey, QStringLiteral("1")).toString().trimmed() != QLatin1String("0");
}

void CAboutDlg::SetProfilePath(const QString &iniPath)
{
    m_iniPath.clear(); // no write for the state read
    m_showAtStart->setChecked(ShowsAtStart(iniPath));
    m_iniPath = iniPath;
}

} // namespace nuvask
