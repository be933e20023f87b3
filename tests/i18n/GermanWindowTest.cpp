// The window in German: started under LANG=de_DE.UTF-8 (the system's language), or with
// [Settings] Language=de in nuvask.ini on a system of another language (NUVASK_TEST_LANGUAGE_SETTING=de);
// and back in English after Help > Language > English and a restart.
#include "AboutDlg.h"
#include "CompareDlg.h"
#include "EditFieldsDlg.h"
#include "FindSystemDlg.h"
#include "GameFiles.h"
#ifdef NUVASK_HAS_HISTORY
#include "HistoryWindow.h"
#endif
#include "MainFrame.h"
#include "MapFacts.h"
#include "MessageBox.h"
#include "NuvaskApp.h"
#include "PlayersPanel.h"
#include "ProfileIni.h"
#include "TablesDlg.h"
#include "TestAppOptions.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <memory>
#include <set>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Starts the editor in German and compares the texts of its menus, panels, status bar and dialogs
// with the expected wording. The tests share one folder and one profile: initTestCase fixes where
// the language comes from, start() installs the profile's choice and then builds the window, and
// the test of the language menu changes that choice and puts it back at its end. The helpers
// gather menu titles and find mnemonic letters used twice, so that one comparison covers a whole
// menu or window.
QStringList menuTitles(QMenuBar *bar)
{
    QStringList titles;
    for (QAction *a : bar->actions())
        titles << a->text();
    return titles;
}

// Finds a menu of the menu bar by its full title, '&' included, as the action's text holds it.
// Gives null when no title matches, which the callers check before use.
QMenu *menuNamed(QMainWindow *frame, const QString &title)
{
    for (QAction *a : frame->menuBar()->actions())
        if (a->text() == title)
            return a->menu();
    return nullptr;
}

// The letter after the single '&' of a text, lower-cased; none without one.
std::optional<QChar> mnemonic(const QString &text)
{
    // Stopping one short of the end leaves a character to read after each '&'; a lone '&' at the
    // end counts as no mnemonic, and an empty text skips the loop.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        // Two '&' in a row stand for one shown in the text, so both are passed over: "A && &B"
        // goes on to the last '&' and gives b.
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return std::nullopt;
}

// The menus whose items share one mnemonic letter, with the letter: empty when every menu's are unique.
QStringList clashingMnemonics(QMenu *menu)
{
    QStringList clashes;
    // A fresh set for each menu: a letter may come back in a submenu, which the recursive call
    // checks with a set of its own.
    std::set<QChar> seen;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        // insert() reports false for a letter already there, so the later of two items is the one
        // listed; items without a mnemonic are passed over.
        if (const std::optional<QChar> letter = mnemonic(a->text()); letter && !seen.insert(*letter).second)
            clashes << QStringLiteral("%1: %2").arg(menu->title(), a->text());
        if (a->menu())
            clashes << clashingMnemonics(a->menu());
    }
    return clashes;
}

// The texts of the widget's labels and buttons that share a mnemonic letter with another.
QStringList sharedMnemonics(QWidget *root)
{
    QStringList shared;
    std::set<QChar> seen;
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>())
        texts << label->text();
    // Buttons that the root would not show are left out. isVisibleTo can tell this even when the
    // root itself has not been shown, as with the compare dialog below.
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(root))
            texts << button->text();
    for (const QString &text : texts)
        if (const std::optional<QChar> letter = mnemonic(text); letter && !seen.insert(*letter).second)
            shared << text;
    return shared;
}

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

