// The galaxy map: the only view of the document.
#pragma once

#include <QImage>
#include <QWidget>

namespace nuvask {

class CNuvaskDoc;

class CNuvaskView : public QWidget
{
    Q_OBJECT

public:
    explicit CNuvaskView(CNuvaskDoc &doc, QWidget *parent = nullptr);
    ~CNuvaskView() override;

    CNuvaskDoc &GetDocument() const { return m_doc; }

    // Redraws the whole map into the off-screen bitmap.
    void RenderMap();
    // The 550 x 550 square that paint copies to the window at (5, 5), freshly rendered.
    QImage MapSquare();

    bool showGrid() const { return m_bShowGrid; }
    bool showShips() const { return m_bShowShips; }
    bool showSystems() const { return m_bShowSystems; }

public slots:
    void OnEditShips();
    void OnEditPlayers();
    void OnEditSystems();
    void OnEditHeroes();
    void OnEditAntarans();
    void OnViewGrid();
    void OnViewShips();
    void OnViewSystems();

signals:
    // A display toggle changed: the frame sets the check mark of the command's menu item.
    void toggleChanged(int command, bool checked);

private:
    CNuvaskDoc &m_doc;
    QImage m_bitmap;
    bool m_bShowGrid = true;
    bool m_bShowShips = true;
    bool m_bShowSystems = true;
};

} // namespace nuvask
