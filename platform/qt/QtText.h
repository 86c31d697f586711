// Texts between the Qt-free core (UTF-16 CString) and the widgets.
#pragma once

#include "CString.h"

#include <QString>

inline QString ToQString(const CString& text)
{
    return QString::fromUtf16(text.Str().data(), static_cast<qsizetype>(text.Str().size()));
}

inline CString FromQString(const QString& text)
{
    return CString(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}
