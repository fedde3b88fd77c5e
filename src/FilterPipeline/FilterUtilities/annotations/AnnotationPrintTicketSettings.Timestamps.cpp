// The job's submit time as text, and the separators that it is written with.
#include "annotations/AnnotationPrintTicketSettings.h"

#include "AttributeBytes/AttributeBytesIndexedList.h"
#include "LowLevelFacilities/InternalNoravCP.h"
#include "LowLevelFacilities/Keyword.h"
#include "Strings/NoravUtilities.h"
#include "System/PrintJob.h"
#include "featureaccess/PrintTicketNoravPublicDocSettingsReaderWriter.h"
#include "locale/Locale.h"
#include "locale/TimeZone.h"

#include <algorithm>
#include <mutex>
#include <optional>

using namespace DataModelIds;

namespace
{

constexpr int kLocaleBufferSize = 260;
// LocaleSeparator turns down a longer gap between two fields and uses the fixed separator instead.
constexpr size_t kLongestSeparator = 3;
constexpr DWORD kJobInfoLevel = 2;
// Brings a difference in milliseconds to minutes, the unit in which Windows states the bias of a
// time zone.
constexpr LONG kMillisecondsPerMinute = 60000;

// No keyword occurs twice among this table and the date order, time and hour tables below, so a
// word offered to all four sets at most one field.
constexpr Keyword<tagValueEnum> kFormats[] = {
    {L"date-time", VAL_TIMESTAMP_FORMAT_DATE_TIME},
    {L"date", VAL_TIMESTAMP_FORMAT_DATE},
    {L"time", VAL_TIMESTAMP_FORMAT_TIME},
    {L"day-date-time", VAL_TIMESTAMP_FORMAT_DAY_DATE_TIME},
    {L"day-date", VAL_TIMESTAMP_FORMAT_DAY_DATE},
    {L"day-date-time-zone", VAL_TIMESTAMP_FORMAT_DAY_DATE_TIME_ZONE},
    {L"date-time-zone", VAL_TIMESTAMP_FORMAT_DATE_TIME_ZONE},
    {L"time-zone", VAL_TIMESTAMP_FORMAT_TIME_ZONE},
};

constexpr Keyword<tagValueEnum> kDateOrders[] = {
    {L"mdy", VAL_TIMESTAMP_DATE_MDY},
    {L"dmy", VAL_TIMESTAMP_DATE_DMY},
    {L"ymd", VAL_TIMESTAMP_DATE_YMD},
};

constexpr Keyword<tagValueEnum> kTimeFormats[] = {
    {L"hm", VAL_TIMESTAMP_TIME_HM},
    {L"hm-zone", VAL_TIMESTAMP_TIME_HM_ZONE},
};

constexpr Keyword<tagValueEnum> kHourFormats[] = {
    {L"hour-12", VAL_TIMESTAMP_HOUR_12},
    {L"hour-24", VAL_TIMESTAMP_HOUR_24},
};

// Of any other order, the month comes first.
constexpr Keyword<tagValueEnum> kDatePictures[] = {
    {L"d'//'M'//'yyyy", VAL_TIMESTAMP_DATE_DMY},
    {L"yyyy'//'M'//'d", VAL_TIMESTAMP_DATE_YMD},
};

// The fields of a locale's pictures, the shorter before the longer.
constexpr std::wstring_view kDateFields[] = {L"d",   L"M",   L"y",   L"g",    L"dd",   L"MM",   L"yy",   L"gg",
                                             L"ddd", L"MMM", L"yyy", L"dddd", L"MMMM", L"yyyy", L"yyyyy"};
// The order matters here too: were HH listed before H, FindField would end with the single letter,
// and the second one would be taken for part of the gap.
constexpr std::wstring_view kTimeFields[] = {L"H", L"h", L"m", L"s", L"HH", L"hh", L"mm", L"ss"};

// Where a separator is sought, in that order.
struct SeparatorSources
{
    // Asked for first, at the job level of the public settings. The feature below comes next, then
    // the locale's picture.
    const wchar_t* keyword;
    tagFeatureEnum feature;
    LCTYPE picture;
    std::span<const std::wstring_view> pictureFields;
    // Stands in when the picture yields no usable gap, and also when the separator found is blank.
    const wchar_t* otherwise;
};

constexpr SeparatorSources kDateSeparator{L"date-separator-api", FEAT_ANNOTATION_DATE_SEPARATOR, LOCALE_SSHORTDATE,
                                          kDateFields, L"/"};
constexpr SeparatorSources kTimeSeparator{L"time-separator-api", FEAT_ANNOTATION_TIME_SEPARATOR, LOCALE_STIMEFORMAT,
                                          kTimeFields, L":"};

// The initial values serve any text that is written before the separators of the process have been
// settled.
struct Separators
{
    CXString date = kDateSeparator.otherwise;
    CXString time = kTimeSeparator.otherwise;
};

std::mutex g_separatorsMutex;
// Shared by all objects in the process and empty until the first job with a time settles it.
// g_separatorsMutex must be held for reading and writing.
std::optional<Separators> g_separators;

// Returns a copy made under the lock, so the caller can format at leisure while another thread
// settles the separators.
Separators ProcessSeparators()
{
    const std::lock_guard lock(g_separatorsMutex);
    return g_separators.value_or(Separators());
}

// The longest of the fields that come first; npos and 0 when there is none.
std::pair<size_t, size_t> FindField(std::wstring_view picture, std::span<const std::wstring_view> fields)
{
    std::pair<size_t, size_t> first{std::wstring_view::npos, 0};
    for (const std::wstring_view field : fields)
    {
        const size_t position = picture.find(field);
        // Accepting an equal position lets a later, longer field replace a shorter one. In
        // "dd.MM.yyyy", "d" gives {0, 1} and "dd" then gives {0, 2}, while "MM" at 3 comes too
        // late to count.
        if (position != std::wstring_view::npos && position <= first.first)
        {
            first = {position, position + field.size()};
        }
    }
    return first;
}

// What stands between the first two fields of the locale's picture.
CXString LocaleSeparator(const SeparatorSources& sources)
{
    WCHAR buffer[kLocaleBufferSize] = {};
    // The result is not checked, because the zeroed buffer then stays an empty picture, in which
    // no field is found, and the fixed separator is returned.
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, sources.picture, buffer, kLocaleBufferSize);

