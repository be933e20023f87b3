#include "CompareDlg.h"

#include "FileDialog.h"
#include "GameFileType.h"
#include "MessageBox.h"
#include "NuvaskDoc.h"
#include "Translations.h"

#include <DiffView.h>
#include <GameFile.h>
#include <SaveDiff.h>
#include <SaveImage.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace nuvask {

namespace {

QString CountText(qsizetype n, const QString &otherPath)
{
    const QString from = QFileInfo(otherPath).fileName();
    //: %1 is the file name of the other game
    if (n == 0)
        return CCompareDlg::tr("No changes from %1 to the open game").arg(from);
    //: %1 is the file name of the other game
    return TranslateCount("nuvask::CCompareDlg",
                          QT_TRANSLATE_N_NOOP("nuvask::CCompareDlg", "%n change(s) from %1 to the open game"),
                          static_cast<int>(n))
        .arg(from);
}

std::optional<FieldPlace> PlaceOf(const Change &c)
{
    // The tail's runs lie in no record.
    if (!c.table)
        return std::nullopt;
    return FieldPlace{std::string(c.table->name), c.index, c.isRun() ? std::string() : c.path};
}

} // namespace

CCompareDlg::CCompareDlg(const QString &otherPath, const QStringList &changes, QWidget *parent)
    : CCompareDlg(otherPath, changes, changes, parent)
{
}

CCompareDlg::CCompareDlg(const QString &otherPath, const CompareResult &result, QWidget *parent)
    : CCompareDlg(otherPath, result.changes, result.playerView, parent)
{
    m_changePlaces = result.changePlaces;
    m_playerViewPlaces = result.playerViewPlaces;
}

CCompareDlg::CCompareDlg(const QString &otherPath, const QStringList &changes, const QStringList &playerView,
                         QWidget *parent)
    : CDialogBase(parent), m_changes(changes), m_playerView(playerView)
{
    setWindowTitle(tr("Compare With"));
    auto *layout = new QVBoxLayout(this);
    m_count = new QLabel(CountText(changes.size(), otherPath), this);
    m_count->setToolTip(QDir::toNativeSeparators(otherPath));
    layout->addWidget(m_count);

    m_list = new QListWidget(this);
    m_list->setAccessibleName(tr("Changes"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformItemSizes(true);
    m_list->installEventFilter(this);
    m_list->addItems(playerView);
    layout->addWidget(m_list, 1);

    m_showAll = new QCheckBox(tr("Show all changes"), this);
    connect(m_showAll, &QCheckBox::toggled, this, [this](bool all) {
        m_list->clear();
        m_list->addItems(all ? m_changes : m_playerView);
    });
    layout->addWidget(m_showAll);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_editFields = new QPushButton(tr("Edit &Fields"), this);
    m_editFields->setAutoDefault(false);
    m_editFields->setEnabled(false);
    connect(m_editFields, &QPushButton::clicked, this, &CCompareDlg::OnEditFields);
    buttons->addWidget(m_editFields);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { m_editFields->setEnabled(currentPlace().has_value()); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnEditFields(); });
    auto *copy = new QPushButton(tr("C&opy"), this);
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, &CCompareDlg::OnCopy);
    buttons->addWidget(copy);
    auto *close = new QPushButton(tr("&Close"), this);
    makeOkButton(close);
    close->setDefault(true);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    resizeToDialogUnits(360, 220);
}

std::optional<FieldPlace> CCompareDlg::currentPlace() const
{
    const auto &places = m_showAll->isChecked() ? m_changePlaces : m_playerViewPlaces;
    const int row = m_list->currentRow();
    if (row < 0 || row >= static_cast<int>(places.size()))
        return std::nullopt;
    return places[static_cast<std::size_t>(row)];
}

void CCompareDlg::OnEditFields()
{
    std::optional<FieldPlace> place = currentPlace();
    if (!place)
        return;
    m_chosen = std::move(place);
    accept();
}

void CCompareDlg::OnCopy()
{
    QStringList lines;
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected())
            lines << m_list->item(row)->text();
    if (lines.isEmpty())
        for (int row = 0; row < m_list->count(); ++row)
            lines << m_list->item(row)->text();
    if (!lines.isEmpty())
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

bool CCompareDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        if (event->type() == QEvent::KeyPress)
            OnCopy();
        event->accept();
        return true;
    }
    return CDialogBase::eventFilter(watched, event);
}

Expected<CompareResult> CompareWithFile(const QString &path, CNuvaskDoc &doc)
{
    CompareResult result;
    // Read as Open reads a game, by the same rules: regular files only, the same size limit.
    auto other = std::make_unique<SaveImage>();
    SaveTail tail;
    if (const Result read = CNuvaskDoc::ReadGame(path, *other, tail); !read)
        return read;
    const std::vector<Change> changes = DiffGames(*other, tail, doc.GetImage(), doc.GetTail());
    for (const Change &c : changes) {
        result.changes << QString::fromStdString(FormatChange(c));
        result.changePlaces.push_back(PlaceOf(c));
    }
    for (const PlayerViewLine &line : PlayerView(changes, *other, doc.GetImage())) {
        result.playerView << QString::fromStdString(line.text);
        result.playerViewPlaces.push_back(line.change < 0 ? std::nullopt
                                                          : PlaceOf(changes[static_cast<std::size_t>(line.change)]));
    }
    return result;
}

namespace {

void CompareAndShow(QWidget *parent, CNuvaskDoc &doc, const QString &path,
                    const std::function<void(const FieldPlace &)> &openField)
{
    const Expected<CompareResult> compared = CompareWithFile(path, doc);
    if (!compared) {
        ShowFrameworkMessage(parent, QString::fromStdString(compared.error()));
        return;
    }
    const CompareResult &result = *compared;
    std::optional<FieldPlace> chosen;
    {
        CCompareDlg dlg(path, result, parent);
        dlg.exec();
        chosen = dlg.chosenField();
    }
    if (chosen && openField)
        openField(*chosen);
}

} // namespace

void OnFileCompareWith(QWidget *parent, CNuvaskDoc &doc, const std::function<void(const FieldPlace &)> &openField)
{
    if (!doc.IsGameLoaded()) {
        ShowMessageBox(parent, CCompareDlg::tr("No Game"), CCompareDlg::tr("Error"), MessageStyle::IconError);
        return;
    }
    if (UsesBrowserFiles()) {
        // The chooser answers later; the window and the document outlive it.
        ChooseBrowserFile(GameFileFilter(),
                          [parent, &doc, openField](const QString &name, const QByteArray &bytes) {
                              const Expected<QString> kept = KeepBrowserFile(QStringLiteral("compared"), name, bytes);
                              if (!kept) {
                                  ShowFrameworkMessage(parent, QString::fromStdString(kept.error()));
                                  return;
                              }
                              CompareAndShow(parent, doc, *kept, openField);
                          });
        return;
    }
    FileDialogRequest request;
    request.parent = parent;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = CCompareDlg::tr("Compare With");
    request.filter = GameFileFilter();
    request.defaultSuffix = QString::fromLatin1(kGameFileSuffix);
    if (!doc.GetPathName().isEmpty())
        request.initialPath = QFileInfo(doc.GetPathName()).path();
    const std::optional<QString> path = RunFileDialog(request);
    if (!path || path->isEmpty())
        return;
    CompareAndShow(parent, doc, *path, openField);
}

} // namespace nuvask
