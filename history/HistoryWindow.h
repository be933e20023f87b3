// File > History: several saves of one game side by side, one line per player for the chosen
// measure, and the same numbers in a table. Not modal; it reads its own copies of the saves,
// so the open game stays as it is.
#pragma once

#include "HistorySaves.h"

#include <FileDialog.h>

#include <QWidget>

#include <initializer_list>

class QCategoryAxis;
class QChart;
class QChartView;
class QComboBox;
class QListWidget;
class QPushButton;
class QTableView;
class QValueAxis;

namespace nuvask {

class CNuvaskDoc;
class HistoryValuesModel;

class HistoryWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryWindow(CNuvaskDoc &doc, QWidget *parent = nullptr);
    ~HistoryWindow() override;

    // The measure's words in the window: "Colonies", ...
    static QString measureText(Measure measure);

    // Reads each file as Open does; one that cannot be read is listed with its message.
    void addFiles(const QStringList &paths);
    void addBrowserFiles(const QList<BrowserFile> &files);
    void addOpenGame();

    const HistorySaves &saves() const { return m_saves; }
    // Every measure of every save and player that counts, as `nuvask-tool history --csv`.
    QByteArray csv() const;
    // The chart's tool tip at the point of players()[row] in saves()[save] of the table shown.
    QString valueTip(std::size_t row, std::size_t save, Measure measure) const;

private:
    void setUpChart();
    void layOut(std::initializer_list<QPushButton *> below);
    void addSaves();
    void exportCsv();
    void moveSelected(int by);
    void keepSelected(bool keep);
    void savesChanged(int select);
    void showMeasure();
    void updateButtons();

    CNuvaskDoc &m_doc;
    HistorySaves m_saves;
    HistoryTable m_table;
    QListWidget *m_list;
    QPushButton *m_up;
    QPushButton *m_down;
    QPushButton *m_keep;
    QComboBox *m_measure;
    QChart *m_chart;
    QCategoryAxis *m_x;
    QValueAxis *m_y;
    QChartView *m_chartView;
    HistoryValuesModel *m_values;
    QTableView *m_valuesView;
};

} // namespace nuvask