    const std::wstring_view picture = buffer;
    // Cuts off the first field, so that the next one's position equals the length of the gap. From
    // "M/d/yyyy" remains "/d/yyyy", where "d" stands at 1 and the separator is "/". From "yyyy. M.
    // d." remains ". M. d.", which gives the two characters ". ".
    const std::wstring_view rest = picture.substr(FindField(picture, sources.pictureFields).second);
    const size_t length = FindField(rest, sources.pictureFields).first;
    // Also covers a picture with fewer than two fields, as npos is far above the limit. A length
    // of 0 means two fields that touch, with nothing between them.
    return length >= 1 && length <= kLongestSeparator ? rest.substr(0, length) : sources.otherwise;
}

// Tries the public settings, the attribute bytes and the locale in turn and stops at the first
// text that is not empty.
CXString JobSeparator(const SeparatorSources& sources,
                      const PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings,
                      const AttributeBytesIndexedList& attributes)
{
    bool specified = false;
    CXString separator;
    publicSettings.GetCurrentValueAsStringForJobLevelNoravPublicDocSettingsFeature(sources.keyword, specified,
                                                                                   separator);
    if (separator.IsEmpty())
    {
        separator = attributes.GetStringValue(sources.feature);
    }
    if (separator.IsEmpty())
    {
        separator = LocaleSeparator(sources);
    }
    // A separator made of spaces alone ends the search above, since it is not empty, but is then
    // replaced here by the fixed one.
    return separator.IsBlank() ? sources.otherwise : separator;
}

// This and the next two answer an empty text when the system fails.
CXString FormatDate(const SYSTEMTIME& time, const wchar_t* picture)
{
    // Zeroed, so that the text is empty and terminated even if the call writes nothing.
    WCHAR text[kLocaleBufferSize] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, picture, text, kLocaleBufferSize, nullptr);
    return text;
}

CXString FormatTime(const SYSTEMTIME& time, const wchar_t* picture)
{
    WCHAR text[kLocaleBufferSize] = {};
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, picture, text, kLocaleBufferSize);
    return text;
}

