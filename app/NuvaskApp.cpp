#include "NuvaskApp.h"

#include "AboutDlg.h"
#include "FileDialog.h"
#include "GameFileType.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "ProfileIni.h"
#include "ShellIntegration.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace nuvask {

namespace {

const QString kKeepBackupKey = QStringLiteral("Settings/KeepBackup");

// A request that arrives while a dialog is open waits: the dialog works on the image.
constexpr int kOpenRequestRetryMs = 200;

} // namespace

CNuvaskApp::CNuvaskApp(AppOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_iniPath(m_options.iniPath.isEmpty() ? CRecentFileList::DefaultIniPath() : m_options.iniPath)
    , m_recent(m_iniPath)
{
}

CNuvaskApp::~CNuvaskApp()
{
    m_frame.reset();
    // Nothing is left to show a failure in; every change was written, and a failure reported,
    // when it was made.
    (void)m_recent.WriteList();
}

bool CNuvaskApp::InitInstance(const QStringList &files)
{
    // Before anything reads the profile, so that all of them see the defaults alike.
    const std::optional<QString> setAside = SetAsideLargeProfile(m_iniPath);
    m_recent.ReadList();
    // A page has no file beside the game to keep: the download is the only copy it makes.
    m_doc.SetKeepBackup(!UsesBrowserFiles() && ReadProfile(m_iniPath).value(kKeepBackupKey).toString() != QLatin1String("0"));

    if (m_options.answerOpenRequests) {
        m_instance = std::make_unique<CSingleInstance>(m_options.serverName.isEmpty() ? CSingleInstance::DefaultServerName()
                                                                                      : m_options.serverName);
        connect(m_instance.get(), &CSingleInstance::openRequested, this, &CNuvaskApp::OnOpenRequest);
        // Another editor of this user may already answer them; this one then runs on its own.
        m_instance->Listen();
    }

    // A start goes on without the association: the editor works, only the file manager does
    // not know it, and the next start tries again.
    if (m_options.registerShellFileTypes)
        static_cast<void>(RegisterWithShell(QCoreApplication::applicationFilePath(), m_options.dataHome));

    // The about box comes alone: the main window is made only once it is closed.
    if (m_options.showAboutBox && CAboutDlg::ShowsAtStart(m_iniPath)) {
        CAboutDlg about;
        about.SetProfilePath(m_iniPath);
        about.exec();
    }
    m_frame = std::make_unique<CMainFrame>(*this);
    // A file that does not open has said why; the window then comes up with no game.
    if (files.isEmpty() || !OpenDocumentFile(files.constFirst()))
        m_doc.OnNewDocument();
    m_frame->show();
    m_frame->setAcceptDrops(true);
    if (setAside)
        ShowFrameworkMessage(m_frame.get(), *setAside);
    return true;
}

QWidget *CNuvaskApp::DialogParent() const
{
    return m_frame.get();
}

bool CNuvaskApp::SaveModified()
{
    if (!m_doc.IsModified())
        return true;
    // A page's game lies in its own folder, which the visitor never sees: it is named as
    // the visitor's file.
    const QString name = m_doc.GetPathName().isEmpty() ? m_doc.GetTitle()
                         : UsesBrowserFiles()          ? QFileInfo(m_doc.GetPathName()).fileName()
                                                       : QDir::toNativeSeparators(m_doc.GetPathName());
    //: %1 is the game's file name or path
    switch (ShowFrameworkMessage(DialogParent(), tr("Save changes to %1?").arg(name), MessageStyle::YesNoCancel)) {
    case MessageAnswer::Yes:
        return OnFileSave();
    case MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

bool CNuvaskApp::QueryClose()
{
    // A file taken while the question is up would be lost if the answer ends the editor:
    // its sender keeps it instead. Once closing, the editor takes nothing more.
    if (m_instance)
        m_instance->SetTakingRequests(false);
    const bool closing = SaveModified();
    if (!closing && m_instance)
        m_instance->SetTakingRequests(true);
    return closing;
}

void CNuvaskApp::OnFileNew()
{
    if (!SaveModified())
        return;
    m_doc.OnNewDocument();
}

void CNuvaskApp::OnFileOpen()
{
    if (UsesBrowserFiles()) {
        ChooseBrowserFile(GameFileFilter(), [this](const QString &name, const QByteArray &bytes) {
            QueueOpen([this, name, bytes] { OpenBrowserFile(name, bytes); });
        });
        return;
    }
    FileDialogRequest request;
    request.parent = DialogParent();
    request.mode = FileDialogRequest::Mode::Open;
    request.title = tr("Open");
    request.filter = GameFileFilter();
    request.defaultSuffix = QString::fromLatin1(kGameFileSuffix);
    if (!m_doc.GetPathName().isEmpty())
        request.initialPath = QFileInfo(m_doc.GetPathName()).path();
    const std::optional<QString> path = RunFileDialog(request);
    if (path && !path->isEmpty())
        OpenDocumentFile(*path);
}

void CNuvaskApp::OpenBrowserFile(const QString &name, const QByteArray &bytes)
{
    if (!SaveModified())
        return;
    // The game keeps the chosen file's name, in the page's own folder, so that the title and
    // the download are named as the visitor's file.
    const QString path = QDir::tempPath() + QLatin1Char('/') + QFileInfo(name).fileName();
    if (const Result opened = m_doc.OnOpenDocument(path, bytes); !opened)
        ShowFrameworkMessage(DialogParent(), QString::fromStdString(opened.error()));
}

bool CNuvaskApp::OpenDocumentFile(const QString &path)
{
    if (!SaveModified())
        return false;
    if (const Result opened = m_doc.OnOpenDocument(path); !opened) {
        ShowFrameworkMessage(DialogParent(), QString::fromStdString(opened.error()));
        RemoveFromRecentFileList(path);
        return false;
    }
    AddToRecentFileList(m_doc.GetPathName());
    return true;
}

bool CNuvaskApp::OnFileSave()
{
    return DoSave(m_doc.GetPathName());
}

bool CNuvaskApp::OnFileSaveAs()
{
    return DoSave(QString());
}

bool CNuvaskApp::DoSave(const QString &given)
{
    if (UsesBrowserFiles())
        return SaveAsDownload();
    QString path = given;
    const bool saveAs = path.isEmpty();
    if (saveAs) {
        FileDialogRequest request;
        request.parent = DialogParent();
        request.mode = FileDialogRequest::Mode::Save;
        request.title = tr("Save As");
        request.filter = GameFileFilter();
        request.defaultSuffix = QString::fromLatin1(kGameFileSuffix);
        request.initialPath = m_doc.GetPathName().isEmpty()
                                  ? m_doc.GetTitle() + QLatin1Char('.') + QString::fromLatin1(kGameFileSuffix)
                                  : m_doc.GetPathName();
        const std::optional<QString> chosen = RunFileDialog(request);
        if (!chosen || chosen->isEmpty())
            return false;
        path = *chosen;
    }
    if (const Result saved = m_doc.OnSaveDocument(path); !saved) {
        ShowFrameworkMessage(DialogParent(), QString::fromStdString(saved.error()));
        return false;
    }
    if (saveAs)
        AddToRecentFileList(m_doc.GetPathName());
    return true;
}

void CNuvaskApp::OnOpenRecentFile(int index)
{
    const QStringList &entries = m_recent.Entries();
    if (index < 0 || index >= entries.size())
        return;
    // A copy: saving the modified game under a new name first reorders the list.
    const QString path = entries.at(index);
    OpenDocumentFile(path);
}

void CNuvaskApp::OnAppAbout()
{
    CAboutDlg about(DialogParent());
    about.SetProfilePath(m_iniPath);
    about.exec();
}

void CNuvaskApp::SetKeepBackup(bool keep)
{
    m_doc.SetKeepBackup(keep);
    UpdateSettings([keep](QSettings::SettingsMap &ini) {
        ini.insert(kKeepBackupKey, keep ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

void CNuvaskApp::UpdateSettings(const std::function<void(QSettings::SettingsMap &)> &change)
{
    // The setting still holds for this session.
    ReportOnce(UpdateProfile(m_iniPath, change), m_settingsFailureShown);
}

void CNuvaskApp::ReportOnce(const Result &written, bool &shown)
{
    if (written || shown)
        return;
    shown = true;
    ShowFrameworkMessage(DialogParent(), QString::fromStdString(written.error()));
}

bool CNuvaskApp::SaveAsDownload()
{
    // The game is stored in the page's memory as a save to disk would store it, and those bytes
    // are the download: Save and Save As are the same there, the browser names the file.
    const QString path = m_doc.GetPathName().isEmpty() ? QDir::tempPath() + QLatin1Char('/') + m_doc.GetTitle()
                                                             + QLatin1Char('.') + QString::fromLatin1(kGameFileSuffix)
                                                       : m_doc.GetPathName();
    if (const Result saved = m_doc.OnSaveDocument(path); !saved) {
        ShowFrameworkMessage(DialogParent(), QString::fromStdString(saved.error()));
        return false;
    }
    QFile stored(path);
    if (!stored.open(QIODevice::ReadOnly)) {
        ShowFrameworkMessage(DialogParent(), tr("Cannot read %1 back for the download.").arg(path));
        return false;
    }
    // A game's file is named NAME.GAM, whatever the page's own copy is called (the demo's).
    QString download = QFileInfo(path).fileName();
    const QString suffix = QLatin1Char('.') + QString::fromLatin1(kGameFileSuffix);
    if (!download.endsWith(suffix, Qt::CaseInsensitive))
        download += suffix;
    OfferDownload(stored.readAll(), download);
    return true;
}

void CNuvaskApp::AddToRecentFileList(const QString &path)
{
    if (UsesBrowserFiles())
        return;
    m_recent.Add(path);
    // Written at once, so that a crash later loses nothing.
    WriteRecentFileList();
    emit recentFilesChanged();
}

void CNuvaskApp::RemoveFromRecentFileList(const QString &path)
{
    const int before = static_cast<int>(m_recent.Entries().size());
    m_recent.Remove(path);
    if (m_recent.Entries().size() == before)
        return;
    WriteRecentFileList();
    emit recentFilesChanged();
}

void CNuvaskApp::WriteRecentFileList()
{
    // The list still works in the menu, and an unwritable profile would otherwise interrupt
    // every Open.
    ReportOnce(m_recent.WriteList(), m_recentListFailureShown);
}

void CNuvaskApp::OnOpenRequest(const QString &path)
{
    QueueOpen([this, path] {
        m_frame->show();
        m_frame->raise();
        m_frame->activateWindow();
        OpenDocumentFile(path);
    });
}

void CNuvaskApp::QueueOpen(std::function<void()> open)
{
    m_pendingOpens.push_back(std::move(open));
    if (!m_servingScheduled) {
        m_servingScheduled = true;
        QTimer::singleShot(0, this, &CNuvaskApp::ServePendingOpens);
    }
}

void CNuvaskApp::ServePendingOpens()
{
    m_servingScheduled = false;
    if (m_pendingOpens.empty())
        return;
    // At start-up the request may come before the window exists, during the about box; the
    // modal widget is a dialog or a question of the editor's.
    if (!m_frame || QApplication::activeModalWidget()) {
        m_servingScheduled = true;
        QTimer::singleShot(kOpenRequestRetryMs, this, &CNuvaskApp::ServePendingOpens);
        return;
    }
    const std::function<void()> open = std::move(m_pendingOpens.front());
    m_pendingOpens.pop_front();
    open();
    if (!m_pendingOpens.empty() && !m_servingScheduled) {
        m_servingScheduled = true;
        QTimer::singleShot(0, this, &CNuvaskApp::ServePendingOpens);
    }
}

} // namespace nuvask
