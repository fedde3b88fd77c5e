#include "Strings/CPStringUtils.h"

#include "kernel/Unicode.h"

CPString CPStringUtils::narrow(std::wstring_view text)
{
    return CPString(text);
}

std::string CPStringUtils::narrowToStdString(std::wstring_view text)
{
    return Platform::ToUtf8(text);
}

void CPStringUtils::narrowAndAppend(InternalNoravCP::FormatBuffer& buffer, std::wstring_view text)
{
    buffer.appendFormattedArgument(narrowToStdString(text));
}

std::wstring CPStringUtils::widenTo_wstring(const CPString& text)
{
    return Platform::FromUtf8(text.View());
}
