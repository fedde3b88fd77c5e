// The namespaces, relationship types and content types of the two dialects of XPS.
#pragma once

#include <string_view>

namespace Platform
{

// The views point at string literals, so a copy of a dialect, such as the one in XpsStructure,
// stays valid for the whole run. A dialect filled from a temporary std::string would dangle.
struct XpsDialect
{
    std::string_view markupNamespace;
    std::string_view fixedRepresentation; // this and the rest are relationship types
    std::string_view requiredResource;
    std::string_view restrictedFont;
    std::string_view printTicket;
};

// The strings are matched to the members by position, and all members have the same type, so two
// swapped lines would still compile and give wrong relationship types. ReadXpsStructure looks for
// this dialect first.
inline constexpr XpsDialect kXps{
    "http://schemas.microsoft.com/xps/2005/06",
    "http://schemas.microsoft.com/xps/2005/06/fixedrepresentation",
    "http://schemas.microsoft.com/xps/2005/06/required-resource",
    "http://schemas.microsoft.com/xps/2005/06/restricted-font",
    "http://schemas.microsoft.com/xps/2005/06/printticket",
};

// The order must be that of the members here too. The content types below need no second set, so
// only these strings tell which dialect a package is in.
inline constexpr XpsDialect kOpenXps{
    "http://schemas.openxps.org/oxps/v1.0",
    "http://schemas.openxps.org/oxps/v1.0/fixedrepresentation",
    "http://schemas.openxps.org/oxps/v1.0/required-resource",
    "http://schemas.openxps.org/oxps/v1.0/restricted-font",
    "http://schemas.openxps.org/oxps/v1.0/printticket",
};

// Both dialects use the same content types.
namespace ContentTypes
{
// ReadXpsStructure compares kSequence, kDocument and kPage with what the package reports for a
// part, and refuses the part on any difference.
inline constexpr std::string_view kRelationships = "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr std::string_view kSequence = "application/vnd.ms-package.xps-fixeddocumentsequence+xml";
inline constexpr std::string_view kDocument = "application/vnd.ms-package.xps-fixeddocument+xml";
inline constexpr std::string_view kPage = "application/vnd.ms-package.xps-fixedpage+xml";
inline constexpr std::string_view kPrintTicket = "application/vnd.ms-printing.printticket+xml";
inline constexpr std::string_view kResourceDictionary = "application/vnd.ms-package.xps-resourcedictionary+xml";
inline constexpr std::string_view kColorProfile = "application/vnd.ms-color.iccprofile";
inline constexpr std::string_view kFont = "application/vnd.ms-opentype";
inline constexpr std::string_view kObfuscatedFont = "application/vnd.ms-package.obfuscated-opentype";
inline constexpr std::string_view kJpeg = "image/jpeg";
inline constexpr std::string_view kPng = "image/png";
inline constexpr std::string_view kTiff = "image/tiff";
inline constexpr std::string_view kHdPhoto = "image/vnd.ms-photo";
inline constexpr std::string_view kUnknown = "application/octet-stream";
} // namespace ContentTypes

} // namespace Platform
