// The document's edits and their steps: what a step holds, undo and redo of exactly its bytes,
// the clean state and the modified flag, and what empties the stack.
#include "GameFiles.h"
#include "GameTestSupport.h"
#include "NuvaskDoc.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Flips one byte, as a dialog's smallest edit does.
auto flip(std::size_t offset)
{
    return [offset](SaveImage &image) { image.data()[offset] ^= 0x5A; };
}

} // namespace

class UndoStackTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString game(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        if (!WriteBytes(path, bytes))
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }

    // A document with a game opened.
    std::unique_ptr<CNuvaskDoc> opened(int seed = 1, int tail = 0)
    {
        auto doc = std::make_unique<CNuvaskDoc>();
        if (!doc->OnOpenDocument(game(QStringLiteral("game%1.GAM").arg(seed), GameBytes(seed, tail))).ok())
            return nullptr;
        return doc;
    }

private slots:
    void anEditIsOneStepThatUndoAndRedoRestoreExactly()
    {
        auto doc = opened();
        QVERIFY(doc);
        const auto original = CopyOf(doc->GetImage());
        QSignalSpy restored(doc.get(), &CNuvaskDoc::imageRestored);
        QVERIFY(doc->Edit(QStringLiteral("Edit Ships"), [](SaveImage &image) {
            image.data()[ShipRecord::kTableOffset] ^= 0x01;
            image.data()[SaveImage::kSize - 1] ^= 0x80;
            image.ship(7).setX(1234);
        }));
        const auto edited = CopyOf(doc->GetImage());
        QUndoStack &stack = doc->GetUndoStack();
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.undoText(), QStringLiteral("Edit Ships"));
        QCOMPARE(restored.count(), 0); // the edit itself is no restore

        stack.undo();
        COMPARE_IMAGES(doc->GetImage(), *original);
        QCOMPARE(stack.redoText(), QStringLiteral("Edit Ships"));
        stack.redo();
        COMPARE_IMAGES(doc->GetImage(), *edited);
        QCOMPARE(restored.count(), 2);
    }

    // Undo takes back the step's bytes and no others: a byte written outside any step since
    // (such as a lane mask that Save recomputes) stays.
    void undoWritesOnlyTheStepsBytes()
    {
        auto doc = opened();
        QVERIFY(doc);
        QVERIFY(doc->Edit(QStringLiteral("Edit Heroes"), flip(5000)));
        doc->GetImage().data()[5008] ^= 0xFF;
        doc->GetImage().data()[4999] ^= 0xFF;
        const auto outside = CopyOf(doc->GetImage());
        doc->GetUndoStack().undo();
        outside->data()[5000] ^= 0x5A;
        COMPARE_IMAGES(doc->GetImage(), *outside);
    }

    void anActionThatChangesNoByteLeavesNoStep()
    {
        auto doc = opened();
        QVERIFY(doc);
        QVERIFY(!doc->Edit(QStringLiteral("Edit Players"), [](SaveImage &) {}));
        // Written and written back: the image is as before.
        QVERIFY(!doc->Edit(QStringLiteral("Edit Players"), [](SaveImage &image) {
            image.data()[100] ^= 0xFF;
            image.data()[100] ^= 0xFF;
        }));
        QCOMPARE(doc->GetUndoStack().count(), 0);
        QVERIFY(!doc->IsModified());
    }

    void nothingIsRecordedWhileNoGameIsLoaded()
    {
        CNuvaskDoc doc;
        bool ran = false;
        QVERIFY(!doc.Edit(QStringLiteral("Edit Ships"), [&](SaveImage &image) {
            ran = true;
            image.data()[10] = 1;
        }));
        QVERIFY(ran);
        QCOMPARE(doc.GetUndoStack().count(), 0);
    }

    void anEditInsideAnotherBelongsToItsStep()
    {
        auto doc = opened();
        QVERIFY(doc);
        QVERIFY(doc->Edit(QStringLiteral("Edit Systems"), [&](SaveImage &image) {
            image.data()[10] ^= 1;
            QVERIFY(!doc->Edit(QStringLiteral("Edit Ships"), flip(20000)));
        }));
        QCOMPARE(doc->GetUndoStack().count(), 1);
        QCOMPARE(doc->GetUndoStack().undoText(), QStringLiteral("Edit Systems"));
    }

    // The modified flag is the clean state: undo and redo reach or leave it, an edit that
    // changes nothing keeps it, and SetModified(true) leaves it until the next save.
    void cleanStateAndModifiedFlag()
    {
        auto doc = opened();
        QVERIFY(doc);
        QUndoStack &stack = doc->GetUndoStack();
        QVERIFY(stack.isClean());
        QVERIFY(doc->Edit(QStringLiteral("A"), flip(1000)));
        QVERIFY(doc->IsModified());
        QVERIFY(doc->OnSaveDocument(doc->GetPathName()).ok());
        QVERIFY(stack.isClean());
        QVERIFY(!doc->IsModified());

        stack.undo(); // leaves the saved state
        QVERIFY(doc->IsModified());
        stack.redo(); // back at it
        QVERIFY(!doc->IsModified());

        QVERIFY(doc->Edit(QStringLiteral("B"), flip(2000)));
        QVERIFY(doc->IsModified());
        stack.undo();
        QVERIFY(!doc->IsModified());

        QSignalSpy changes(doc.get(), &CNuvaskDoc::modifiedChanged);
        QVERIFY(!doc->Edit(QStringLiteral("Edit Ships"), [](SaveImage &) {})); // opened and closed
        QVERIFY(!doc->IsModified());
        QVERIFY(!doc->Edit(QStringLiteral("Edit Ships"), [](SaveImage &image) {
            image.data()[4000] ^= 1;
            image.data()[4000] ^= 1; // changed and changed back before the close
        }));
        QVERIFY(!doc->IsModified());
        QCOMPARE(changes.count(), 0);

        doc->SetModified(true);
        QVERIFY(doc->IsModified());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.takeFirst().at(0).toBool(), true);
        stack.undo();
        stack.redo();
        QVERIFY(doc->IsModified()); // no step leads back to the saved state now
        doc->SetModified(false);
        QVERIFY(!doc->IsModified());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.takeFirst().at(0).toBool(), false);
        QVERIFY(doc->Edit(QStringLiteral("D"), flip(2500)));
        stack.undo();
        QVERIFY(!doc->IsModified()); // the state made clean is the one undo returns to

        // A new step after an undo past the saved state: the saved state cannot come back.
        stack.undo();
        QVERIFY(doc->Edit(QStringLiteral("C"), flip(3000)));
        stack.undo();
        QVERIFY(doc->IsModified());
    }

    void newAndOpenEmptyTheStackAndAFailedOpenKeepsIt()
    {
        auto doc = opened();
        QVERIFY(doc);
        QUndoStack &stack = doc->GetUndoStack();
        QVERIFY(doc->Edit(QStringLiteral("A"), flip(1000)));
        QVERIFY(doc->Edit(QStringLiteral("B"), flip(1001)));
        stack.undo();
        QVERIFY(!doc->OnOpenDocument(m_dir.filePath(QStringLiteral("absent.GAM"))).ok());
        QCOMPARE(stack.count(), 2);

        QVERIFY(doc->OnOpenDocument(game(QStringLiteral("other.GAM"), GameBytes(2))).ok());
        QCOMPARE(stack.count(), 0);
        QVERIFY(!stack.canUndo() && !stack.canRedo());
        QVERIFY(stack.isClean());

        QVERIFY(doc->Edit(QStringLiteral("C"), flip(1000)));
        doc->OnNewDocument();
        QCOMPARE(stack.count(), 0);
        QVERIFY(!doc->IsModified());
    }

    // Stranded ships are put back by Open as part of the game the steps start from.
    void thePutBackAtOpenIsNoStep()
    {
        QByteArray bytes = GameBytes(3);
        for (int i = 0; i < ShipRecord::kCount; ++i) // only ship 4 is stranded
            bytes[qsizetype(ShipRecord::kTableOffset + i * ShipRecord::kSize + ShipRecord::kStatus)] = 2;
        const qsizetype ship4 = qsizetype(ShipRecord::kTableOffset + 4 * ShipRecord::kSize);
        bytes[ship4] = 'S';
        bytes[ship4 + qsizetype(ShipRecord::kStatus)] = ShipStatus::kTravellingNonPlayer;
        bytes[ship4 + qsizetype(ShipRecord::kTurnsLeft)] = 0;

        CNuvaskDoc doc;
        QSignalSpy putBack(&doc, &CNuvaskDoc::shipsPutBack);
        QVERIFY(doc.OnOpenDocument(game(QStringLiteral("stranded.GAM"), bytes)).ok());
        QCOMPARE(putBack.count(), 1);
        QCOMPARE(putBack.at(0).at(0).toInt(), 1);
        QCOMPARE(doc.GetImage().ship(4).status(), ShipStatus::kAtSystem);
        QCOMPARE(doc.GetUndoStack().count(), 0);
        QVERIFY(!doc.IsModified());

        // An edit that strands a ship puts it back within its own step.
        QVERIFY(doc.Edit(QStringLiteral("Edit Ships"), [](SaveImage &image) {
            image.ship(9).design().setName("T");
            image.ship(9).setStatus(ShipStatus::kTravellingNonPlayer);
            image.ship(9).setTurnsLeft(0);
        }));
        QCOMPARE(putBack.count(), 2);
        QCOMPARE(doc.GetImage().ship(9).status(), ShipStatus::kAtSystem);
        doc.GetUndoStack().undo();
        doc.GetUndoStack().redo();
        QCOMPARE(doc.GetImage().ship(9).status(), ShipStatus::kAtSystem);
        QCOMPARE(putBack.count(), 2);
    }

    // Undo never reaches the tail: edited, undone and saved, the file is as it was opened.
    void anUndoneEditSavesTheFileAsItWas()
    {
        const QByteArray bytes = GameBytes(4, 2500);
        const QString path = game(QStringLiteral("tail.GAM"), bytes);
        CNuvaskDoc doc;
        QVERIFY(doc.OnOpenDocument(path).ok());
        QVERIFY(doc.Edit(QStringLiteral("A"), flip(0)));
        QVERIFY(doc.Edit(QStringLiteral("B"), flip(SaveImage::kSize - 1)));
        doc.GetUndoStack().undo();
        doc.GetUndoStack().undo();
        QVERIFY(doc.OnSaveDocument(path).ok());
        QCOMPARE(ReadBytes(path), bytes);
    }

    // 1,000 steps of single small edits, as a long session of dialog edits leaves them: the
    // stack keeps them all and holds far less than a copy of the image per step.
    void aThousandStepsHoldLittle()
    {
        auto doc = opened();
        QVERIFY(doc);
        const auto original = CopyOf(doc->GetImage());
        QUndoStack &stack = doc->GetUndoStack();
        const int steps = CNuvaskDoc::kUndoLimit;
        for (int i = 0; i < steps; ++i) {
            const StarRecord star = doc->GetImage().star(i % StarRecord::kCount);
            QVERIFY(doc->Edit(QStringLiteral("Edit Systems"),
                              [&](SaveImage &) { star.setName("Renamed" + std::to_string(i)); }));
        }
        QCOMPARE(stack.count(), steps);
        const std::size_t held = doc->UndoBytes();
        QVERIFY2(held < 1'000'000, qPrintable(QString::number(held)));
        QVERIFY(held >= std::size_t(steps) * 2 * 8); // at least a name's bytes, before and after

        // One more drops the oldest.
        QVERIFY(doc->Edit(QStringLiteral("Edit Systems"), flip(100)));
        QCOMPARE(stack.count(), steps);
        while (stack.canUndo())
            stack.undo();
        original->star(0).setName("Renamed0"); // the dropped step stays done
        COMPARE_IMAGES(doc->GetImage(), *original);
    }
};

QTEST_MAIN(UndoStackTest)
#include "UndoStackTest.moc"