// Qt Test calls initTestCase once, then the test slots in the order of their declaration, with
// cleanup after each. All of them work on one object, so the folder and the profile carry over
// from test to test.
class GermanWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_iniPath;

    // An editor as nuvask starts one: the translations of the profile's choice first.
    std::unique_ptr<CNuvaskApp> start(const QStringList &files = {})
    {
        // The window takes its texts while it is built, so the translations have to be in place
        // first.
        InstallTranslations(ChosenLanguage(m_iniPath));
        AppOptions o = TestAppOptions(m_dir);
        // The editor must write to the same profile that ChosenLanguage reads, or a choice in its
        // menu would not reach the next start.
        o.iniPath = m_iniPath;
        return StartShownEditor(o, files);
    }

    QString game(const QString &name)
    {
        // Writes the file anew on each call, kSize zero bytes, so nothing an earlier test did to
        // it carries over; an empty path means the write failed.
        const QString path = m_dir.filePath(name);
        if (!WriteBytes(path, QByteArray(static_cast<qsizetype>(SaveImage::kSize), '\0')))
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_iniPath = m_dir.filePath(QStringLiteral("nuvask.ini"));
        const QString setting = qEnvironmentVariable("NUVASK_TEST_LANGUAGE_SETTING");
        if (setting.isEmpty()) {
            // This run writes no language to the profile, so German can only come from the system.
            QVERIFY2(QLocale::system().language() == QLocale::German, "run under LANG=de_DE.UTF-8");
        } else {
            // The system must speak something else here, or the German texts would not prove that
            // the setting in the profile had worked.
            QVERIFY2(QLocale::system().language() != QLocale::German, "run under a language other than German");
            QVERIFY(UpdateProfile(m_iniPath,
                                  [&](QSettings::SettingsMap &ini) { ini.insert(QLatin1String(kLanguageKey), setting); }));
        }
    }

    // Qt Test runs this after a failed test too. The handler set by the language test refers to
    // that test's locals, so it must not outlive them.
    void cleanup() { SetMessageBoxHandler({}); }

    void theMenusAreGerman()
    {
        auto app = start({game(QStringLiteral("SAVE1.GAM"))});
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        QCOMPARE(menuTitles(frame->menuBar()), QStringList({"&Datei", "&Bearbeiten", "&Ansicht", "&Hilfe"}));
        QCOMPARE(frame->GetAction(CommandId::FileNew)->text(), QStringLiteral("&Neu\tStrg+N"));
        QCOMPARE(frame->GetAction(CommandId::FileSaveAs)->text(), QStringLiteral("Speichern &unter...\tStrg+Umschalt+S"));
        QCOMPARE(frame->GetAction(CommandId::EditFields)->text(), QStringLiteral("&Felder bearbeiten...\tStrg+E"));
        QCOMPARE(frame->GetAction(CommandId::EditFields)->toolTip(), QStringLiteral("Felder bearbeiten (Strg+E)"));
        QCOMPARE(frame->GetAction(CommandId::FileOpen)->toolTip(), QStringLiteral("Öffnen"));
        QCOMPARE(frame->GetAction(CommandId::ViewFitToWindow)->statusTip(),
                 QStringLiteral("Die ganze Karte so groß zeigen, wie das Fenster erlaubt, auch wenn sich seine Größe ändert"));
        QCOMPARE(frame->GetRecentFileAction(0)->statusTip(), QStringLiteral("Diesen Spielstand öffnen"));
        QCOMPARE(frame->GetPlayersDock()->windowTitle(), QStringLiteral("Spieler"));
        QMenu *help = menuNamed(frame, QStringLiteral("&Hilfe"));
        QVERIFY(help);
        QCOMPARE(help->actions().constFirst()->text(), QStringLiteral("&Sprache"));
        QCOMPARE(help->actions().constLast()->text(), QStringLiteral("Ü&ber nuvask..."));
    }

    void everyMenuHasUniqueMnemonics()
    {
        auto app = start();
        QVERIFY(app);
        QStringList clashes;
        std::set<QChar> titles;
        for (QAction *title : app->GetMainFrame()->menuBar()->actions()) {
            // The titles are checked among themselves, here d, b, a and h, apart from the items of
            // each menu.
            QVERIFY(titles.insert(*mnemonic(title->text())).second);
            clashes << clashingMnemonics(title->menu());
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
    }

    // The players panel's headings and the status bar's names.
    void thePanelAndTheStatusBarAreGerman()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        QAbstractItemModel *model = frame->GetPlayersPanel()->table()->model();
        QStringList headings;
        for (int c = 0; c < model->columnCount(); ++c)
            headings << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, QStringList({"Farbe", "Spieler", "Rasse", "Kolonien", "Schiffe"}));
        QCOMPARE(frame->GetPlayersPanel()->table()->accessibleName(), QStringLiteral("Spieler"));
        QStringList purposes;
        for (QLabel *label : frame->statusBar()->findChildren<QLabel *>())
            if (!label->accessibleDescription().isEmpty())
                purposes << label->accessibleDescription();
        QCOMPARE(purposes, QStringList({"Position", "Unter dem Zeiger", "Zoom"}));
        QCOMPARE(frame->GetMapArea()->accessibleName(), QStringLiteral("Karte"));
        // [*] is the place where Qt shows the mark of a modified window; windowTitle() returns it
        // unchanged.
        QCOMPARE(frame->windowTitle(), QStringLiteral("Unbenannt[*] - nuvask"));
    }

    // The question is Qt's own box, with Qt's own buttons in German.
    void theSaveQuestionIsGermanWithQtsButtons()
    {
        const QString path = game(QStringLiteral("SAVE1.GAM"));
        auto app = start({path});
        QVERIFY(app);
        // Turns bit 0 of byte 10 on, 0 to 1 in the zero-filled game. The document has to count as
        // modified, or there would be nothing to ask about.
        QVERIFY(app->GetDocument().Edit(QStringLiteral("step"), [](SaveImage &image) { image.data()[10] ^= 1; }));
        QString text;
        QStringList buttons;
        QTimer poll;
        // SaveModified does not return while the box is open, so the box has to be read and
        // answered from a timer that fires inside its event loop.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stopped before the click so that a further tick cannot list the buttons twice.
            poll.stop();
            text = box->text();
            for (QAbstractButton *b : box->buttons())
                buttons << plain(b->text());
            box->button(QMessageBox::Cancel)->click();
        });
        poll.start(10);
        QVERIFY(!app->SaveModified());
        QCOMPARE(text, QStringLiteral("Änderungen an %1 speichern?").arg(QDir::toNativeSeparators(path)));
        // Platforms order the buttons of a message box differently, so they are compared sorted.
        buttons.sort();
        QCOMPARE(buttons, QStringList({"Abbrechen", "Ja", "Nein"}));
        QVERIFY(app->GetDocument().IsModified());
    }

    void theAboutBoxIsGerman()
    {
        CAboutDlg about;
        QCOMPARE(about.windowTitle(), QStringLiteral("Über Nuvask"));
        QStringList labels;
        for (QLabel *label : about.findChildren<QLabel *>())
            labels << label->text();
        // The macro has to be a string literal, as it is joined with "Version " when compiled; on
        // failure the message lists the labels found.
        QVERIFY2(labels.contains(QStringLiteral("Version " NUVASK_PROJECT_VERSION)), qPrintable(labels.join(QLatin1Char('|'))));
        QCOMPARE(about.findChild<QCheckBox *>()->text(), QStringLiteral("Beim Start anzeigen"));
        QCOMPARE(about.findChild<QCheckBox *>()->accessibleName(), QStringLiteral("Beim Start anzeigen"));
        QCOMPARE(about.findChild<QPushButton *>()->text(), QStringLiteral("OK"));
    }

    // Find System, Edit Fields and Compare With, the windows of the shell.
    void theShellsDialogsAreGerman()
    {
        auto app = start({game(QStringLiteral("SAVE1.GAM"))});
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        frame->GetAction(CommandId::EditFindSystem)->trigger();
        // QTRY_VERIFY keeps running events until the dialog exists and is shown, or its time is
        // up; the null check has to come first.
        QTRY_VERIFY(frame->GetFindDialog() && frame->GetFindDialog()->isVisible());
        QCOMPARE(frame->GetFindDialog()->windowTitle(), QStringLiteral("System suchen"));
        QCOMPARE(frame->GetFindDialog()->systemBox()->accessibleName(), QStringLiteral("System"));
        frame->GetFindDialog()->close();

        frame->GetAction(CommandId::EditFields)->trigger();
        CEditFieldsDlg *fields = nullptr;
        // The search is inside the macro so that it is repeated on each try; fields stays null
        // until the dialog exists.
        QTRY_VERIFY((fields = frame->findChild<CEditFieldsDlg *>()) && fields->isVisible());
        QCOMPARE(fields->windowTitle(), QStringLiteral("Felder bearbeiten"));
        auto *tree = fields->findChild<QTreeView *>();
        QVERIFY(tree);
        QCOMPARE(tree->accessibleName(), QStringLiteral("Felder"));
        QStringList headings;
        for (int c = 0; c < tree->model()->columnCount(); ++c)
            headings << tree->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, QStringList({"Feld", "Wert", "Offset", "Typ"}));
        QStringList buttons;
        for (QPushButton *b : fields->findChildren<QPushButton *>())
            buttons << b->text();
        buttons.sort();
        QCOMPARE(buttons, QStringList({"&Schließen", "Set&zen"}));
        QVERIFY2(sharedMnemonics(fields).isEmpty(), qPrintable(sharedMnemonics(fields).join(QLatin1Char('|'))));
        fields->close();

        // One line and two lines, since German needs "Änderung" for one and "Änderungen" for more.
        for (const auto &[count, shown] :
             {std::pair{1, "Von SAVE2.GAM zum geöffneten Spielstand: 1 von 1 Änderung angezeigt"},
              std::pair{2, "Von SAVE2.GAM zum geöffneten Spielstand: 2 von 2 Änderungen angezeigt"}}) {
            QStringList lines;
            for (int i = 0; i < count; ++i)
                lines << QStringLiteral("line %1").arg(i);
            CCompareDlg compare(m_dir.filePath(QStringLiteral("SAVE2.GAM")), lines);
            QCOMPARE(compare.windowTitle(), QStringLiteral("Vergleichen mit"));
            QStringList labels;
            for (QLabel *label : compare.findChildren<QLabel *>())
                labels << label->text();
            QCOMPARE(labels, QStringList({QString::fromUtf8(shown)}));
        }
        const CompareResult fromOpen;
        // Given a pointer to a second result, the dialog is expected to offer &Umkehren beside its
        // other buttons. fromOpen is declared first, so it outlives the dialog that gets its
        // address.
        CCompareDlg swappable(m_dir.filePath(QStringLiteral("SAVE2.GAM")), CompareResult{}, &fromOpen);
        QStringList compareButtons;
        for (QPushButton *b : swappable.findChildren<QPushButton *>())
            compareButtons << b->text();
        compareButtons.sort();
        QCOMPARE(compareButtons, QStringList({"&Felder bearbeiten", "&Kopieren", "&Schließen", "&Umkehren"}));
        QVERIFY2(sharedMnemonics(&swappable).isEmpty(), qPrintable(sharedMnemonics(&swappable).join(QLatin1Char('|'))));
    }