// The clocks may have changed since the job was submitted, so its bias, where known, tells which name is right.
CXString ZoneName(std::optional<LONG> bias)
{
    TIME_ZONE_INFORMATION zone{};
    const DWORD inForce = GetTimeZoneInformation(&zone);
    if (inForce == TIME_ZONE_ID_INVALID)
    {
        return {};
    }
    // Windows counts the bias as UTC minus local time, so daylight time has the smaller value.
    // With a zone bias of 300, a job submitted at 240 gets the daylight name, even if standard
    // time is in force by now. Without a known bias, the state of the clocks at this moment
    // decides.
    const bool isDaylightTime = bias ? *bias < zone.Bias : inForce == TIME_ZONE_ID_DAYLIGHT;
    return isDaylightTime ? zone.DaylightName : zone.StandardName;
}

LONGLONG UnixMilliseconds(const SYSTEMTIME& time)
{
    FILETIME fileTime{};
    SystemTimeToFileTime(&time, &fileTime);
    return Platform::ToUnixMilliseconds(fileTime);
}

// An empty part brings no space with it, so a failed date does not leave a gap at the front of the
// text.
CXString WithSpace(const CXString& part)
{
    return part.IsEmpty() ? part : part + L" ";
}

// True means that the keyword was recognised, even if the field already had a value and kept it.
bool OfferValue(std::map<tagFeatureEnum, tagValueEnum>& fields, tagFeatureEnum field, std::optional<tagValueEnum> value)
{
    if (value)
    {
        // try_emplace leaves an existing entry alone, so the first keyword for a field wins.
        fields.try_emplace(field, *value);
    }
    return value.has_value();
}

} // namespace

bool AnnotationPrintTicketSettings::TryToGetTimeStampFormatApiFromString(const CXString& keyword,
                                                                         TimestampFields& fields)
{
    return OfferValue(fields, FEAT_ANNOTATION_TIMESTAMP_FORMAT, FindValue(kFormats, keyword.View()));
}

bool AnnotationPrintTicketSettings::TryToGetTimeStampFormatDateApiFromString(const CXString& keyword,
                                                                             TimestampFields& fields)
{
    return OfferValue(fields, FEAT_ANNOTATION_TIMESTAMP_DATE_ORDER, FindValue(kDateOrders, keyword.View()));
}

bool AnnotationPrintTicketSettings::TryToGetTimeStampFormatTimeApiFromString(const CXString& keyword,
                                                                             TimestampFields& fields)
{
    return OfferValue(fields, FEAT_ANNOTATION_TIMESTAMP_TIME_FORMAT, FindValue(kTimeFormats, keyword.View()));
}

bool AnnotationPrintTicketSettings::TryToGetTimeStampFormatHourApiFromString(const CXString& keyword,
                                                                             TimestampFields& fields)
{
    return OfferValue(fields, FEAT_ANNOTATION_TIMESTAMP_HOUR_FORMAT, FindValue(kHourFormats, keyword.View()));
}

// Offers each keyword to the four tables and then copies what was found. From
// "date,mdy,hour-24,dmy" come the date format, the order MDY and the 24-hour clock, while "dmy" is
// ignored because the order is already taken. Words that no table knows have no effect.
void AnnotationPrintTicketSettings::ReadTimestampFields(const CXString& keywords, RawElement& raw)
{
    TimestampFields fields;
    for (const CXString& keyword : NoravUtilities::parseCharacterSeparatedStrings(keywords, L',', true, true))
    {
        TryToGetTimeStampFormatApiFromString(keyword, fields);
        TryToGetTimeStampFormatDateApiFromString(keyword, fields);
        TryToGetTimeStampFormatTimeApiFromString(keyword, fields);
        TryToGetTimeStampFormatHourApiFromString(keyword, fields);
    }

    // A field that no keyword named keeps the value it had in raw.
    const auto take = [&](tagFeatureEnum field, tagValueEnum& value) {
        value = fields.contains(field) ? fields[field] : value;
    };
    take(FEAT_ANNOTATION_TIMESTAMP_FORMAT, raw.timestampFormat);
    take(FEAT_ANNOTATION_TIMESTAMP_DATE_ORDER, raw.timestampDateOrder);
    take(FEAT_ANNOTATION_TIMESTAMP_TIME_FORMAT, raw.timestampTimeFormat);
    take(FEAT_ANNOTATION_TIMESTAMP_HOUR_FORMAT, raw.timestampHourFormat);
}

