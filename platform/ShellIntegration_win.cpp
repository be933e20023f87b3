/*
 * Builds four default values under a classes key, compares each with the registry and writes those
 * that differ. One failed write doesn't stop the others; the first cause stays in the outcome,
 * which is all that RegisterWithShell hands on. Text is converted to wide strings once per entry,
 * for both the comparison and the write.
 */
#include "ShellIntegration.h"
#include "ShellIntegration_win.h"

#include <QDir>

#include <windows.h>

#include <shlobj.h>

#include <optional>
#include <string>

namespace nuvask {

namespace {

std::wstring wide(const QString &s)
{
    return s.toStdWString();
}

// A missing key or a value that isn't a plain string gives nullopt, which equals no text, so the
// caller writes it.
std::optional<std::wstring> readDefault(const std::wstring &key)
{
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    // The size is in bytes: 32 give 16 characters plus a spare one.
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value.data(), &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    // Cut at the first null, since leftover terminators would make every comparison fail.
    value.resize(wcslen(value.c_str()));
    return value;
}

QString systemMessage(LSTATUS status)
{
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   static_cast<DWORD>(status), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    // System messages end in a line break, which would split the error text.
    QString message = text ? QString::fromWCharArray(text).trimmed() : QStringLiteral("error %1").arg(status);
    // FormatMessageW allocated the buffer; LocalFree accepts null when it found no text.
    LocalFree(text);
    return message;
}

} // namespace

RegistryRegistration RegisterFileTypesInRegistry(const QString &executable, const QString &classesKey)
{
    const QString exe = QLatin1Char('"') + QDir::toNativeSeparators(executable) + QLatin1Char('"');
    const QString progId = classesKey + QLatin1Char('\\') + QLatin1String(kShellProgId);
    const struct
    {
        QString key, value;
    } entries[] = {
        {classesKey + QStringLiteral("\\.GAM"), QLatin1String(kShellProgId)},
        {progId, QLatin1String(kShellTypeName)},
        {progId + QStringLiteral("\\DefaultIcon"), exe + QStringLiteral(",0")},
        {progId + QStringLiteral("\\shell\\open\\command"), exe + QStringLiteral(" \"%1\"")},
    };

    RegistryRegistration result;
    for (const auto &entry : entries) {
        const std::wstring key = wide(entry.key), value = wide(entry.value);
        if (readDefault(key) == value)
            continue;
        // Creates missing keys on the way. The size counts the terminator: "Nuvask.Document" has
        // 15 characters, so 32 bytes.
        const LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), nullptr, REG_SZ, value.c_str(),
                                               static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        if (status != ERROR_SUCCESS) {
            if (result.outcome)
                result.outcome = Result::failure(
                    QStringLiteral("Cannot write HKEY_CURRENT_USER\\%1: %2").arg(entry.key, systemMessage(status)).toStdString());
            continue;
        }
        ++result.valuesWritten;
    }
    if (result.valuesWritten > 0 && classesKey == QLatin1String(kUserClassesKey))
        SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return result;
}

Result RegisterWithShell(const QString &executable, const QString &)
{
    return RegisterFileTypesInRegistry(executable).outcome;
}

} // namespace nuvask
