// The star systems editor: a system's name, position, size, colour, special, wormhole and
// visitors, new systems, and the bodies and colonies in its five orbits. Every action writes
// into the save image at once; Edit Planet and Edit Colony work on copies that are written
// back only when they end with OK.
#pragma once

#include "Dialog.h"
#include "SaveImage.h"

#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace nuvask {

class CEditSystemsDlg : public CDialogBase
{
    Q_OBJECT

public:
    explicit CEditSystemsDlg(SaveImage &image, QWidget *parent = nullptr);
    // Opens on the given system when it is one of the listed systems.
    CEditSystemsDlg(SaveImage &image, const StarRecord &first, QWidget *parent = nullptr);

    void OnSelchangeSystem();
    void OnModifySystem();
    void OnNewSystem();
    void OnEditPlanet();
    void OnDeletePlanet();
    void OnEditColony();
    void OnDeleteColony();

private:
    void buildControls();
    void FillLists();
    // Shows the selected system; exchangeFirst is false where the action has just exchanged in.
    void LoadSystem(bool exchangeFirst);
    void reloadAt(int line);
    QString orbitLine(const StarRecord &star, int k);

    std::optional<int> selectedSystem() const;
    int selectedOrbit() const;
    bool isListedSystem(int index) const;
    // The System item of a record, or -1 when it is not listed.
    int itemOf(int index) const;
    // Clears the far end of the star's wormhole, when it is a listed system.
    void unlinkPartnerOf(const StarRecord &star);
    // Runs Edit Planet on orbit k of system s, creating a body first when the orbit is empty.
    // False when nothing ran: the user declined, or no body could be made or read.
    bool runEditPlanet(int s, int k);
    // The planet in orbit k of system s, after Edit Planet has offered to create a body there;
    // without one, or for another kind of body, the refusal is shown and no planet returned.
    struct ColonyTarget
    {
        std::optional<PlanetRecord> planet;
        bool planetStepRan = false; // Edit Planet ran first, so the orbit may hold a new body
    };
    ColonyTarget planetForColony(int s, int k, const QString &refusal, const QString &caption);
    // The colony buttons' work on orbit k of system s; true when the image may have changed,
    // so that the system is shown again.
    bool editColonyIn(int s, int k);
    bool deleteColonyIn(int s, int k);

    SaveImage &m_image;
    std::optional<int> m_first;
    // The record of each System item; item i + 1 of Worm Hole to stands for the same record.
    std::vector<int> m_systems;
    int m_players = 0; // listed players: item i of Visited By is player i

    int m_x = 0;
    int m_y = 0;
    QString m_name;

    QComboBox *m_system = nullptr;
    QComboBox *m_wormhole = nullptr;
    QLineEdit *m_nameBox = nullptr;
    QComboBox *m_color = nullptr;
    QComboBox *m_size = nullptr;
    QLineEdit *m_posX = nullptr;
    QLineEdit *m_posY = nullptr;
    QComboBox *m_special = nullptr;
    QListWidget *m_orbits = nullptr;
    QListWidget *m_visited = nullptr;
};

// The numeral of orbit k, " I" to " V": occupied orbits of any kind take them in orbit order.
QString OrbitNumeral(const StarRecord &star, int k);

} // namespace nuvask
