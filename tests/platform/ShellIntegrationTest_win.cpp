// The Windows file association, written into a key of the test's own and read back with the
// registry's own calls.
#include "ShellIntegration.h"
#include "ShellIntegration_win.h"

#include <QUuid>
#include <QtTest>

#include <windows.h>

#include <optional>
#include <string>

using namespace nuvask;

namespace {

std::optional<QString> defaultValue(const QString &key)
{
    wchar_t buffer[1024];
    DWORD bytes = sizeof(buffer);
    if (RegGetValueW(HKEY_CURRENT_USER, key.toStdWString().c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return QString::fromWCharArray(buffer);
}

} // namespace

class ShellIntegrationTest : public QObject
{
    Q_OBJECT

    QString m_root = QStringLiteral("Software\\NuvaskTest-") + QUuid::createUuid().toString(QUuid::Id128);
    QString m_classes = m_root + QStringLiteral("\\Classes");

    QString key(const char *sub) const { return m_classes + QLatin1Char('\\') + QLatin1String(sub); }

private slots:
    void cleanup() { RegDeleteTreeW(HKEY_CURRENT_USER, m_root.toStdWString().c_str()); }

    void associationIsWrittenAndReadsBack()
    {
        // A folder with letters beyond ASCII and a space, as a user's profile may have.
        const QString exe = QStringLiteral("C:/Users/Zoë Ångström/Nuvask 1/nuvask.exe");
        const RegistryRegistration result = RegisterFileTypesInRegistry(exe, m_classes);
        QVERIFY2(result.outcome.ok(), result.outcome.error().c_str());
        QCOMPARE(result.valuesWritten, 4);

        // Key names are case-blind: the one key serves both spellings of the extension.
        QCOMPARE(defaultValue(key(".GAM")), QStringLiteral("Nuvask.Document"));
        QCOMPARE(defaultValue(key(".gam")), QStringLiteral("Nuvask.Document"));
        QCOMPARE(defaultValue(key("Nuvask.Document")), QStringLiteral("MOO2 Document"));
        const QString quoted = QStringLiteral("\"C:\\Users\\Zoë Ångström\\Nuvask 1\\nuvask.exe\"");
        QCOMPARE(defaultValue(key("Nuvask.Document\\DefaultIcon")), quoted + QStringLiteral(",0"));
        QCOMPARE(defaultValue(key("Nuvask.Document\\shell\\open\\command")), quoted + QStringLiteral(" \"%1\""));
    }

    void onlyWhatDiffersIsWrittenAgain()
    {
        const QString exe = QStringLiteral("C:/Games/nuvask.exe");
        QCOMPARE(RegisterFileTypesInRegistry(exe, m_classes).valuesWritten, 4);
        QCOMPARE(RegisterFileTypesInRegistry(exe, m_classes).valuesWritten, 0);

        // The program moved: its icon and command follow, the rest stays.
        const RegistryRegistration moved = RegisterFileTypesInRegistry(QStringLiteral("D:/Nuvask/nuvask.exe"), m_classes);
        QVERIFY2(moved.outcome.ok(), moved.outcome.error().c_str());
        QCOMPARE(moved.valuesWritten, 2);
        QCOMPARE(defaultValue(key("Nuvask.Document\\shell\\open\\command")), QStringLiteral("\"D:\\Nuvask\\nuvask.exe\" \"%1\""));

        // A value someone else changed is put back.
        const std::wstring ext = key(".GAM").toStdWString();
        const std::wstring other = L"Other.Program";
        QCOMPARE(RegSetKeyValueW(HKEY_CURRENT_USER, ext.c_str(), nullptr, REG_SZ, other.c_str(),
                                 static_cast<DWORD>((other.size() + 1) * sizeof(wchar_t))),
                 LSTATUS(ERROR_SUCCESS));
        QCOMPARE(RegisterFileTypesInRegistry(QStringLiteral("D:/Nuvask/nuvask.exe"), m_classes).valuesWritten, 1);
        QCOMPARE(defaultValue(key(".gam")), QStringLiteral("Nuvask.Document"));
    }
};

QTEST_GUILESS_MAIN(ShellIntegrationTest)
#include "ShellIntegrationTest_win.moc"