CXString AnnotationPrintTicketSettings::GetDateSeparatorByReverseEngineering()
{
    return LocaleSeparator(kDateSeparator);
}

CXString AnnotationPrintTicketSettings::GetTimeSeparatorByReverseEngineering()
{
    return LocaleSeparator(kTimeSeparator);
}

// The printing side may run under another locale than the user who chose the definition.
void AnnotationPrintTicketSettings::WriteLocaleSeparators(PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings)
{
    // The values go under the keywords that JobSeparator asks for first, ahead of the locale.
    for (const SeparatorSources& sources : {kDateSeparator, kTimeSeparator})
    {
        publicSettings.SetCurrentValueAsStringForNoravPublicDocSettingsFeature(sources.keyword, L"", true,
                                                                               LocaleSeparator(sources));
    }
}

// The first caller decides for the whole process: later calls change nothing, even when their job
// brings other separators. The lock is held during the lookup, so two threads cannot both settle
// them.
void AnnotationPrintTicketSettings::InitializeLocalizedDateAndTimeSeparatorsOnFirstUse(
    PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings, const AttributeBytesIndexedList& attributes)
{
    const std::lock_guard lock(g_separatorsMutex);
    if (!g_separators)
    {
        g_separators = Separators{JobSeparator(kDateSeparator, publicSettings, attributes),
                                  JobSeparator(kTimeSeparator, publicSettings, attributes)};
    }
}

// Asks the spooler for the submit time once and keeps it in local time. S_FALSE means that a time
// was already there, which still counts as success, and E_FAIL means that the job or the
// conversion could not be had and nothing was stored.
HRESULT AnnotationPrintTicketSettings::InitializeJobSubmitTimeInLocalTimeIfNotAlreadyInitialized(HANDLE printer,
                                                                                                 DWORD jobId)
{
    // A real date never has the year 0, so that value marks a time not yet set.
    RETURN_HR_IF(S_FALSE, m_submitTime.wYear != 0);

    PrintJob printJob;
    const JOB_INFO_2W* job = printJob.GetJobInfo(printer, jobId, kJobInfoLevel, true);
    SYSTEMTIME localTime{};
    // The spooler gives the submit time in UTC. A null zone means the one currently active on this
    // machine.
    RETURN_HR_IF(E_FAIL, !job || !SystemTimeToTzSpecificLocalTime(nullptr, &job->Submitted, &localTime));
    SetJobSubmitTimeInLocalTime(localTime);
    // Has to come after the setter, which clears the bias. For a zone one hour ahead of UTC the
    // local reading is 3600000 ms later, so the difference is -3600000 and the bias -60.
    m_submitTimeBias =
        static_cast<LONG>(UnixMilliseconds(job->Submitted) - UnixMilliseconds(localTime)) / kMillisecondsPerMinute;
    return S_OK;
}

void AnnotationPrintTicketSettings::SetJobSubmitTimeInLocalTime(SYSTEMTIME time)
{
    m_submitTime = time;
    // A time handed in from outside says nothing about its zone, and the bias of an earlier time
    // must not be applied to it.
    m_submitTimeBias.reset();
}

