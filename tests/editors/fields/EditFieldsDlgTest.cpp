// Edit Fields on the demo galaxy: every field stored through the dialog's model reads back in
// dump, each Set is one undo step, and values a field cannot hold store nothing.
#include "EditFieldsDlg.h"
#include "FieldsModel.h"

#include "DialogTestSupport.h"
#include "GameTestSupport.h"
#include "NuvaskDoc.h"

#include <DemoGalaxy.h>
#include <FullGalaxy.h>
#include <GameDump.h>
#include <SaveImage.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QtTest>

#include <memory>
#include <string>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// The line of dump for a field: "star 3 Skai: x 254" gives "254".
std::string DumpValue(const SaveImage &image, const std::string &label, const std::string &path)
{
    // Dumps the whole image on each call and looks for the one line that starts with the label and
    // path. The space that ends the head keeps a path such as x from matching a longer one that
    // begins with x.
    const std::string text = tool::DumpText(image);
    const std::string head = label + ": " + path + " ";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        if (line.rfind(head, 0) == 0)
            return line.substr(head.size());
        at = end + 1;
    }
    // Returned in place of a value, so a failed comparison prints that the line was not found.
    return "(no line)";
}

// A value for the row other than the one it holds, as the editor gives it, and how dump shows it.
struct NewValue
{
    std::string text;
    std::string shown; // what the dump value must hold
};

// Chooses by the editor the field would get, and reads the present bytes so that numbers and bits
// come out changed. The text case gives the same word whatever the field holds.
NewValue Another(const FieldRow &r, const SaveImage &image)
{
    const Field &f = *r.slot.field;
    const std::uint8_t *bytes = image.data() + r.slot.offset;
    switch (EditorOf(r.slot)) {
    case EditorKind::Text:
        return {"Zq", "\"Zq\""};
    case EditorKind::Bits: {
        // Bit 0 turned over.
        std::string text;
        // The other bits are listed again as they are, because a Set replaces the whole field.
        // With bits 0 and 3 set the text is "3"; with only bit 2 set it becomes "0, 2".
        const bool had = bytes[0] & 1;
        for (int bit : SetBits(f, bytes))
            if (bit != 0)
                text += (text.empty() ? "" : ", ") + std::to_string(bit);
        if (!had)
            text = text.empty() ? "0" : "0, " + text;
        return {text, had ? "" : "[0"};
    }
    default: {
        const long long now = ReadNumber(f, bytes);
        // One more than now, or the minimum when the field is full: 7 gives 8, and a byte at 255
        // gives 0. The new number therefore stays inside the field's range.
        const long long next = now == MaxOf(f) ? MinOf(f) : now + 1;
        return {std::to_string(next), std::to_string(next)};
    }
    }
}

} // namespace

