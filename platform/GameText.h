// Save files hold single-byte text; Latin-1 keeps every byte as one character both ways.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace nuvask {

// Text of the image and the names of the game's tables alike.
inline QString FromGameText(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToGameText(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace nuvask
