// The installable options: one string each, with name and value in modified camel case.
#include "featureaccess/NativeComQueuePropertyBagAccess.h"

#include "LowLevelFacilities/InternalNoravCP.h"
#include "spooler/PrinterPropertyBag.h"

namespace
{

constexpr std::wstring_view kUnderscoreMark = L"_UNS_";
constexpr std::wstring_view kDotMark = L"_DOT_";

bool IsUpper(wchar_t character)
{
    return character >= L'A' && character <= L'Z';
}

bool IsLower(wchar_t character)
{
    return character >= L'a' && character <= L'z';
}

wchar_t ToUpper(wchar_t character)
{
    return IsLower(character) ? character - L'a' + L'A' : character;
}

wchar_t ToLower(wchar_t character)
{
    return IsUpper(character) ? character - L'A' + L'a' : character;
}

CXString RestoreDotsAndDashes(CXString text)
{
    text.Replace(kDotMark, L".");
    text.Replace(L"_", L"-");
    return text;
}

// The underscore marks go first, so in "_DOT_UNS_" the middle underscore belongs to the second mark.
CXString RestorePunctuation(std::wstring_view text)
{
    CXString restored;
    for (size_t mark = text.find(kUnderscoreMark); mark != text.npos; mark = text.find(kUnderscoreMark))
    {
        restored += RestoreDotsAndDashes(text.substr(0, mark)) + L"_";
        text.remove_prefix(mark + kUnderscoreMark.size());
    }
    return restored + RestoreDotsAndDashes(text);
}

} // namespace

CXString NativeComQueuePropertyBagAccess::TryGetInstallableOption(IPrinterPropertyBag* queueBag,
                                                                  const CXString& optionName)
{
    CComBSTR value;
    const bool found = queueBag && SUCCEEDED(queueBag->GetString(GetInstallableOptionKey(optionName).ToBstr(), &value));
    return found ? ConvertModifiedCamelCaseToCpss(value) : CXString();
}

bool NativeComQueuePropertyBagAccess::GetInstallableOptions(InstallableOptions& options) const
{
    options.clear();
    for (const CXString& name : m_installableOptionNames)
    {
        CXString value;
        m_queueBag.GetPrinterPropertyBagString(GetInstallableOptionKey(name), value);
        if (!value.IsEmpty())
        {
            options.emplace_back(name, ConvertModifiedCamelCaseToCpss(value));
        }
    }
    return options.size() == m_installableOptionNames.size();
}

void NativeComQueuePropertyBagAccess::SetInstallableOptions(const InstallableOptions& options)
{
    std::vector<CXString> pending = m_installableOptionNames;
    for (const auto& [name, value] : options)
    {
        if (std::erase(pending, name) > 0)
        {
            m_queueBag.SetPrinterPropertyBagString(GetInstallableOptionKey(name),
                                                   ConvertCpssToModifiedCamelCase(value));
        }
    }
    for (const CXString& name : pending)
    {
        m_queueBag.SetPrinterPropertyBagString(GetInstallableOptionKey(name), L"");
    }
}

CXString NativeComQueuePropertyBagAccess::ConvertCpssToModifiedCamelCase(const CXString& cpss)
{
    CXString marked = CPString(cpss).toLowerAscii().toCXString();
    marked.Replace(L"_", kUnderscoreMark);
    marked.Replace(L".", kDotMark);

    const std::wstring_view text = marked.View();
    std::wstring camelCase;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != L'-')
        {
            camelCase += i == 0 ? ToUpper(text[i]) : text[i];
        }
        else
        {
            const bool beforeLetter = i + 1 < text.size() && IsLower(text[i + 1]);
            camelCase += beforeLetter ? ToUpper(text[++i]) : L'_';
        }
    }
    return camelCase;
}

CXString NativeComQueuePropertyBagAccess::ConvertModifiedCamelCaseToCpss(const CXString& camelCase)
{
    const CXString restored = RestorePunctuation(camelCase.View());
    std::wstring cpss;
    for (const wchar_t character : restored.View())
    {
        if (IsUpper(character) && !cpss.empty() && cpss.back() != L'-')
        {
            cpss += L'-';
        }
        cpss += ToLower(character);
    }
    return cpss;
}

CXString NativeComQueuePropertyBagAccess::GetInstallableOptionKey(const CXString& optionName)
{
    return InternalNoravCP::formatToCXString("Config:%s", ConvertCpssToModifiedCamelCase(optionName));
}
