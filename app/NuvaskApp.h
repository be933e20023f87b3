// The application object: start-up, the document template's file commands (New, Open,
// Save, Save As, recent files, the save question), open requests from other starts, exit.
#pragma once

#include "NuvaskDoc.h"
#include "RecentFileList.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <Result.h>

#include <deque>
#include <functional>
#include <memory>

namespace nuvask {

class CMainFrame;
class CSingleInstance;

struct AppOptions
{
    bool showAboutBox = true;
    bool registerShellFileTypes = true;
    bool answerOpenRequests = true;
    bool offersExit = true; // File > Exit; a page ends with its tab instead
    QString iniPath;        // empty: the user's nuvask.ini
    QString dataHome;       // empty: the user's data folder
    QString serverName;     // empty: this user's editor
};

class CNuvaskApp : public QObject
{
    Q_OBJECT

public:
    explicit CNuvaskApp(AppOptions options = {}, QObject *parent = nullptr);
    // Writes the recent-file list.
    ~CNuvaskApp() override;

    // Start-up. files holds the command line's file, if any. False when start-up failed and
    // the program is to end.
    bool InitInstance(const QStringList &files = {});

    CNuvaskDoc &GetDocument() { return m_doc; }
    CMainFrame *GetMainFrame() const { return m_frame.get(); }
    CRecentFileList &GetRecentFileList() { return m_recent; }
    CSingleInstance *GetInstanceServer() const { return m_instance.get(); }
    // The profile (nuvask.ini) that the settings are kept in.
    const QString &GetIniPath() const { return m_iniPath; }
    // Changes the profile's values through the one profile writer; the first failure of the
    // session is reported, later ones are not.
    void UpdateSettings(const std::function<void(QSettings::SettingsMap &)> &change);

    // The document template's behaviour.
    void OnFileNew();
    void OnFileOpen();
    // Asks to save a modified game, then opens path. False when nothing was opened.
    bool OpenDocumentFile(const QString &path);
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnOpenRecentFile(int index);
    void OnAppAbout();
    // File, Keep Backup: whether a save keeps the file it replaces; kept in the profile.
    bool GetKeepBackup() const { return m_doc.KeepsBackup(); }
    void SetKeepBackup(bool keep);
    // "Save changes to %1?" while the document is modified. False when the user cancelled
    // or the save failed: the action that asked must not go on.
    bool SaveModified();
    // The main window's close: the save question, during which no other start's file is
    // taken, since the editor may be about to exit. False when the window is to stay.
    bool QueryClose();
    // The page: a game from the browser's chooser or dropped on the page, by its name and bytes
    // (the "Save changes?" question first).
    void OpenBrowserFile(const QString &name, const QByteArray &bytes);
    // Runs an open (a drop, another start's file, the page's chooser) from the event loop once
    // no dialog is open: a dialog works on the game that is open, and "Save changes?" comes
    // after it. Opens run in the order they came.
    void QueueOpen(std::function<void()> open);
    bool OffersExit() const { return m_options.offersExit; }

signals:
    void recentFilesChanged();

private:
    // Save (path given) or Save As (empty path: the dialog asks for one).
    bool DoSave(const QString &path);
    bool SaveAsDownload();
    void AddToRecentFileList(const QString &path);
    void RemoveFromRecentFileList(const QString &path);
    // Writes the list to the profile; the first failure of the session is reported.
    void WriteRecentFileList();
    // Shows the cause of a failed write unless shown says one was shown already this session.
    void ReportOnce(const Result &written, bool &shown);
    void OnOpenRequest(const QString &path);
    void ServePendingOpens();
    QWidget *DialogParent() const;

    AppOptions m_options;
    CNuvaskDoc m_doc;
    QString m_iniPath;
    CRecentFileList m_recent;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CSingleInstance> m_instance;
    std::deque<std::function<void()>> m_pendingOpens;
    bool m_servingScheduled = false;
    // A failed write of the profile is reported once a session for each kind of write.
    bool m_recentListFailureShown = false;
    bool m_settingsFailureShown = false;
};

} // namespace nuvask
