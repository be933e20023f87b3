#include "NuvaskView.h"

#include "Commands.h"
#include "NuvaskDoc.h"

namespace nuvask {

CNuvaskView::CNuvaskView(CNuvaskDoc &doc, QWidget *parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_bitmap(600, 600, QImage::Format_RGB32)
{
    m_bitmap.fill(Qt::white);
}

CNuvaskView::~CNuvaskView() = default;

void CNuvaskView::RenderMap() {}

QImage CNuvaskView::MapSquare()
{
    RenderMap();
    return m_bitmap.copy(5, 5, 550, 550);
}

void CNuvaskView::OnEditShips() {}
void CNuvaskView::OnEditPlayers() {}
void CNuvaskView::OnEditSystems() {}
void CNuvaskView::OnEditHeroes() {}
void CNuvaskView::OnEditAntarans() {}

void CNuvaskView::OnViewGrid()
{
    m_bShowGrid = !m_bShowGrid;
    emit toggleChanged(Command::ViewGrid, m_bShowGrid);
}

void CNuvaskView::OnViewShips()
{
    m_bShowShips = !m_bShowShips;
    emit toggleChanged(Command::ViewShips, m_bShowShips);
}

void CNuvaskView::OnViewSystems()
{
    m_bShowSystems = !m_bShowSystems;
    emit toggleChanged(Command::ViewSystems, m_bShowSystems);
}

} // namespace nuvask