// Writes date and time with neutral separators first, puts the settled ones in their place, and
// then joins the parts that the element's format calls for. It reads the submit time but does not
// fetch it, so that must be done beforehand.
CXString AnnotationPrintTicketSettings::TimestampText(const Element& element) const
{
    const Separators separators = ProcessSeparators();
    const CXString day = FormatDate(m_submitTime, L"ddd");

    // The table is searched backwards here, from value to picture, with month first as the
    // fallback. The quotes make the slashes literal, so 5 March 2024 in the order DMY becomes
    // "5//3//2024", and with "." as separator "5.3.2024".
    CXString date = FormatDate(m_submitTime, FindKeyword(kDatePictures, element.timestampDateOrder, L"M'//'d'//'yyyy"));
    date.Replace(L"//", separators.date);

    // An hour format other than the 12-hour one, including an unspecified one, gives the 24-hour
    // clock without a day-half mark.
    const bool hasTwelveHours = element.timestampHourFormat == VAL_TIMESTAMP_HOUR_12;
    CXString time = FormatTime(m_submitTime, hasTwelveHours ? L"h':'mm':'ss tt" : L"H':'mm':'ss");
    // Comes before the zone is appended, so that a colon in a zone's name would be left alone.
    time.Replace(L":", separators.time);

    const CXString zone =
        element.timestampTimeFormat == VAL_TIMESTAMP_TIME_HM_ZONE ? ZoneName(m_submitTimeBias) : CXString();
    // When the zone cannot be found, the time stands without a trailing space.
    if (!zone.IsEmpty())
    {
        time += L" " + zone;
    }

    switch (element.timestampFormat)
    {
    case VAL_TIMESTAMP_FORMAT_DATE:
        return date;
    case VAL_TIMESTAMP_FORMAT_TIME:
        return time;
    case VAL_TIMESTAMP_FORMAT_DAY_DATE_TIME:
        return WithSpace(day) + WithSpace(date) + time;
    case VAL_TIMESTAMP_FORMAT_DAY_DATE:
        return WithSpace(day) + date;
    default:
        return WithSpace(date) + time;
    }
}

CXString AnnotationPrintTicketSettings::GenerateTimstampAnnotationText() const
{
    return TimestampText(Selected());
}

HRESULT AnnotationPrintTicketSettings::ApplyTimstampAnnotationText()
{
    // A selected element of another type keeps its text, and the caller gets E_INVALIDARG.
    RETURN_HR_IF(E_INVALIDARG, !IsTimestampAnnotationType());
    m_selected->text = GenerateTimstampAnnotationText();
    return S_OK;
}

// Writes the texts that depend on the submit time. A refresh rewrites time stamps that already
// have a text, whereas a call without it fills only the empty ones. The job identification line is
// never rewritten once it has a text, but its font may still be chosen anew.
HRESULT AnnotationPrintTicketSettings::InitializeAllTimeStampAnnotationElementsBasedOnJobStartTime(
    HANDLE printer, DWORD jobId, bool refresh, const CXString& leadingText, const CXString& trailingText)
{
    HRESULT hr = S_OK;

    const auto fillTimestamp = [&](Element& element) {
        hr = InitializeJobSubmitTimeInLocalTimeIfNotAlreadyInitialized(printer, jobId);
        if (SUCCEEDED(hr))
        {
            element.text = TimestampText(element);
            // Turns the S_FALSE of a time that was already known into S_OK, so a second time stamp
            // does not look different from the first.
            hr = S_OK;
        }
    };

    // The client refreshes, and leaves a line that it cannot complete to the printing side, which always writes one.
    const auto fillJobIdentification = [&](Element& element) {
        hr = InitializeJobSubmitTimeInLocalTimeIfNotAlreadyInitialized(printer, jobId);
        if (!refresh || (SUCCEEDED(hr) && !leadingText.IsEmpty() && !trailingText.IsEmpty()))
        {
            // The three parts are joined by a comma and two spaces. Without a refresh this happens
            // even if the submit time or one of the outer texts is missing.
            element.text =
                InternalNoravCP::formatToCXString("%s,  %s,  %s", leadingText, TimestampText(element), trailingText);
        }
    };

    // Covers the elements in use only, so the lone unspecified element of a job without
    // annotations is not touched.
    for (const auto& element : ElementsInUse())
    {
        const bool hasText = !element->text.IsEmpty();
        if (element->type == VAL_ANNOTATION_TYPE_TIMESTAMP && (refresh || !hasText))
        {
            fillTimestamp(*element);
        }
        else if (element->isJobIdentification && !(refresh && hasText))
        {
            if (!hasText)
            {
                fillJobIdentification(*element);
            }
            // Must follow the text, because the font is chosen by the characters it has to show. A
            // line that arrives with its text also passes through here when not refreshing, so the
            // font is chosen on the machine that runs this.
            element->faceName = m_gdi.FindBestFontForDisplayingString(element->text, element->faceName);
        }
    }
    // The outcome of the last element that was filled, or S_OK when there was nothing to fill.
    return hr;
}
