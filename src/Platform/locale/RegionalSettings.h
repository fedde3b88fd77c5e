// What the locale and time-zone functions share: the settings in force, as ICU objects. Private to this folder.
#pragma once

#include "kernel/Types.h"

#include <memory>
#include <string>

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace Platform
{

icu::Locale UserLocale();
std::unique_ptr<icu::TimeZone> MachineTimeZone();

// Throws a Failure when ICU reports one.
void CheckIcu(UErrorCode status);

// Few fonts have glyphs for ICU's direction marks and special spaces: the first are left out, the second made plain.
std::wstring ToPlainText(const icu::UnicodeString& text);

} // namespace Platform
