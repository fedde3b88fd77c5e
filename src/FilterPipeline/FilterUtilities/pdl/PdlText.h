// The means by which the generators put device text together.
//
// Text that comes with a job reaches a device only through FormatLine or PostScriptString.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "LowLevelFacilities/FindRow.h"
#include "LowLevelFacilities/InternalNoravCP.h"
#include "LowLevelFacilities/Keyword.h"
#include "Strings/CXString.h"

#include <concepts>
#include <cstring>

namespace Pdl
{

using InternalNoravCP::formatToCXString;

// A line, or a word, for each value of an option.
using OptionText = Keyword<DataModelIds::tagValueEnum>;

// A PostScript feature block for each value of an option.
struct OptionBlock
{
    DataModelIds::tagValueEnum value;
    const wchar_t* option;
    const wchar_t* code;
};

template <typename... Outputs>
void EmptyAll(Outputs&... outputs)
{
    (outputs.Empty(), ...);
}

// Turns control characters into spaces, and in a quoted field double quotes into apostrophes.
CXString ConfineToField(const CXString& text, bool isQuoted);

auto ConfineToField(std::integral auto number, bool /*isQuoted*/)
{
    return number;
}

// Formats a PJL or comment line that no value can break out of. The fields of a format with quotes count as quoted.
template <typename... Values>
CXString FormatLine(const char* format, const Values&... values)
{
    const bool isQuoted = std::strchr(format, '"') != nullptr;
    return formatToCXString(format, ConfineToField(values, isQuoted)...);
}

// The text as a PostScript string, parentheses included.
CXString PostScriptString(const CXString& text);

// A feature block, whose code a device may fail to run without failing the job. The arguments are trusted.
CXString GeneratePDLSnippet(const CXString& feature, const CXString& option, const CXString& code);

template <size_t Count>
CXString TextFor(const OptionText (&texts)[Count], DataModelIds::tagValueEnum value, const wchar_t* fallback = L"")
{
    return FindKeyword(texts, value, fallback);
}

// Empty for a value without a block.
template <size_t Count>
CXString BlockFor(const wchar_t* feature, const OptionBlock (&blocks)[Count], DataModelIds::tagValueEnum value)
{
    const OptionBlock* block = FindRow(blocks, value);
    return block ? GeneratePDLSnippet(feature, block->option, block->code) : CXString();
}

} // namespace Pdl
