/*
 * Translates a DEVMODEW and the driver's private data behind it into the items of a print ticket.
 * ReadDevmode checks the sizes, then adds the choices of kChoices, a media size, the copies and
 * the private parameters, in that order. A public setting whose bit is clear or whose value is
 * unknown adds nothing, whereas inconsistent sizes or a malformed private part with the right
 * signature fail with E_INVALIDARG. The defaults only fill in a missing side of the paper, and the
 * capabilities only decide whether its size counts as custom.
 */
#include "tickets/DevmodeSettings.h"

#include "kernel/Guard.h"
#include "kernel/LittleEndian.h"
#include "kernel/Unicode.h"
#include "spooler/DevMode.h"
#include "tickets/Validation.h"
#include "xml/LibXml.h"

#include <cmath>
#include <cstring>

namespace Platform::Tickets
{
namespace
{

// A dmPaperWidth of 2100 becomes 210000 microns.
constexpr long long kMicronsPerTenthMillimetre = 100;

// One row ties one value of one field to one option. The pointer to member lets a single loop read
// every field, so a further SHORT setting needs rows here and no new code.
struct Choice
{
    DWORD flag;
    SHORT DEVMODEW::*field;
    SHORT value;
    const char* feature;
    const char* option;
};

constexpr char kDuplex[] = "JobDuplexAllDocumentsContiguously";

constexpr Choice kChoices[] = {
    {DM_ORIENTATION, &DEVMODEW::dmOrientation, DMORIENT_PORTRAIT, "PageOrientation", "Portrait"},
    {DM_ORIENTATION, &DEVMODEW::dmOrientation, DMORIENT_LANDSCAPE, "PageOrientation", "Landscape"},
    {DM_COLLATE, &DEVMODEW::dmCollate, DMCOLLATE_FALSE, "DocumentCollate", "Uncollated"},
    {DM_COLLATE, &DEVMODEW::dmCollate, DMCOLLATE_TRUE, "DocumentCollate", "Collated"},
    {DM_DUPLEX, &DEVMODEW::dmDuplex, DMDUP_SIMPLEX, kDuplex, "OneSided"},
    {DM_DUPLEX, &DEVMODEW::dmDuplex, DMDUP_VERTICAL, kDuplex, "TwoSidedLongEdge"},
    {DM_DUPLEX, &DEVMODEW::dmDuplex, DMDUP_HORIZONTAL, kDuplex, "TwoSidedShortEdge"},
    {DM_COLOR, &DEVMODEW::dmColor, DMCOLOR_MONOCHROME, "PageOutputColor", "Monochrome"},
    {DM_COLOR, &DEVMODEW::dmColor, DMCOLOR_COLOR, "PageOutputColor", "Color"},
};

// In microns.
struct Size
{
    long long width;
    long long height;
};

// All sizes stand upright, with the width as the shorter side; landscape is a separate choice and
// does not swap them.
constexpr std::pair<SHORT, Size> kPaperSizes[] = {
    {DMPAPER_LETTER, {215900, 279400}},     {DMPAPER_TABLOID, {279400, 431800}},
    {DMPAPER_LEGAL, {215900, 355600}},      {DMPAPER_STATEMENT, {139700, 215900}},
    {DMPAPER_EXECUTIVE, {184150, 266700}},  {DMPAPER_A3, {297000, 420000}},
    {DMPAPER_A4, {210000, 297000}},         {DMPAPER_A5, {148000, 210000}},
    {DMPAPER_B4, {257000, 364000}},         {DMPAPER_B5, {182000, 257000}},
    {DMPAPER_FOLIO, {215900, 330200}},      {DMPAPER_ENV_10, {104775, 241300}},
    {DMPAPER_ENV_DL, {110000, 220000}},     {DMPAPER_ENV_C5, {162000, 229000}},
    {DMPAPER_ENV_MONARCH, {98425, 190500}}, {DMPAPER_A6, {105000, 148000}},
};

// The private part holds this signature, a WORD version and then, for each of kPrivateParameters,
// a WORD size in bytes with that much UTF-16LE text. With both texts empty it takes 4 + 2 + 2 + 2
// = 10 bytes.
constexpr std::string_view kPrivateSignature = "NRVD";
constexpr WORD kPrivateVersion = 1;

// The parameters that the private part carries, in its order.
constexpr const char* kPrivateParameters[] = {"JobNoravCompleteDocSettings", "JobNoravPublicDocSettings"};

void RequireConsistent(bool condition)
{
    Check(condition ? S_OK : E_INVALIDARG);
}

Item Selection(const char* feature, Item option)
{
    return {Kind::Feature, Keyword(feature), std::nullopt, {std::move(option)}};
}

// A length or a width overrides that side of the paper size, or of the default size if no known one is given.
std::optional<Size> RequestedSize(const DEVMODEW& devmode, const Item& defaults)
{
    const auto defaultSide = [&](const char* side) {
        return std::llround(SelectedNumber(defaults, Keyword("PageMediaSize"), Keyword(side)).value_or(0));
    };
    // If only a width of 1000 is set and the default is Letter, the result is 100000 by 279400. A
    // side that the defaults lack counts as 0.
    Size size{defaultSide("MediaSizeWidth"), defaultSide("MediaSizeHeight")};
    // The defaults alone are no request: without a known paper code or a positive side the ticket
    // gets no media size.
    bool requested = false;
    for (const auto& [code, paper] : kPaperSizes)
    {
        if ((devmode.dmFields & DM_PAPERSIZE) && devmode.dmPaperSize == code)
        {
            size = paper;
            requested = true;
        }
    }

    const auto overrideSide = [&](DWORD flag, SHORT tenths, long long& side) {
        if ((devmode.dmFields & flag) && tenths > 0)
        {
            side = tenths * kMicronsPerTenthMillimetre;
            requested = true;
        }
    };
    // Must follow the paper table, which sets both sides: A4 with a length of 2000 gives 210000 by
    // 200000.
    overrideSide(DM_PAPERWIDTH, devmode.dmPaperWidth, size.width);
    overrideSide(DM_PAPERLENGTH, devmode.dmPaperLength, size.height);
    return requested ? std::optional(size) : std::nullopt;
}

// A size that the printer does not list is asked for as a custom one.
Item MediaSizeSelection(const Size& size, const Item& capabilities)
{
    Item option{Kind::Option};
    option.children = {{Kind::ScoredProperty, Keyword("MediaSizeWidth"), Value::Integer(size.width)},
                       {Kind::ScoredProperty, Keyword("MediaSizeHeight"), Value::Integer(size.height)}};
    const Item* offered = capabilities.Find(Kind::Feature, Keyword("PageMediaSize"));
    // The option is matched by its two sides alone, as it has no name yet. If the printer offers
    // such a size it stays unnamed.
    if (!offered || !MatchOption(*offered, option))
    {
        option.name = Keyword("CustomMediaSize");
    }
    return Selection("PageMediaSize", std::move(option));
}

// The private part of another driver means nothing here, and is passed over.
void AddPrivateSettings(std::span<const BYTE> privatePart, Item& ticket)
{
    LittleEndianReader reader(privatePart);
    if (AsText(reader.ReadBytes(kPrivateSignature.size())) != kPrivateSignature)
    {
        return;
    }
    RequireConsistent(reader.Read<WORD>() == kPrivateVersion);

    for (const char* parameter : kPrivateParameters)
    {
        // The size counts bytes, not characters: 6 stands for three UTF-16 units.
        const WORD size = reader.Read<WORD>();
        const std::string text = ToUtf8(FromUtf16LeBytes(reader.ReadBytes(size)));
        // The size comes from the data and may reach past its end, so this is tested before the
        // text enters the ticket. An odd size would split a UTF-16 unit.
        RequireConsistent(!reader.Overran() && size % sizeof(char16_t) == 0 && Xml::IsLegalText(text));
        // An empty text leaves its parameter out of the ticket. Its size has been read all the
        // same, so the next parameter is found in its place.
        if (!text.empty())
        {
            ticket.children.push_back({Kind::ParameterInit, {kPrivateKeywords, parameter}, Value::String(text)});
        }
    }
}

} // namespace

Item ReadDevmode(std::span<const BYTE> bytes, const Item& capabilities, const Item& defaults)
{
    DEVMODEW devmode{};
    RequireConsistent(bytes.size() >= sizeof devmode);
    // Copied because the bytes need not be aligned for a DEVMODEW.
    std::memcpy(&devmode, bytes.data(), sizeof devmode);
    // A public part longer than 220 bytes is accepted: with dmSize 240 the 20 bytes beyond the
    // known fields are skipped. The sum also keeps the subspan below within the data, where going
    // past the end would be undefined.
    RequireConsistent(devmode.dmSize >= sizeof devmode &&
                      bytes.size() >= std::size_t{devmode.dmSize} + devmode.dmDriverExtra);

    Item ticket;
    for (const Choice& choice : kChoices)
    {
        // Rows with the same flag have different values, so a field selects one option at most. A
        // dmDuplex of 7 matches no row and leaves the feature out.
        if ((devmode.dmFields & choice.flag) && devmode.*choice.field == choice.value)
        {
            ticket.children.push_back(Selection(choice.feature, {Kind::Option, Keyword(choice.option)}));
        }
    }
    if (const std::optional<Size> size = RequestedSize(devmode, defaults))
    {
        ticket.children.push_back(MediaSizeSelection(*size, capabilities));
    }
    // A count of zero or less is ignored rather than refused.
    if ((devmode.dmFields & DM_COPIES) && devmode.dmCopies > 0)
    {
        ticket.children.push_back(
            {Kind::ParameterInit, Keyword("JobCopiesAllDocuments"), Value::Integer(devmode.dmCopies)});
    }
    AddPrivateSettings(bytes.subspan(devmode.dmSize, devmode.dmDriverExtra), ticket);
    return ticket;
}

} // namespace Platform::Tickets
