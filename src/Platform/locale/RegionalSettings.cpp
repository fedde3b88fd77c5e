#include "locale/RegionalSettings.h"

#include "host/Locale.h"
#include "kernel/Guard.h"

#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <unicode/uchar.h>

namespace
{

// What the host chose; empty while the environment decides.
class HostChoice
{
public:
    std::string Get() const
    {
        const std::lock_guard lock(m_mutex);
        return m_value;
    }

    std::string Exchange(std::string value)
    {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_value, std::move(value));
    }

private:
    mutable std::mutex m_mutex;
    std::string m_value;
};

HostChoice g_languageTag;
HostChoice g_zoneName;

icu::Locale LocaleOfTag(const std::string& languageTag)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(languageTag, status);
    if (U_FAILURE(status))
    {
        throw std::invalid_argument("Malformed language tag: " + languageTag);
    }
    return locale;
}

icu::Locale LocaleOfEnvironment()
{
    const icu::Locale& locale = icu::Locale::getDefault();
    const bool namesNoLanguage = std::string_view(locale.getVariant()) == "POSIX" || locale.getLCID() == 0;
    return namesNoLanguage ? icu::Locale::getUS() : locale;
}

std::unique_ptr<icu::TimeZone> ZoneOfName(const std::string& zoneName)
{
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneName)));
    if (*zone == icu::TimeZone::getUnknown())
    {
        throw std::invalid_argument("Unknown time zone: " + zoneName);
    }
    return zone;
}

} // namespace

namespace Platform
{

icu::Locale UserLocale()
{
    const std::string languageTag = g_languageTag.Get();
    return languageTag.empty() ? LocaleOfEnvironment() : LocaleOfTag(languageTag);
}

std::unique_ptr<icu::TimeZone> MachineTimeZone()
{
    const std::string zoneName = g_zoneName.Get();
    return zoneName.empty() ? std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault()) : ZoneOfName(zoneName);
}

void CheckIcu(UErrorCode status)
{
    if (U_FAILURE(status))
    {
        Fail(HRESULT_FROM_WIN32(ERROR_GEN_FAILURE), u_errorName(status));
    }
}

std::wstring ToPlainText(const icu::UnicodeString& text)
{
    std::wstring plain;
    for (int32_t index = 0; index < text.length(); ++index)
    {
        const char16_t unit = text[index];
        if (!u_hasBinaryProperty(unit, UCHAR_BIDI_CONTROL))
        {
            plain += u_isUWhiteSpace(unit) ? L' ' : static_cast<wchar_t>(unit);
        }
    }
    return plain;
}

} // namespace Platform

namespace PlatformHost
{

ScopedUserLocale::ScopedUserLocale(const std::string& languageTag)
{
    LocaleOfTag(languageTag);
    m_previous = g_languageTag.Exchange(languageTag);
}

ScopedUserLocale::~ScopedUserLocale()
{
    g_languageTag.Exchange(std::move(m_previous));
}

ScopedTimeZone::ScopedTimeZone(const std::string& zoneName)
{
    ZoneOfName(zoneName);
    m_previous = g_zoneName.Exchange(zoneName);
}

ScopedTimeZone::~ScopedTimeZone()
{
    g_zoneName.Exchange(std::move(m_previous));
}

} // namespace PlatformHost