#ifdef NUVASK_HAS_HISTORY
    void theHistoryWindowIsGerman()
    {
        auto app = start({game(QStringLiteral("SAVE1.GAM"))});
        QVERIFY(app);
        // Declared after app, so the window is destroyed before the document it was given.
        HistoryWindow history(app->GetDocument());
        history.show();
        QCOMPARE(history.windowTitle(), QStringLiteral("Verlauf"));
        QCOMPARE(HistoryWindow::measureText(Measure::Colonies), QStringLiteral("Kolonien"));
        QStringList buttons;
        for (QPushButton *b : history.findChildren<QPushButton *>())
            buttons << b->text();
        buttons.sort();
        QCOMPARE(buttons, QStringList({"&CSV exportieren...", "&Geöffneten Spielstand hinzufügen", "Behalten",
                                       "Nach &oben", "Nach &unten", "Spielstände &hinzufügen..."}));
        QVERIFY2(sharedMnemonics(&history).isEmpty(), qPrintable(sharedMnemonics(&history).join(QLatin1Char('|'))));
    }
#endif

    // The Tables window: its tabs, the headings that are words (field names stay the game's), and
    // each tab's mnemonics.
    void theTablesWindowIsGerman()
    {
        auto app = start({game(QStringLiteral("SAVE1.GAM"))});
        QVERIFY(app);
        CTablesDlg tables(app->GetDocument(), QString());
        tables.show();
        QCOMPARE(tables.windowTitle(), QStringLiteral("Tabellen"));
        QStringList tabs;
        for (int t = 0; t < tables.tabs()->count(); ++t)
            tabs << tables.tabs()->tabText(t);
        QCOMPARE(tabs, QStringList({"Systeme", "Planeten", "Kolonien", "Schiffe", "Anführer", "Spieler"}));
        // A tab's own controls beside the window's buttons outside the tabs (Close).
        QStringList outside;
        for (QPushButton *b : tables.findChildren<QPushButton *>())
            if (!tables.tabs()->isAncestorOf(b))
                outside << b->text();
        QVERIFY(outside.contains(QStringLiteral("&Schließen")));
        for (int t = 0; t < tables.tabs()->count(); ++t) {
            tables.tabs()->setCurrentIndex(t);
            QWidget *page = tables.tabs()->widget(t);
            // Each tab starts again from the window's own buttons: two tabs may use the same
            // letter, but neither may take one of theirs, such as the s of &Schließen.
            QStringList texts = outside;
            for (QLabel *label : page->findChildren<QLabel *>())
                texts << label->text();
            for (QAbstractButton *button : page->findChildren<QAbstractButton *>())
                texts << button->text();
            std::set<QChar> seen;
            for (const QString &text : texts)
                if (const std::optional<QChar> letter = mnemonic(text))
                    QVERIFY2(seen.insert(*letter).second, qPrintable(tabs.at(t) + QStringLiteral(": ") + text));
        }
        QCOMPARE(tables.view(0)->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("System"));
    }

    // What the status bar shows is read, not typed back: the locale's own digits.
    void readingNumbersFollowTheLocale()
    {
        const QLocale kept;
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        const QString zoom = ZoomText(150);
        // Put back before the comparison, since a failing QCOMPARE leaves the function at once and
        // later tests would run with Arabic digits.
        QLocale::setDefault(kept);
        QCOMPARE(zoom, QStringLiteral("١٥٠ %"));
        QCOMPARE(ZoomText(150), QStringLiteral("150 %"));
    }

    // A value typed back keeps plain digits, whatever digits the locale reads in.
    void typedFieldsKeepPlainDigits()
    {
        auto app = start({game(QStringLiteral("SAVE1.GAM"))});
        QVERIFY(app);
        const QLocale kept;
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        // Only the building of the dialog falls under the Arabic locale, whose digits its spin box
        // must not take over.
        CEditFieldsDlg fields(app->GetDocument(), m_iniPath, app->GetMainFrame());
        QLocale::setDefault(kept);
        auto *number = fields.findChild<QDoubleSpinBox *>();
        QVERIFY(number);
        // setValue keeps to the range, so a value above the old maximum would be cut down without
        // this.
        number->setRange(0, 100000);
        number->setValue(15180);
        // Neither other digits nor a group separator: German would read 15.180.
        QCOMPARE(number->text(), QStringLiteral("15180"));
    }

    // Help > Language keeps the choice for the next start, which then speaks it.
    void theLanguageMenuSwitchesAtTheNextStart()
    {
        const QSettings::SettingsMap before = ReadProfile(m_iniPath);
        {
            auto app = start();
            QVERIFY(app);
            QMenu *help = menuNamed(app->GetMainFrame(), QStringLiteral("&Hilfe"));
            QVERIFY(help);
            QMenu *languages = help->actions().constFirst()->menu();
            QVERIFY(languages);
            QStringList names;
            QAction *english = nullptr;
            for (QAction *a : languages->actions()) {
                names << a->text();
                if (a->text() == QLatin1String("English"))
                    english = a;
            }
            QCOMPARE(names, QStringList({"Systemstandard", "English", "Deutsch"}));
            // Index 2 is "Deutsch", checked when the profile holds the setting; without one, index
            // 0, "Systemstandard", is checked.
            QCOMPARE(languages->actions().at(before.contains(QLatin1String(kLanguageKey)) ? 2 : 0)->isChecked(), true);
            QStringList said;
            // Takes the place of the message box, so nothing waits for a click while the action is
            // triggered.
            SetMessageBoxHandler([&](const MessageRequest &r) {
                said << r.text;
                return MessageAnswer::Ok;
            });
            english->trigger();
            QCOMPARE(said, QStringList({"Die neue Sprache gilt ab dem nächsten Start von Nuvask."}));
            QCOMPARE(ReadProfile(m_iniPath).value(QLatin1String(kLanguageKey)).toString(), QStringLiteral("en"));
            // Until then the window stays as it was built.
            QCOMPARE(menuTitles(app->GetMainFrame()->menuBar()).constFirst(), QStringLiteral("&Datei"));
        }
        {
            // The first editor is gone at the end of its block; this start() reads "en" from the
            // profile and installs English before the new window is built.
            auto app = start();
            QVERIFY(app);
            QCOMPARE(menuTitles(app->GetMainFrame()->menuBar()), QStringList({"&File", "&Edit", "&View", "&Help"}));
            CCompareDlg compare(m_dir.filePath(QStringLiteral("SAVE2.GAM")), QStringList{QStringLiteral("one")});
            QCOMPARE(compare.findChild<QLabel *>()->text(), QStringLiteral("From SAVE2.GAM to the open game: 1 of 1 change shown"));
        }
        // Assigning the whole map also removes the language key when the profile had none before.
        QVERIFY(UpdateProfile(m_iniPath, [&](QSettings::SettingsMap &ini) { ini = before; }));
        // Translations belong to the process, not to a window, so German has to be installed again
        // after the English start.
        InstallTranslations(ChosenLanguage(m_iniPath));
        QCOMPARE(QCoreApplication::translate("CommandTable", "&File"), QStringLiteral("&Datei"));
    }
};

// Makes the main function, with a QApplication; the class is declared in a .cpp file, so what moc
// makes of it is included below.
QTEST_MAIN(GermanWindowTest)
#include "GermanWindowTest.moc"
