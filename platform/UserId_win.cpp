/*
 * Returns the SID of the process token's user as text, or an empty string when a step fails.
 */
#include "UserId.h"

#include <windows.h>

#include <sddl.h>

#include <vector>

namespace nuvask {

QString CurrentUserId()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return QString();
    DWORD size = 0;
    // With no buffer this call only reports the needed size; size stays 0 if it reports nothing.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    QString id;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        LPWSTR text = nullptr;
        if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid, &text)) {
            id = QString::fromWCharArray(text);
            LocalFree(text);
        }
    }
    CloseHandle(token);
    return id;
}

} // namespace nuvask
