/*
 * Answers the Windows time-zone calls from ICU's data: each takes the machine's zone and asks
 * OffsetsAt for the offsets at one instant, now for GetTimeZoneInformation and the caller's time
 * for the conversion. Offsets run ahead of UTC in milliseconds, while Bias runs the other way in
 * minutes.
 */
#include "locale/TimeZone.h"

#include "kernel/CallHook.h"
#include "kernel/Guard.h"
#include "locale/RegionalSettings.h"

using namespace Platform;

namespace
{

// In milliseconds ahead of UTC.
struct ZoneOffsets
{
    int32_t standard = 0;
    int32_t daylightSaving = 0;
};

ZoneOffsets OffsetsAt(const icu::TimeZone& zone, const FILETIME& time)
{
    ZoneOffsets offsets;
    UErrorCode status = U_ZERO_ERROR;
    // The time is counted in UTC, so it names one instant even in an hour that a clock change
    // repeats.
    const bool isLocalTime = false;
    zone.getOffset(static_cast<UDate>(ToUnixMilliseconds(time)), isLocalTime, offsets.standard, offsets.daylightSaving,
                   status);
    CheckIcu(status);
    return offsets;
}

template <size_t Size>
void CopyName(const icu::TimeZone& zone, bool daylight, WCHAR (&zeroedBuffer)[Size])
{
    icu::UnicodeString name;
    // The copy writes no terminator: a longer name is cut at Size - 1, and the buffer's last zero
    // ends it.
    ToPlainText(zone.getDisplayName(daylight, icu::TimeZone::LONG, UserLocale(), name)).copy(zeroedBuffer, Size - 1);
}

} // namespace

DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* information) noexcept
{
    return GuardLastError(TIME_ZONE_ID_INVALID, [&] {
        Check(RunCallHook("GetTimeZoneInformation"));
        if (!information)
        {
            Fail(E_INVALIDARG);
        }

        const std::unique_ptr<icu::TimeZone> zone = MachineTimeZone();
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        // A zone one hour ahead has a standard offset of 3600000, which gives a Bias of -60.
        // Daylight saving in force stays out of Bias and shows in the returned id.
        const ZoneOffsets offsets = OffsetsAt(*zone, now);

        *information = {.Bias = -offsets.standard / U_MILLIS_PER_MINUTE};
        CopyName(*zone, false, information->StandardName);
        CopyName(*zone, true, information->DaylightName);

        if (offsets.daylightSaving != 0)
        {
            return TIME_ZONE_ID_DAYLIGHT;
        }
        return zone->useDaylightTime() ? TIME_ZONE_ID_STANDARD : TIME_ZONE_ID_UNKNOWN;
    });
}

BOOL SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* zone, const SYSTEMTIME* universalTime,
                                     SYSTEMTIME* localTime) noexcept
{
    return GuardLastError(FALSE, [&] {
        FILETIME time{};
        if (zone || !localTime || !SystemTimeToFileTime(universalTime, &time))
        {
            Fail(E_INVALIDARG);
        }

        const ZoneOffsets offsets = OffsetsAt(*MachineTimeZone(), time);
        // With one hour of each offset, 12:00 UTC becomes 14:00.
        time = FromUnixMilliseconds(ToUnixMilliseconds(time) + offsets.standard + offsets.daylightSaving);
        return FileTimeToSystemTime(&time, localTime);
    });
}