// Each test opens its own document and drives the model or the dialog over it, then looks at the
// result from outside: in the dump, in the image's bytes, in the undo stack or in the cells shown.
class EditFieldsDlgTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes the demo galaxy to disk and reads it back through OnOpenDocument, so the tests start
    // from a document opened like a user's. Gives null when the file cannot be written or opened,
    // so callers check it before use. Each call overwrites the same demo.GAM.
    std::unique_ptr<CNuvaskDoc> opened()
    {
        auto image = std::make_unique<SaveImage>();
        BuildDemoGalaxy(*image);
        const QString path = m_dir.filePath(QStringLiteral("demo.GAM"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        file.write(reinterpret_cast<const char *>(image->data()), SaveImage::kSize);
        // Closing flushes the buffered bytes, which the document is about to read from the same
        // path.
        file.close();
        auto doc = std::make_unique<CNuvaskDoc>();
        if (!doc->OnOpenDocument(path))
            return nullptr;
        return doc;
    }

private slots:
    void everyFieldStoredThroughTheModelReadsBackInDump()
    {
        auto doc = opened();
        QVERIFY(doc);
        CFieldsModel model(*doc);
        const FieldTree &tree = model.tree();
        int stored = 0;
        for (const TableLayout &t : Tables()) {
            // One record stands for its table, the first one in use. front() needs the table to
            // have at least one such record.
            const int record = tree.findRecord(t.name, RecordsInUse(doc->GetImage(), t).front());
            QVERIFY(record >= 0);
            // A stack of row numbers takes the place of recursion. Rows are popped from the back,
            // so the last child is visited first.
            std::vector<int> pending = {record};
            while (!pending.empty()) {
                const int n = pending.back();
                pending.pop_back();
                const FieldRow &r = tree.row(n);
                // One element of each list stands for the rest.
                if (r.kind == RowKind::List) {
                    // The second element is taken rather than the first, so its place in the list
                    // is not zero and a wrong element size would show. A list must have at least
                    // two children for this.
                    pending.push_back(r.children[1]);
                    continue;
                }
                // Children are queued before the kind is tested, so a field row that has children
                // of its own gets both its Set and a visit to them.
                pending.insert(pending.end(), r.children.begin(), r.children.end());
                if (r.kind != RowKind::Field)
                    continue;
                const NewValue v = Another(r, doc->GetImage());
                // The step is named by the record as the Set found it.
                const QString step = QString::fromLatin1(SetLabel(r));
                const Result result = model.set(n, v.text);
                QVERIFY2(result.ok(), result.error().c_str());
                // Read again after the Set, because the label can change with it: setting a star's
                // name changes the label under which dump prints the star.
                const FieldRow &now = tree.row(n);
                // index() counts the steps done so far, so the step just pushed is at index() - 1.
                QCOMPARE(doc->GetUndoStack().text(doc->GetUndoStack().index() - 1), step);
                // Dump prints a list whole on one line, so the element's index is cut off to find
                // it: techStates[5] is looked up as techStates.
                const std::string dumpPath = now.slot.element ? now.path.substr(0, now.path.find('[')) : now.path;
                const std::string dumped = DumpValue(doc->GetImage(), now.label, dumpPath);
                std::string expected = v.shown;
                if (now.slot.element) {
                    // The list's element n, in dump's "[a, b, ...]".
                    const std::size_t index = std::stoul(now.path.substr(now.path.rfind('[') + 1));
                    // Drops the outer brackets, leaving the elements parted by a comma and a
                    // space.
                    std::string list = dumped.substr(1, dumped.size() - 2);
                    // Each turn cuts one element from the front: from "4, 7, 9", index 2 leaves
                    // "9".
                    for (std::size_t k = 0; k < index; ++k)
                        list = list.substr(list.find(", ") + 2);
                    // For the last element there is no comma, and substr then takes all that is
                    // left.
                    QCOMPARE(list.substr(0, list.find(',')), expected);
                } else if (now.slot.field->kind == FieldKind::Bits) {
                    QVERIFY2(dumped.rfind("[" + expected.substr(std::min<std::size_t>(1, expected.size())), 0) == 0
                                 || (expected.empty() && dumped.rfind("[0", 0) != 0),
                             (now.path + " " + dumped).c_str());
                } else if (now.slot.field->kind == FieldKind::Text) {
                    QCOMPARE(dumped, expected);
                } else {
                    // A number, or a name with its number in brackets.
                    const bool same = dumped == expected
                                      || (dumped.size() > expected.size() + 2
                                          && dumped.substr(dumped.size() - expected.size() - 2) == "(" + expected + ")");
                    // For an expected 3, both "3" and a name followed by "(3)" pass. The length
                    // test comes first because the subtraction after it would wrap below zero on a
                    // short text.
                    QVERIFY2(same, (now.label + ": " + now.path + " " + dumped + " for " + expected).c_str());
                }
                ++stored;
            }
        }
        // Guards against a walk that finds few fields and so passes without checking much.
        QVERIFY(stored > 300);
    }

    // On a full galaxy, every record of every table is a row of the dialog's model, and every
    // field under it shows its decoded value, offset and type.
    void everyFieldOfAFullGalaxyCanBeRead()
    {
        auto image = std::make_unique<SaveImage>();
        testing::BuildFullGalaxy(*image);
        const QString path = m_dir.filePath(QStringLiteral("full.GAM"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(image->data()), SaveImage::kSize);
        file.close();
        CNuvaskDoc doc;
        QVERIFY(doc.OnOpenDocument(path));
        CFieldsModel model(doc);
        const FieldTree &tree = model.tree();
        // Goes up to the table's full count and not only over the records in use, which the full
        // galaxy makes possible.
        for (const TableLayout &t : Tables())
            for (int i = 0; i < t.count; ++i)
                QVERIFY2(model.indexOf(tree.findRecord(t.name, i)).isValid(), std::string(t.name).c_str());
        int fields = 0;
        // Rows lie in one flat vector, so counting through it reaches every field without walking
        // the tree.
        for (int n = 0; n < static_cast<int>(tree.rows().size()); ++n) {
            const FieldRow &r = tree.row(n);
            if (r.kind != RowKind::Field)
                continue;
            ++fields;
            // Asks the model as a view does, through an index and the display role, so the mapping
            // from row and column is checked along with the text.
            const auto cell = [&](int column) { return model.data(model.indexOf(n, column)).toString(); };
            QCOMPARE(cell(CFieldsModel::FieldColumn), QString::fromLatin1(r.name));
            QCOMPARE(cell(CFieldsModel::ValueColumn), QString::fromStdString(r.value));
            // An empty value is right only for a text field; a number or a set of bits always has
            // something to show.
            QVERIFY2(!r.value.empty() || r.slot.field->kind == FieldKind::Text, (r.label + ": " + r.path).c_str());
            QCOMPARE(cell(CFieldsModel::OffsetColumn), QString::fromStdString(OffsetText(r)));
            QCOMPARE(cell(CFieldsModel::TypeColumn), QString::fromStdString(TypeText(r)));
        }
        // Each ship alone holds a design with its pods.
        QVERIFY(fields > ShipRecord::kCount * 20);
    }

    void valuesAFieldCannotHoldStoreNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Most of these rows give a value one step past a limit, here 255 + 1, so a bound that is
        // off by one would let it through.
        QTest::newRow("u8") << "stars" << 0 << "size"
                            << "256"
                            << "size: 256 is outside 0 to 255";
        QTest::newRow("u16") << "stars" << 0 << "x"
                             << "65536"
                             << "x: 65536 is outside 0 to 65535";
        // One below the least 32-bit number, so the text has to be read into a wider type before
        // the range is checked.
        QTest::newRow("s32") << "players" << 0 << "credits"
                             << "-2147483649"
                             << "credits: -2147483649 is outside -2147483648 to 2147483647";
        QTest::newRow("s8") << "players" << 0 << "moneyBonus"
                            << "128"
                            << "moneyBonus: 128 is outside -128 to 127";
        QTest::newRow("element") << "players" << 0 << "techStates[5]"
                                 << "-1"
                                 << "techStates[5]: -1 is outside 0 to 255";
        // Bits are given by number and not as a mask: 8 means the ninth bit of a field that has
        // eight.
        QTest::newRow("bits") << "stars" << 0 << "visitedBy"
                              << "8"
                              << "visitedBy: bit 8 is outside 0 to 7";
        // A system's name keeps its zero inside the field.
        QTest::newRow("text") << "stars" << 0 << "name"
                              << "ABCDEFGHIJKLMNO"
                              << "name: a text of 15 characters is too long for 14";
    }

    void valuesAFieldCannotHoldStoreNothing()
    {
        QFETCH(QString, table);
        QFETCH(int, index);
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(QString, message);
        auto doc = opened();
        QVERIFY(doc);
        const auto before = CopyOf(doc->GetImage());
        CFieldsModel model(*doc);
        const int row = model.tree().findField(table.toStdString(), index, path.toStdString());
        // Tells a path that does not exist apart from a value that was refused.
        QVERIFY(row >= 0);
        const Result result = model.set(row, text.toStdString());
        QVERIFY(!result.ok());
        QCOMPARE(QString::fromStdString(result.error()), message);
        COMPARE_IMAGES(doc->GetImage(), *before);
        // A refused Set must leave no empty step behind for the user to undo.
        QCOMPARE(doc->GetUndoStack().count(), 0);
    }

    void undoOfASetRestoresTheBytesAndTheRow()
    {
        auto doc = opened();
        QVERIFY(doc);
        const auto before = CopyOf(doc->GetImage());
        CFieldsModel model(*doc);
        const int row = model.tree().findField("players", 1, "credits");
        QVERIFY(row >= 0);
        // A copy, since the row's value is replaced by the Set.
        const std::string old = model.tree().row(row).value;
        QVERIFY(model.set(row, "5000").ok());
        QCOMPARE(model.tree().row(row).value, std::string("5000"));
        QCOMPARE(doc->GetUndoStack().count(), 1);
        QCOMPARE(doc->GetUndoStack().text(0), QStringLiteral("Set ") + QString::fromLatin1(model.tree().row(row).label) + " credits");
        doc->Undo();
        COMPARE_IMAGES(doc->GetImage(), *before);
        // The test does not refresh the model: it has to follow the document's undo by itself.
        QCOMPARE(model.tree().row(row).value, old);
    }

    void theDialogOpensOnAFieldFiltersAndRefusesATextItCannotHold()
    {
        auto doc = opened();
        QVERIFY(doc);
        const auto before = CopyOf(doc->GetImage());
        // The dialog keeps its size in this file. The temporary folder keeps the test away from
        // real settings and goes away with the test object.
        const QString ini = m_dir.filePath(QStringLiteral("nuvask.ini"));
        {
            CEditFieldsDlg dlg(*doc, ini);
            QVERIFY(dlg.isSizeGripEnabled());
            auto *filter = buddy<QLineEdit>(&dlg, QStringLiteral("F&ilter"));
            QVERIFY(filter);
            // The capitals check that the filter ignores case.
            filter->setText(QStringLiteral("PLAYER 1 credits"));
            // Without a parent index rowCount counts the top rows only.
            QCOMPARE(dlg.model().rowCount(), 1);
            // Player 1's credits alone are left, and the filter opens them.
            const int credits = dlg.model().tree().findField("players", 1, "credits");
            // The tree still knows every field while the filter is on. Only the model's index
            // becomes invalid for a row that is filtered out.
            QVERIFY(dlg.model().indexOf(credits).isValid());
            QVERIFY(!dlg.model().indexOf(dlg.model().tree().findField("players", 0, "credits")).isValid());
            QVERIFY(dlg.treeView()->isExpanded(dlg.model().indexOf(credits).parent()));
            filter->clear();
            QVERIFY(dlg.showField("stars", 0, "name"));
            auto *value = buddy<QLineEdit>(&dlg, QStringLiteral("&Value"));
            QVERIFY(value);
            // U+0100 is the first character past Latin-1, while the rest of the text would fit.
            value->setText(QStringLiteral("Sol\u0100"));
            // The recorder has to exist before the click that raises the message.
            MessageBoxRecorder boxes;
            findButton(&dlg, QStringLiteral("&Set"))->click();
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("name: the text holds a character that the field cannot")});
            QCOMPARE(boxes.boxes().front().style & MessageStyle::IconMask, MessageStyle::IconError);
            COMPARE_IMAGES(doc->GetImage(), *before);
            // The same dialog must still work after the refusal, with no need to select the field
            // again.
            value->setText(QStringLiteral("Sol"));
            findButton(&dlg, QStringLiteral("&Set"))->click();
            QCOMPARE(QString::fromStdString(doc->GetImage().star(0).name()), QStringLiteral("Sol"));
            // A size set here, so that finding it again in the second dialog proves it was kept.
            dlg.resize(700, 500);
            dlg.done(QDialog::Accepted);
        }
        // Opened only after the first dialog is finished and destroyed, so the size can come only
        // from the file they share.
        CEditFieldsDlg again(*doc, ini);
        QCOMPARE(again.size(), QSize(700, 500));
    }

    // Enter in the value stores it as Set does, with every kind of editor; Enter in the filter
    // filters and stores nothing; neither closes the dialog.
    void enterStoresTheValueAndNeverCloses_data()
    {
        // The two rows bring up different editors. The shown column is the row's value, which puts
        // a text in quotes.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << "players" << 1 << "credits"
                                << "5000"
                                << "5000";
        QTest::newRow("text") << "stars" << 0 << "name"
                              << "Enterprise"
                              << "\"Enterprise\"";
    }

    void enterStoresTheValueAndNeverCloses()
    {
        QFETCH(QString, table);
        QFETCH(int, index);
        QFETCH(QString, path);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto doc = opened();
        QVERIFY(doc);
        MessageBoxRecorder boxes;
        CEditFieldsDlg dlg(*doc, QString());
        dlg.show();
        // Keyboard focus, which the keys below depend on, needs a window that is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto *filter = buddy<QLineEdit>(&dlg, QStringLiteral("F&ilter"));
        QVERIFY(filter);
        filter->setFocus();
        QTest::keyClicks(filter, QStringLiteral("credits"));
        // Return in a QDialog presses the default button unless something takes the key first, so
        // this could store a value or close the dialog.
        QTest::keyClick(filter, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QCOMPARE(doc->GetUndoStack().count(), 0);

        // The filter still says credits here, and in the text row showField has to reach a star's
        // name all the same.
        QVERIFY(dlg.showField(table.toStdString(), index, path.toStdString()));
        const int row = dlg.model().tree().findField(table.toStdString(), index, path.toStdString());
        // Asked for as a plain QWidget because the kind of editor depends on the field.
        QWidget *value = buddy<QWidget>(&dlg, QStringLiteral("&Value"));
        QVERIFY(value);
        // The editor shown is the one the label names; keys go to what has the focus in it.
        value->setFocus();
        QWidget *typing = QApplication::focusWidget();
        QVERIFY(typing);
        // Selects the old content so that typing replaces it; otherwise 5000 would be joined to
        // the number already there.
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(value))
            spin->selectAll();
        else if (auto *line = qobject_cast<QLineEdit *>(value))
            line->selectAll();
        QTest::keyClicks(typing, typed);
        QTest::keyClick(typing, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        // Exactly one step: Return must not store once through the editor and again through a
        // button.
        QCOMPARE(doc->GetUndoStack().count(), 1);
        QCOMPARE(QString::fromStdString(dlg.model().tree().row(row).value), shown);
        QVERIFY(boxes.boxes().empty());
    }
};

QTEST_MAIN(EditFieldsDlgTest)
#include "EditFieldsDlgTest.moc"
