/*
 * Compares a saved game on disk with the open one and shows the differences in a modal list.
 * OnFileCompareWith gets a path from a file dialog or a browser chooser, and CompareAndShow reads
 * that game once and compares it in both directions before the dialog opens. The dialog only
 * switches between these ready results; a place picked in it is handed on after it has closed.
 * Text lines and their places are parallel lists, so a row number in the list is also the index of
 * its place.
 */
#include "CompareDlg.h"

#include "FileDialog.h"
#include "GameFileType.h"
#include "MessageBox.h"
#include "NuvaskDoc.h"
#include "Translations.h"

#include <DiffView.h>
#include <FieldCatalogue.h>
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

#include <algorithm>
#include <memory>

namespace nuvask {

namespace {

// "From before.GAM to the open game: 60 of 682 changes shown".
QString CountText(int shown, qsizetype total, const QString &otherPath, bool fromOpen)
{
    const QString other = QFileInfo(otherPath).fileName();
    if (total == 0) {
        return fromOpen ? CCompareDlg::tr("No changes from the open game to %1").arg(other)
                        : CCompareDlg::tr("No changes from %1 to the open game").arg(other);
    }
    const QString direction = fromOpen ? CCompareDlg::tr("From the open game to %1").arg(other)
                                       : CCompareDlg::tr("From %1 to the open game").arg(other);
    // The total picks singular or plural, not the number shown: "0 of 1 change shown".
    const QString counted = total == 1 ? CCompareDlg::tr("%1 of %2 change shown").arg(shown).arg(total)
                                       : CCompareDlg::tr("%1 of %2 changes shown").arg(shown).arg(total);
    // Both texts go in with one arg call, so a "%2" inside a file name stays as it is; chained
    // calls would replace it.
    return CCompareDlg::tr("%1: %2").arg(direction, counted);
}

std::optional<FieldPlace> PlaceOf(const Change &c)
{
    // The tail's runs lie in no record.
    if (!c.table)
        return std::nullopt;
    // A run of bytes gets an empty path, so its place names the record and no field.
    return FieldPlace{std::string(c.table->name), c.index, c.isRun() ? std::string() : c.path};
}

// The place lists stay empty, so currentPlace finds nothing for these lines and Edit Fields stays
// disabled. The count reads as all shown: 5 lines give "5 of 5".
CompareResult EveryLineAChange(const QStringList &changes)
{
    CompareResult r;
    r.changes = changes;
    r.playerView = changes;
    r.playerViewChanges = static_cast<int>(changes.size());
    return r;
}

} // namespace

CCompareDlg::CCompareDlg(const QString &otherPath, const QStringList &changes, QWidget *parent)
    : CCompareDlg(otherPath, EveryLineAChange(changes), nullptr, parent)
{
}

// Copies the results, so the caller's need not outlive the call. Without fromOpen the Swap button
// is hidden, since m_fromOpen is then empty.
CCompareDlg::CCompareDlg(const QString &otherPath, const CompareResult &toOpen, const CompareResult *fromOpen, QWidget *parent)
    : CDialogBase(parent)
    , m_otherPath(otherPath)
    , m_toOpen(toOpen)
    , m_fromOpen(fromOpen ? *fromOpen : CompareResult())
{
    setWindowTitle(tr("Compare With"));
    auto *layout = new QVBoxLayout(this);
    m_count = new QLabel(this);
    // The label shows only the file name; the tip tells two files of the same name apart.
    m_count->setToolTip(QDir::toNativeSeparators(otherPath));
    layout->addWidget(m_count);

    m_list = new QListWidget(this);
    m_list->setAccessibleName(tr("Changes"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformItemSizes(true);
    m_list->installEventFilter(this);
    layout->addWidget(m_list, 1);

    m_showAll = new QCheckBox(tr("Show all changes"), this);
    connect(m_showAll, &QCheckBox::toggled, this, [this] { showChanges(); });
    layout->addWidget(m_showAll);

    auto *buttons = new QHBoxLayout;
    m_swap = new QPushButton(tr("S&wap"), this);
    // Push buttons in a dialog are auto-default and would take Enter when focused; with this off
    // on the other buttons, Enter stays with Close.
    m_swap->setAutoDefault(false);
    m_swap->setToolTip(tr("Read the changes the other way: from the open game to the other file"));
    m_swap->setVisible(fromOpen != nullptr);
    connect(m_swap, &QPushButton::clicked, this, &CCompareDlg::OnSwap);
    buttons->addWidget(m_swap);
    buttons->addStretch(1);
    m_editFields = new QPushButton(tr("Edit &Fields"), this);
    m_editFields->setAutoDefault(false);
    m_editFields->setEnabled(false);
    connect(m_editFields, &QPushButton::clicked, this, &CCompareDlg::OnEditFields);
    buttons->addWidget(m_editFields);
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this] { m_editFields->setEnabled(currentPlace().has_value()); });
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

    // Needs the list, the check box, the count and the Edit Fields button, so it comes after they
    // are all made.
    showChanges();
    resizeToDialogUnits(360, 220);
}

void CCompareDlg::showChanges()
{
    const CompareResult &r = shownResult();
    const bool all = m_showAll->isChecked();
    m_list->clear();
    m_list->addItems(all ? r.changes : r.playerView);
    // Headings in the player's view are rows but not changes, so that view has its own count: 70
    // rows with 10 headings show as 60.
    m_count->setText(CountText(all ? static_cast<int>(r.changes.size()) : r.playerViewChanges, r.changes.size(), m_otherPath, m_swapped));
    // The row signal may come while the list is being emptied, or not at all, so the button is set
    // again for the finished list.
    m_editFields->setEnabled(currentPlace().has_value());
}

void CCompareDlg::OnSwap()
{
    m_swapped = !m_swapped;
    showChanges();
}

std::optional<FieldPlace> CCompareDlg::currentPlace() const
{
    const CompareResult &r = shownResult();
    const auto &places = m_showAll->isChecked() ? r.changePlaces : r.playerViewPlaces;
    const int row = m_list->currentRow();
    // The row is -1 without a current line, and the places can be fewer than the rows. A place
    // within range can still be empty, as for a heading.
    if (row < 0 || row >= static_cast<int>(places.size()))
        return std::nullopt;
    return places[static_cast<std::size_t>(row)];
}

void CCompareDlg::OnEditFields()
{
    std::optional<FieldPlace> place = currentPlace();
    if (!place)
        return;
    // Stored before accept() ends exec(), after which the caller reads it through chosenField.
    m_chosen = std::move(place);
    accept();
}

void CCompareDlg::OnCopy()
{
    QStringList lines;
    // Walking the rows keeps the copied text in list order, whatever order the lines were selected
    // in.
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected())
            lines << m_list->item(row)->text();
    if (lines.isEmpty())
        for (int row = 0; row < m_list->count(); ++row)
            lines << m_list->item(row)->text();
    // Each line ends in a newline, the last one too: a and b give "a\nb\n". An empty list leaves
    // the clipboard as it was.
    if (!lines.isEmpty())
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

bool CCompareDlg::eventFilter(QObject *watched, QEvent *event)
{
    // ShortcutOverride comes before the key press; accepting it keeps a Copy shortcut elsewhere
    // from taking the key. Only the press copies, so one stroke copies once, and returning true
    // keeps the list's own copy from running. The type is tested before the cast, which holds for
    // these two events only.
    if (watched == m_list && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        if (event->type() == QEvent::KeyPress)
            OnCopy();
        event->accept();
        return true;
    }
    return CDialogBase::eventFilter(watched, event);
}

namespace {

// The game read from the other file, as Open reads a game: regular files only, the same size limit.
struct OtherGame
{
    std::unique_ptr<SaveImage> image = std::make_unique<SaveImage>();
    SaveTail tail;
};

// The result must be checked before other is used.
Result ReadOther(const QString &path, OtherGame &other)
{
    return CNuvaskDoc::ReadGame(path, *other.image, other.tail);
}

CompareResult Compare(const OtherGame &other, CNuvaskDoc &doc, bool fromOpen)
{
    CompareResult result;
    const SaveImage &open = doc.GetImage();
    // The old side is where the changes start: the open game with fromOpen, else the other file.
    // DiffGames below takes its arguments in the same order, old first.
    const SaveImage &oldImage = fromOpen ? open : *other.image;
    const SaveImage &newImage = fromOpen ? *other.image : open;
    const std::vector<Change> changes = fromOpen ? DiffGames(open, doc.GetTail(), *other.image, other.tail)
                                                 : DiffGames(*other.image, other.tail, open, doc.GetTail());
    // A colony is named by its planet and owner in every line, as the player's view names it.
    const TableLayout *colonies = FindTable("colonies");
    const std::vector<int> newColonies = RecordsInUse(newImage, *colonies);
    for (const Change &c : changes) {
        if (c.table == colonies) {
            // A copy takes the label, because the changes themselves go on to PlayerView below.
            Change named = c;
            const bool inNew = std::find(newColonies.begin(), newColonies.end(), c.index) != newColonies.end();
            // The new game names the colony if the record is in use there; one that is gone from
            // it can only be named from the old game.
            named.label = ColonyLabel(inNew ? newImage : oldImage, c.index);
            result.changes << QString::fromStdString(FormatChange(named));
        } else {
            result.changes << QString::fromStdString(FormatChange(c));
        }
        // One place for each text line, empty ones included, or later rows would open the wrong
        // field.
        result.changePlaces.push_back(PlaceOf(c));
    }
    for (const PlayerViewLine &line : PlayerView(changes, oldImage, newImage)) {
        result.playerView << QString::fromStdString(line.text);
        // line.change is an index into changes, or negative for a line that is no change. Lines
        // with -1, 0, 3 and -1 give four rows and four places, but a count of 2.
        result.playerViewPlaces.push_back(line.change < 0 ? std::nullopt : PlaceOf(changes[static_cast<std::size_t>(line.change)]));
        if (line.change >= 0)
            ++result.playerViewChanges;
    }
    return result;
}

} // namespace

Expected<CompareResult> CompareWithFile(const QString &path, CNuvaskDoc &doc, bool fromOpen)
{
    OtherGame other;
    // A failed read returns its error before anything is compared.
    if (const Result read = ReadOther(path, other); !read)
        return read;
    return Compare(other, doc, fromOpen);
}

namespace {

void CompareAndShow(QWidget *parent, CNuvaskDoc &doc, const QString &path, const std::function<void(const FieldPlace &)> &openField)
{
    OtherGame other;
    if (const Result read = ReadOther(path, other); !read) {
        ShowFrameworkMessage(parent, QString::fromStdString(read.error()));
        return;
    }
    // Both directions are worked out here, so Swap needs no second read of the file.
    const CompareResult toOpen = Compare(other, doc, false);
    const CompareResult fromOpen = Compare(other, doc, true);
    std::optional<FieldPlace> chosen;
    {
        CCompareDlg dlg(path, toOpen, &fromOpen, parent);
        dlg.exec();
        // Copied out before the dialog is destroyed, so openField runs with the list gone. The
        // result of exec() is not needed: a place is set only when Edit Fields accepts, and Close
        // leaves it empty.
        chosen = dlg.chosenField();
    }
    // openField may be empty, its default, and calling an empty std::function throws.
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
        ChooseBrowserFile(GameFileFilter(), [parent, &doc, openField](const QString &name, const QByteArray &bytes) {
            // The chooser gives bytes, not a path; once they are kept under a path, both ways of
            // choosing share CompareAndShow.
            const Expected<QString> kept = KeepBrowserFile(QStringLiteral("compared"), name, bytes);
            if (!kept) {
                ShowFrameworkMessage(parent, QString::fromStdString(kept.error()));
                return;
            }
            CompareAndShow(parent, doc, *kept, openField);
        });
        // Returns before a file is chosen. The handler holds its own copy of openField, as the
        // caller's object may be gone by then.
        return;
    }
    FileDialogRequest request;
    request.parent = parent;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = CCompareDlg::tr("Compare With");
    request.filter = GameFileFilter();
    request.defaultSuffix = QString::fromLatin1(kGameFileSuffix);
    // Starts in the open game's folder; a game without a path leaves the starting place to the
    // dialog.
    if (!doc.GetPathName().isEmpty())
        request.initialPath = QFileInfo(doc.GetPathName()).path();
    const std::optional<QString> path = RunFileDialog(request);
    // No path or an empty one ends the command without a message.
    if (!path || path->isEmpty())
        return;
    CompareAndShow(parent, doc, *path, openField);
}

} // namespace nuvask
