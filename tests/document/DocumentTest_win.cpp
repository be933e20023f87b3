// Save where only Windows can fail it: the game held open by another program that shares
// nothing, and the read-only attribute set by Windows' own call.
#include "GameFiles.h"
#include "NuvaskDoc.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <windows.h>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Gives Windows' own message for an error code, as Qt fetches it, without its closing full stop.
// The expected texts below put their own full stop after the cause, so a message kept whole would
// end in two.
QString systemCause(DWORD code)
{
    QString text = qt_error_string(static_cast<int>(code)).trimmed();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

class DocumentWinTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A game on disk and a document that holds it with one byte edited.
    QString openEdited(CNuvaskDoc &doc, const QByteArray &old)
    {
        // The random name keeps each game apart from others in the shared directory.
        const QString target = m_dir.filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".GAM"));
        // QVERIFY cannot be used here because it returns no value, so failure is reported as an
        // empty path, which the callers check.
        if (!WriteBytes(target, old) || !doc.OnOpenDocument(target).ok())
            return QString();
        // The byte is changed straight in the image and not through an edit step, so the modified
        // flag has to be set by hand. XOR with 0xFF turns every bit, so the byte is sure to differ
        // from the one on disk.
        doc.GetImage().data()[3] ^= 0xFF;
        doc.SetModified(true);
        return target;
    }

    void checkKept(CNuvaskDoc &doc, const QString &target, const QByteArray &old)
    {
        QVERIFY(doc.IsModified());
        // Both sides are narrowed to an unsigned byte, since XOR yields an int and a plain char
        // may be negative: an old 0x01 must compare as 0xFE on both sides, not as -2 against 254.
        QCOMPARE(static_cast<std::uint8_t>(doc.GetImage().data()[3]), static_cast<std::uint8_t>(old[3] ^ 0xFF));
        QCOMPARE(doc.GetPathName(), target);
        QCOMPARE(ReadBytes(target), old);
        // Nothing left behind beside it.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QFileInfo(target).fileName()});
    }

private slots:
    // Runs after each test, also after a failed one. checkKept expects the game to be the only
    // file in the directory, so nothing may remain from the test before.
    void cleanup()
    {
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const std::wstring path = QDir::toNativeSeparators(m_dir.filePath(name)).toStdWString();
            // DeleteFileW refuses a read-only file, so the attribute goes first.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
        }
    }

    void gameHeldOpenByAnotherProgramKeepsTheGameAndTheFile()
    {
        const QByteArray old = GameBytes(5, 20);
        CNuvaskDoc doc;
        const QString target = openEdited(doc, old);
        QVERIFY(!target.isEmpty());

        const std::wstring native = QDir::toNativeSeparators(target).toStdWString();
        // The share mode of 0 makes other attempts to open the file fail with a sharing violation
        // for as long as this handle is open.
        const HANDLE held = CreateFileW(native.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(held != INVALID_HANDLE_VALUE);
        const std::optional<QString> error = FailureOf(doc.OnSaveDocument(target));
        // Closed before the first check on the result: a failing QVERIFY leaves the function at
        // once and would keep the file locked, and checkKept has to read it.
        CloseHandle(held);

        QVERIFY(error);
        QCOMPARE(*error, QStringLiteral("Cannot save %1:\n%2.").arg(QDir::toNativeSeparators(target), systemCause(ERROR_SHARING_VIOLATION)));
        checkKept(doc, target, old);

        // Once the other program lets go, the same save goes through.
        QCOMPARE(FailureOf(doc.OnSaveDocument(target)), std::nullopt);
        QVERIFY(!doc.IsModified());
        QCOMPARE(ReadBytes(target).at(3), static_cast<char>(old[3] ^ 0xFF));
    }

    void readOnlyAttributeKeepsTheGameAndTheFile()
    {
        const QByteArray old = GameBytes(6, 20);
        CNuvaskDoc doc;
        const QString target = openEdited(doc, old);
        QVERIFY(!target.isEmpty());
        const std::wstring native = QDir::toNativeSeparators(target).toStdWString();
        QVERIFY(SetFileAttributesW(native.c_str(), FILE_ATTRIBUTE_READONLY));

        const std::optional<QString> error = FailureOf(doc.OnSaveDocument(target));
        QVERIFY(error);
        // The cause expected here is the text from CauseText, where the sharing test expects
        // Windows' message.
        QCOMPARE(*error, QStringLiteral("Cannot save %1:\n%2.").arg(QDir::toNativeSeparators(target), CauseText(SystemError::ReadOnlyFile)));
        checkKept(doc, target, old);
        // The refused save must not have cleared the attribute either.
        QVERIFY(GetFileAttributesW(native.c_str()) & FILE_ATTRIBUTE_READONLY);
    }
};

QTEST_GUILESS_MAIN(DocumentWinTest)
#include "DocumentTest_win.moc"
