// The Print Schema vocabulary that all components of the driver share, so that none spells a name of its own.
//
// Each feature, property and parameter has a namespace with its keyword (FEATURE, PROPERTY or PARAMETERNAME), its
// options, and its properties (_PROP), their values (_PROP_VAL_) and parameters (_PARAM). Keywords carry no prefix:
// a document adds the one that it declares. The order of every list is part of the contract.
#pragma once

#include "foundation/Export.h"

#include <cstdint>

// The names are known at compile time, and PrintSchemaKeywords.cpp also emits each of them as exported data.
#ifndef NV_SCHEMA_EMISSION
#define NV_SCHEMA_EMISSION
#endif
// Being inline, a name has one definition however many sources include this header, and being
// constexpr, its pointer can be used in constant expressions. The emission macro in front is empty
// unless the including source defines it first.
#define NV_SCHEMA_NAME NV_SCHEMA_EMISSION NV_FILTER_UTILITIES_API inline constexpr const wchar_t*
// The lists are not constexpr: their characters are const but the element pointers are not. Treat
// them as read-only, since an assignment would change the list for all its users.
#define NV_SCHEMA_NAME_LIST NV_SCHEMA_EMISSION NV_FILTER_UTILITIES_API inline const wchar_t*

namespace PrintSchema
{

// Elements
NV_SCHEMA_NAME FEATURE_ELEMENT_NAME = L"Feature";
NV_SCHEMA_NAME OPTION_ELEMENT_NAME = L"Option";
NV_SCHEMA_NAME PROPERTY_ELEMENT_NAME = L"Property";
// Describes a characteristic of an option, such as the width of a media size. It holds either a
// Value or a ParameterRef.
NV_SCHEMA_NAME SCORED_PROP_ELEMENT_NAME = L"ScoredProperty";
NV_SCHEMA_NAME VALUE_ELEMENT_NAME = L"Value";
// Belongs to a capabilities document and declares a parameter with its type, limits and default.
// Its counterpart in a ticket is ParameterInit, which supplies the value.
NV_SCHEMA_NAME PARAM_DEF_ELEMENT_NAME = L"ParameterDef";
NV_SCHEMA_NAME PARAM_INIT_ELEMENT_NAME = L"ParameterInit";
// Stands where a Value would, and names the parameter that supplies the value. The link is by name
// alone, so the definition, the reference and the initialiser must agree on it.
NV_SCHEMA_NAME PARAM_REF_ELEMENT_NAME = L"ParameterRef";
NV_SCHEMA_NAME PRINTTICKET_NAME = L"PrintTicket";
// The root element name that all three constructors of PrintCapabilitiesXmlDocument hand to their
// base class.
NV_SCHEMA_NAME PRINTCAPABILITIES_NAME = L"PrintCapabilities";

// Attributes
NV_SCHEMA_NAME NAME_ATTRIBUTE_NAME = L"name";
// Tells whether an option can be chosen at the moment; its values are in the namespace constrained
// below.
NV_SCHEMA_NAME CONSTRAINED_ATTRIBUTE_NAME = L"constrained";
NV_SCHEMA_NAME SPECIFIED_ATTRIBUTE_NAME = L"specified";
// Set on a Value element, in the namespace SCHEMA_INST_URI. Its content is one of the type names
// below with the prefix that the document binds to SCHEMA_DEF_URI, as in xsd:integer.
NV_SCHEMA_NAME SCHEMA_TYPE = L"type";

// XML Schema types
NV_SCHEMA_NAME SCHEMA_INTEGER = L"integer";
NV_SCHEMA_NAME SCHEMA_STRING = L"string";
NV_SCHEMA_NAME SCHEMA_DECIMAL = L"decimal";
// For a value that is itself a keyword, such as psk:PickOne. The prefix inside the text has to be
// declared in the document too, or the value cannot be resolved.
NV_SCHEMA_NAME SCHEMA_QNAME = L"QName";

// Properties of parameter definitions and of capabilities, and their values
NV_SCHEMA_NAME DATATYPE_VALUE_NAME = L"DataType";
NV_SCHEMA_NAME DEFAULTVAL_VALUE_NAME = L"DefaultValue";
NV_SCHEMA_NAME DISPLAYNAME_VALUE_NAME = L"DisplayName";
NV_SCHEMA_NAME MANDATORY_VALUE_NAME = L"Mandatory";
// The two lengths limit the text of a string parameter, while MaxValue and MinValue below limit a
// number.
NV_SCHEMA_NAME MAX_LENGTH_NAME = L"MaxLength";
NV_SCHEMA_NAME MIN_LENGTH_NAME = L"MinLength";
NV_SCHEMA_NAME MAX_VALUE_NAME = L"MaxValue";
NV_SCHEMA_NAME MIN_VALUE_NAME = L"MinValue";
// The step of a numeric parameter. The builders leave the property out when they are given 0.
NV_SCHEMA_NAME MULTIPLE_VALUE_NAME = L"Multiple";
NV_SCHEMA_NAME UNITTYPE_VALUE_NAME = L"UnitType";
// A property of a feature, whose value PickOne says that one option at a time can be selected.
NV_SCHEMA_NAME SELECTIONTYPE_VALUE_NAME = L"SelectionType";
NV_SCHEMA_NAME PICKONE_VALUE_NAME = L"PickOne";
NV_SCHEMA_NAME IDENTITY_OPTION_VALUE_NAME = L"IdentityOption";
// Starts with a capital because it is a keyword; the literal of an XML Schema boolean is a
// lower-case true, and comparisons are case-sensitive.
NV_SCHEMA_NAME IDENTITY_OPTION_VALUE_TRUE = L"True";
// This and the next two are the values of Mandatory: they say whether a ticket has to initialise
// the parameter just when something refers to it, in any case, or not at all.
NV_SCHEMA_NAME SCHEMA_CONDITIONAL = L"Conditional";
NV_SCHEMA_NAME SCHEMA_UNCONDITIONAL = L"Unconditional";
NV_SCHEMA_NAME SCHEMA_OPTIONAL = L"Optional";

// Namespaces
NV_SCHEMA_NAME FRAMEWORK_URI = L"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
// Namespace names are compared character by character and are not fetched, so a different scheme
// or an added slash would make a different namespace.
NV_SCHEMA_NAME FRAMEWORK_URI2 = L"http://schemas.microsoft.com/windows/2013/12/printing/printschemaframework2";
NV_SCHEMA_NAME KEYWORDS_URI = L"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords";
// Later keywords live in namespaces of their own. A keyword from here is not found under the
// prefix of KEYWORDS_URI, even if the rest of its name is right.
NV_SCHEMA_NAME KEYWORDSV11_URI = L"http://schemas.microsoft.com/windows/2013/05/printing/printschemakeywordsv11";
NV_SCHEMA_NAME KEYWORDSV12_URI = L"http://schemas.microsoft.com/windows/2013/12/printing/printschemakeywordsv12";
NV_SCHEMA_NAME SCHEMA_KEYWORDS_IPP = L"http://schemas.microsoft.com/windows/2018/04/printing/printschemakeywords/Ipp";
NV_SCHEMA_NAME SCHEMA_INST_URI = L"http://www.w3.org/2001/XMLSchema-instance";
NV_SCHEMA_NAME SCHEMA_DEF_URI = L"http://www.w3.org/2001/XMLSchema";
// The namespace of the driver's private keywords, kept apart from the public ones so that equal
// names cannot clash.
NV_SCHEMA_NAME USER_KEYWORDS_URI =
    L"http://schemas.norav.example/enterprise/print/driver/native/printSchemaPrivateKeywords/2006/11";

// The prefix that every document binds to USER_KEYWORDS_URI, and the one it uses if it does not declare that name.
NV_SCHEMA_NAME USER_KEYWORDS_NS_PREFIX = L"nk:";
// The colon is part of the prefix, so a keyword is appended directly, as in ns0000:PageMediaSize.
// An xmlns declaration needs the prefix without the colon.
NV_SCHEMA_NAME BASE_DRIVER_DEFAULT_USER_KEYWORDS_NS_PREFIX = L"ns0000:";

// The namespace in which a name lives.
enum MsPrintTicketNamespacesEnum : std::int32_t
{
    FRAMEWORK_NAMESPACE = 0,
    KEYWORDS_NAMESPACE = 1,
    // The values are not consecutive: 2 has no enumerator, so they cannot serve as indexes into a
    // table of three entries.
    USER_KEYWORDS_NAMESPACE = 3,
};

namespace Binding
{
// The same feature at two scopes: the first binds all documents of the job together, the second
// binds each document by itself.
NV_SCHEMA_NAME_LIST BIND_FEATURES[] = {L"JobBindAllDocuments", L"DocumentBinding"};
// There are 14 entries, in the order of EBindingOption. An entry inserted here without its
// enumerator at the same place shifts the names of all options after it.
NV_SCHEMA_NAME_LIST BIND_OPTIONS[] = {
    L"Bale",
    L"BindBottom",
    L"BindLeft",
    L"BindRight",
    L"BindTop",
    L"Booklet",
    L"EdgeStitchBottom",
    L"EdgeStitchLeft",
    L"EdgeStitchRight",
    L"EdgeStitchTop",
    L"Fold",
    L"JogOffset",
    L"Trim",
    L"None",
};
NV_SCHEMA_NAME BIND_PROP = L"BindingGutter";
// Appended to a feature name it gives the parameter for the gutter, for example
// JobBindAllDocuments plus Gutter makes JobBindAllDocumentsGutter.
NV_SCHEMA_NAME BIND_PROP_REF_SUFFIX = L"Gutter";
// Cannot be called None, because the unscoped enumeration below already puts an enumerator of that
// name into this namespace.
NV_SCHEMA_NAME None_STRING = L"None";

// An index into BIND_FEATURES.
enum EBindingFeature : std::int32_t
{
    JobBindAllDocuments,
    DocumentBinding,
};

// An index into BIND_OPTIONS.
enum EBindingOption : std::int32_t
{
    // The value 0 is a real binding, so a zero-initialised EBindingOption means Bale and not the
    // absence of binding.
    Bale,
    BindBottom,
    BindLeft,
    BindRight,
    BindTop,
    Booklet,
    EdgeStitchBottom,
    EdgeStitchLeft,
    EdgeStitchRight,
    EdgeStitchTop,
    Fold,
    JogOffset,
    Trim,
    // Has the value 13, the last index of BIND_OPTIONS, so it has to be set explicitly where no
    // binding is meant.
    None,
};
} // namespace Binding

namespace Common
{
// Written in lower case with a hyphen, unlike the Print Schema keywords around it, and to be
// matched exactly so.
NV_SCHEMA_NAME PrinterDefault = L"printer-default";
} // namespace Common

// The values of the attribute CONSTRAINED_ATTRIBUTE_NAME.
namespace constrained
{
NV_SCHEMA_NAME AdminSettings = L"AdminSettings";
NV_SCHEMA_NAME DeviceSettings = L"DeviceSettings";
// Nothing rules the option out. The other three values name what does: the administrator's
// settings, the device's settings or other choices in the ticket.
NV_SCHEMA_NAME None = L"None";
NV_SCHEMA_NAME PrintTicketSettings = L"PrintTicketSettings";
} // namespace constrained

namespace DocumentCollate
{
// Collation within each document; JobCollateAllDocuments below has the same two options for the
// job as a whole.
NV_SCHEMA_NAME FEATURE = L"DocumentCollate";
NV_SCHEMA_NAME Collated = L"Collated";
NV_SCHEMA_NAME Uncollated = L"Uncollated";
} // namespace DocumentCollate

namespace DocumentStaple
{
// Staples each document separately. Its options have the same spelling as those of
// JobStapleAllDocuments, so a change to one set usually concerns the other.
NV_SCHEMA_NAME FEATURE = L"DocumentStaple";
NV_SCHEMA_NAME None = L"None";
NV_SCHEMA_NAME SaddleStitch = L"SaddleStitch";
NV_SCHEMA_NAME StapleBottomLeft = L"StapleBottomLeft";
NV_SCHEMA_NAME StapleBottomRight = L"StapleBottomRight";
NV_SCHEMA_NAME StapleDualBottom = L"StapleDualBottom";
NV_SCHEMA_NAME StapleDualLeft = L"StapleDualLeft";
NV_SCHEMA_NAME StapleDualRight = L"StapleDualRight";
NV_SCHEMA_NAME StapleDualTop = L"StapleDualTop";
NV_SCHEMA_NAME StapleTopLeft = L"StapleTopLeft";
NV_SCHEMA_NAME StapleTopRight = L"StapleTopRight";
} // namespace DocumentStaple

namespace JobCollateAllDocuments
{
NV_SCHEMA_NAME FEATURE = L"JobCollateAllDocuments";
NV_SCHEMA_NAME Collated = L"Collated";
NV_SCHEMA_NAME Uncollated = L"Uncollated";
} // namespace JobCollateAllDocuments

namespace JobCopiesAllDocuments
{
// A parameter and not a feature: a ticket gives the number of copies in a ParameterInit, and there
// are no options to select.
NV_SCHEMA_NAME PARAMETERNAME = L"JobCopiesAllDocuments";
} // namespace JobCopiesAllDocuments

namespace JobDriverCollation
{
// A switch with values of its own; On and Off are not interchangeable with Collated and
// Uncollated.
NV_SCHEMA_NAME FEATURE = L"JobDriverCollation";
NV_SCHEMA_NAME Off = L"Off";
NV_SCHEMA_NAME On = L"On";
} // namespace JobDriverCollation

namespace JobDuplexAllDocumentsContiguously
{
NV_SCHEMA_NAME FEATURE = L"JobDuplexAllDocumentsContiguously";
// The edge is the one about which the sheet is turned: the long edge as in a book, the short edge
// as in a notepad.
NV_SCHEMA_NAME_LIST DUPLEX_OPTIONS[] = {L"OneSided", L"TwoSidedLongEdge", L"TwoSidedShortEdge"};

// An index into DUPLEX_OPTIONS.
enum EDuplexOption : std::int32_t
{
    // Is 0, so a zero-initialised EDuplexOption means printing on one side.
    OneSided,
    TwoSidedLongEdge,
    TwoSidedShortEdge,
};
} // namespace JobDuplexAllDocumentsContiguously

namespace JobIdentification
{
NV_SCHEMA_NAME FEATURE = L"JobIdentification";
// The names must stay in step with the enumeration below: JobIdPrintFirstPage is 3 and selects the
// fourth name.
NV_SCHEMA_NAME_LIST JOB_ID_OPTIONS[] = {L"JobIdOff", L"JobIdBannerOn", L"JobIdPrintAllPages", L"JobIdPrintFirstPage"};

// An index into JOB_ID_OPTIONS.
enum EJobIdentificationOption : std::int32_t
{
    JobIdOff,
    JobIdBannerOn,
    JobIdPrintAllPages,
    JobIdPrintFirstPage,
};
} // namespace JobIdentification

namespace JobInputBin
{
// Names the feature alone; the keywords for bins and their properties stand in PageInputBin.
NV_SCHEMA_NAME FEATURE = L"JobInputBin";
} // namespace JobInputBin

namespace JobNoravClientJobData2Parameters
{
// This and the next four namespaces hold just the name of a parameter. All call it PARAMETERNAME,
// so it has to be qualified with its namespace when used.
NV_SCHEMA_NAME PARAMETERNAME = L"JobNoravClientJobData2Parameters";
} // namespace JobNoravClientJobData2Parameters

namespace JobNoravCompleteDocSettings
{
NV_SCHEMA_NAME PARAMETERNAME = L"JobNoravCompleteDocSettings";
} // namespace JobNoravCompleteDocSettings

namespace JobNoravDriverData
{
NV_SCHEMA_NAME PARAMETERNAME = L"JobNoravDriverData";
} // namespace JobNoravDriverData

namespace JobNoravJtifJobTicket
{
NV_SCHEMA_NAME PARAMETERNAME = L"JobNoravJtifJobTicket";
} // namespace JobNoravJtifJobTicket

namespace JobNoravPublicDocSettings
{
NV_SCHEMA_NAME PARAMETERNAME = L"JobNoravPublicDocSettings";
} // namespace JobNoravPublicDocSettings

namespace JobOptimalDestinationColorProfile
{
NV_SCHEMA_NAME PROPERTY = L"JobOptimalDestinationColorProfile";
NV_SCHEMA_NAME PATH_PROPERTY = L"Path";
// The one list here that ends in a null pointer. A loop can stop at the null, but one that goes by
// the array size of 3 must skip the last entry.
NV_SCHEMA_NAME_LIST PROFILESELECTOR[] = {L"RGB", L"CMYKICC", nullptr};
NV_SCHEMA_NAME PROFILE_PROPERTY = L"Profile";
} // namespace JobOptimalDestinationColorProfile

namespace JobPasscode
{
// Only switches the passcode on or off; the passcode itself travels in the parameter
// JobPasscodeString.
NV_SCHEMA_NAME FEATURE = L"JobPasscode";
NV_SCHEMA_NAME Off = L"Off";
NV_SCHEMA_NAME On = L"On";
} // namespace JobPasscode

namespace JobPasscodeString
{
NV_SCHEMA_NAME PARAMETERNAME = L"JobPasscodeString";
} // namespace JobPasscodeString

namespace JobSimpleSecurePrint
{
NV_SCHEMA_NAME PARAMETERNAME = L"JobSimpleSecurePrint";
} // namespace JobSimpleSecurePrint

namespace JobStapleAllDocuments
{
NV_SCHEMA_NAME FEATURE = L"JobStapleAllDocuments";
NV_SCHEMA_NAME None = L"None";
NV_SCHEMA_NAME SaddleStitch = L"SaddleStitch";
NV_SCHEMA_NAME StapleBottomLeft = L"StapleBottomLeft";
NV_SCHEMA_NAME StapleBottomRight = L"StapleBottomRight";
NV_SCHEMA_NAME StapleDualBottom = L"StapleDualBottom";
NV_SCHEMA_NAME StapleDualLeft = L"StapleDualLeft";
NV_SCHEMA_NAME StapleDualRight = L"StapleDualRight";
NV_SCHEMA_NAME StapleDualTop = L"StapleDualTop";
NV_SCHEMA_NAME StapleTopLeft = L"StapleTopLeft";
NV_SCHEMA_NAME StapleTopRight = L"StapleTopRight";
} // namespace JobStapleAllDocuments

namespace NUp
{
// As with binding, the first name lays out the pages of the whole job in one sequence, and the
// second starts anew with each document.
NV_SCHEMA_NAME_LIST NUP_FEATURES[] = {L"JobNUpAllDocumentsContiguously", L"DocumentNUp"};
// The number of pages on a sheet is a property of the option, so it is read from there and not
// from an option name.
NV_SCHEMA_NAME NUP_PROP = L"PagesPerSheet";

// An index into NUP_FEATURES.
enum ENUpFeature : std::int32_t
{
    JobNUpAllDocumentsContiguously,
    DocumentNUp,
};
} // namespace NUp

namespace NUp::PresentationDirection
{
NV_SCHEMA_NAME NUP_DIRECTION_FEATURE = L"PresentationDirection";
// The first word is the direction in which pages advance, the second the direction of the next row
// or column. With four pages, RightBottom puts page 2 at the top right, BottomRight puts it at the
// bottom left.
NV_SCHEMA_NAME_LIST NUP_DIRECTION_OPTIONS[] = {
    L"RightBottom", L"BottomRight", L"LeftBottom", L"BottomLeft", L"RightTop", L"TopRight", L"LeftTop", L"TopLeft",
};

// An index into NUP_DIRECTION_OPTIONS.
enum ENUpDirectionOption : std::int32_t
{
    // Zero gives rows from left to right, starting at the top. The enumerators keep the order of
    // the list, so TopLeft is 7.
    RightBottom,
    BottomRight,
    LeftBottom,
    BottomLeft,
    RightTop,
    TopRight,
    LeftTop,
    TopLeft,
};
} // namespace NUp::PresentationDirection

namespace PageBorderless
{
NV_SCHEMA_NAME FEATURE = L"PageBorderless";
NV_SCHEMA_NAME Borderless = L"Borderless";
NV_SCHEMA_NAME None = L"None";
} // namespace PageBorderless

namespace PageColorManagement
{
// The options say who converts the colours: the device, the driver or the system, or that no one
// does.
NV_SCHEMA_NAME FEATURE = L"PageColorManagement";
NV_SCHEMA_NAME Device = L"Device";
NV_SCHEMA_NAME Driver = L"Driver";
NV_SCHEMA_NAME None = L"None";
NV_SCHEMA_NAME System = L"System";
} // namespace PageColorManagement

namespace PageDevmodeSnapshot
{
NV_SCHEMA_NAME PARAMETERNAME = L"PageDevmodeSnapshot";
} // namespace PageDevmodeSnapshot

namespace PageICMRenderingIntent
{
NV_SCHEMA_NAME FEATURE = L"PageICMRenderingIntent";
NV_SCHEMA_NAME AbsoluteColorimetric = L"AbsoluteColorimetric";
// Corresponds to the saturation intent of ICC profiles, as Photographs does to the perceptual one;
// the other two carry their ICC names.
NV_SCHEMA_NAME BusinessGraphics = L"BusinessGraphics";
NV_SCHEMA_NAME Photographs = L"Photographs";
NV_SCHEMA_NAME RelativeColorimetric = L"RelativeColorimetric";
} // namespace PageICMRenderingIntent

namespace PageImageableArea
{
// The text lacks the Page of the namespace name. It equals PAGEIMAGEABLESIZE_AREA below, because
// the area is a property nested in PageImageableSize.
NV_SCHEMA_NAME PROPERTY = L"ImageableArea";
NV_SCHEMA_NAME PAGEIMAGEABLEAREA_EXTENTHEIGHT = L"ExtentHeight";
NV_SCHEMA_NAME PAGEIMAGEABLEAREA_EXTENTWIDTH = L"ExtentWidth";
NV_SCHEMA_NAME PAGEIMAGEABLEAREA_ORIGINHEIGHT = L"OriginHeight";
NV_SCHEMA_NAME PAGEIMAGEABLEAREA_ORIGINWIDTH = L"OriginWidth";
} // namespace PageImageableArea

namespace PageImageableSize
{
NV_SCHEMA_NAME PROPERTY = L"PageImageableSize";
NV_SCHEMA_NAME PAGEIMAGEABLESIZE_AREA = L"ImageableArea";
NV_SCHEMA_NAME PAGEIMAGEABLESIZE_HEIGHT = L"ImageableSizeHeight";
NV_SCHEMA_NAME PAGEIMAGEABLESIZE_WIDTH = L"ImageableSizeWidth";
// The same text as PROPERTY above, so both constants have to change together.
NV_SCHEMA_NAME PAGE_IMAGEABLE_PROPERTY = L"PageImageableSize";
// Width comes before height, and index 2 is not a number but the nested area, whose four values
// are listed next.
NV_SCHEMA_NAME_LIST PAGE_IMAGEABLE_PROPS[] = {L"ImageableSizeWidth", L"ImageableSizeHeight", L"ImageableArea"};
// The origin pair precedes the extent pair, each with width first, so the printable width is at
// index 2 and the printable height at index 3.
NV_SCHEMA_NAME_LIST PAGE_IMAGEABLE_PROPS_AREA[] = {L"OriginWidth", L"OriginHeight", L"ExtentWidth", L"ExtentHeight"};
} // namespace PageImageableSize

namespace PageInputBin
{
NV_SCHEMA_NAME FEATURE = L"PageInputBin";
NV_SCHEMA_NAME AutoSelect = L"AutoSelect";
NV_SCHEMA_NAME AutoSheetFeeder = L"AutoSheetFeeder";
NV_SCHEMA_NAME Cassette = L"Cassette";
NV_SCHEMA_NAME Manual = L"Manual";
NV_SCHEMA_NAME Tractor = L"Tractor";
// Differs in case from FEEDTYPE_PROP_VAL_AUTOMATIC below. They are two separate names, and one
// does not match the other in a case-sensitive comparison.
NV_SCHEMA_NAME automatic = L"automatic";
NV_SCHEMA_NAME BINTYPE_PROP = L"BinType";
NV_SCHEMA_NAME BINTYPE_PROP_VAL_CONTINUOUSFEED = L"ContinuousFeed";
NV_SCHEMA_NAME BINTYPE_PROP_VAL_SHEETFEED = L"SheetFeed";
NV_SCHEMA_NAME FEEDDIRECTION_PROP = L"FeedDirection";
NV_SCHEMA_NAME FEEDDIRECTION_PROP_VAL_LONGEDGEFIRST = L"LongEdgeFirst";
NV_SCHEMA_NAME FEEDDIRECTION_PROP_VAL_SHORTEDGEFIRST = L"ShortEdgeFirst";
NV_SCHEMA_NAME FEEDTYPE_PROP = L"FeedType";
NV_SCHEMA_NAME FEEDTYPE_PROP_VAL_AUTOMATIC = L"Automatic";
NV_SCHEMA_NAME FEEDTYPE_PROP_VAL_MANUAL = L"Manual";
// A rough class, High or Standard; the number of sheets is in MediaSheetCapacity, which therefore
// has no list of values here.
NV_SCHEMA_NAME MEDIACAPACITY_PROP = L"MediaCapacity";
NV_SCHEMA_NAME MEDIACAPACITY_PROP_VAL_HIGH = L"High";
NV_SCHEMA_NAME MEDIACAPACITY_PROP_VAL_STANDARD = L"Standard";
// The constant says media face, but the text in the document is FeedFace; a search for the
// constant's wording finds nothing there.
NV_SCHEMA_NAME MEDIAFACE_PROP = L"FeedFace";
NV_SCHEMA_NAME MEDIAFACE_PROP_VAL_FACEDOWN = L"FaceDown";
NV_SCHEMA_NAME MEDIAFACE_PROP_VAL_FACEUP = L"FaceUp";
NV_SCHEMA_NAME MEDIAPATH_PROP = L"MediaPath";
NV_SCHEMA_NAME MEDIAPATH_PROP_VAL_SERPENTINE = L"Serpentine";
NV_SCHEMA_NAME MEDIAPATH_PROP_VAL_STRAIGHT = L"Straight";
NV_SCHEMA_NAME MEDIASHEETCAPACITY_PROP = L"MediaSheetCapacity";
NV_SCHEMA_NAME MEDIASIZEAUTOSENSE_PROP = L"MediaSizeAutoSense";
NV_SCHEMA_NAME MEDIASIZEAUTOSENSE_PROP_VAL_NONE = L"None";
NV_SCHEMA_NAME MEDIASIZEAUTOSENSE_PROP_VAL_SUPPORTED = L"Supported";
NV_SCHEMA_NAME MEDIATYPEAUTOSENSE_PROP = L"MediaTypeAutoSense";
NV_SCHEMA_NAME MEDIATYPEAUTOSENSE_PROP_VAL_NONE = L"None";
NV_SCHEMA_NAME MEDIATYPEAUTOSENSE_PROP_VAL_SUPPORTED = L"Supported";
} // namespace PageInputBin

namespace PageMediaColor
{
NV_SCHEMA_NAME FEATURE = L"PageMediaColor";
} // namespace PageMediaColor

namespace PageMediaSize
{
NV_SCHEMA_NAME FEATURE = L"PageMediaSize";
// Has the same text as FEATURE, so either constant finds the same element.
NV_SCHEMA_NAME PAGESIZE_FEATURE = L"PageMediaSize";
// GetWidthAndLengthPropertyValues compares an option's name with this after removing the prefix,
// and on a match takes the size from the ticket instead of the capabilities.
NV_SCHEMA_NAME CustomMediaSize = L"CustomMediaSize";
// Not equal to CustomMediaSize, so GetWidthAndLengthPropertyValues treats this option like a fixed
// size and reads both sides from the option itself.
NV_SCHEMA_NAME PSCustomMediaSize = L"PSCustomMediaSize";
// Sizes are in micrometres: Letter, 8.5 by 11 inches, is 215900 wide and 279400 high.
NV_SCHEMA_NAME MEDIASIZEWIDTH_PROP = L"MediaSizeWidth";
NV_SCHEMA_NAME MEDIASIZEHEIGHT_PROP = L"MediaSizeHeight";
NV_SCHEMA_NAME_LIST PAGESIZE_PROPS[] = {L"MediaSizeWidth", L"MediaSizeHeight"};
// Parameter names join the feature and the property: PageMediaSize plus MediaSizeWidth gives this
// text. The PS parameters below are formed in the same way.
NV_SCHEMA_NAME MEDIASIZEWIDTH_PARAM = L"PageMediaSizeMediaSizeWidth";
NV_SCHEMA_NAME MEDIASIZEHEIGHT_PARAM = L"PageMediaSizeMediaSizeHeight";
NV_SCHEMA_NAME MEDIASIZE_PSWIDTH_PROP = L"PSWidth";
NV_SCHEMA_NAME MEDIASIZE_PSWIDTH_PARAM = L"PageMediaSizePSWidth";
NV_SCHEMA_NAME MEDIASIZE_PSHEIGHT_PROP = L"PSHeight";
NV_SCHEMA_NAME MEDIASIZE_PSHEIGHT_PARAM = L"PageMediaSizePSHeight";
NV_SCHEMA_NAME MEDIASIZE_PSWIDTHOFFSET_PROP = L"PSWidthOffset";
NV_SCHEMA_NAME MEDIASIZE_PSWIDTHOFFSET_PARAM = L"PageMediaSizePSWidthOffset";
NV_SCHEMA_NAME MEDIASIZE_PSHEIGHTOFFSET_PROP = L"PSHeightOffset";
NV_SCHEMA_NAME MEDIASIZE_PSHEIGHTOFFSET_PARAM = L"PageMediaSizePSHeightOffset";
NV_SCHEMA_NAME MEDIASIZE_PSORIENTATION_PROP = L"PSOrientation";
NV_SCHEMA_NAME MEDIASIZE_PSORIENTATION_PARAM = L"PageMediaSizePSOrientation";
// Only the start of an option name, with the underscore included, so test for it with a prefix
// comparison and not for equality.
NV_SCHEMA_NAME MEDIASIZE_USER_FORM_KEYWORD_PREFIX = L"UserForm_";
NV_SCHEMA_NAME MEDIASIZE_DRIVER_CUSTOM_KEYWORD_PREFIX = L"DriverCustomSize_";
} // namespace PageMediaSize

namespace PageMediaType
{
NV_SCHEMA_NAME FEATURE = L"PageMediaType";
NV_SCHEMA_NAME Archival = L"Archival";
NV_SCHEMA_NAME AutoSelect = L"AutoSelect";
NV_SCHEMA_NAME Bond = L"Bond";
NV_SCHEMA_NAME CardStock = L"CardStock";
NV_SCHEMA_NAME Continuous = L"Continuous";
NV_SCHEMA_NAME EnvelopePlain = L"EnvelopePlain";
NV_SCHEMA_NAME EnvelopeWindow = L"EnvelopeWindow";
NV_SCHEMA_NAME HighResolution = L"HighResolution";
NV_SCHEMA_NAME Label = L"Label";
NV_SCHEMA_NAME None = L"None";
NV_SCHEMA_NAME Photographic = L"Photographic";
NV_SCHEMA_NAME PhotographicGlossy = L"PhotographicGlossy";
NV_SCHEMA_NAME PhotographicHighGloss = L"PhotographicHighGloss";
NV_SCHEMA_NAME PhotographicMatte = L"PhotographicMatte";
NV_SCHEMA_NAME PhotographicSemiGloss = L"PhotographicSemiGloss";
NV_SCHEMA_NAME Plain = L"Plain";
NV_SCHEMA_NAME Stationery = L"Stationery";
NV_SCHEMA_NAME TShirtTransfer = L"TShirtTransfer";
NV_SCHEMA_NAME TabStockFull = L"TabStockFull";
NV_SCHEMA_NAME TabStockPreCut = L"TabStockPreCut";
NV_SCHEMA_NAME Transparency = L"Transparency";
NV_SCHEMA_NAME BACKCOATING_PROP = L"BackCoating";
NV_SCHEMA_NAME FRONTCOATING_PROP = L"FrontCoating";
// The coating values serve both FrontCoating and BackCoating, so a value alone does not tell which
// side is meant.
NV_SCHEMA_NAME COATING_PROP_VAL_GLOSSY = L"Glossy";
NV_SCHEMA_NAME COATING_PROP_VAL_HIGHGLOSS = L"HighGloss";
NV_SCHEMA_NAME COATING_PROP_VAL_MATTE = L"Matte";
NV_SCHEMA_NAME COATING_PROP_VAL_NONE = L"None";
NV_SCHEMA_NAME COATING_PROP_VAL_SATIN = L"Satin";
NV_SCHEMA_NAME COATING_PROP_VAL_SEMIGLOSS = L"SemiGloss";
NV_SCHEMA_NAME MATERIAL_PROP = L"Material";
NV_SCHEMA_NAME MATERIAL_PROP_VAL_DISPLAY = L"Display";
NV_SCHEMA_NAME MATERIAL_PROP_VAL_PAPER = L"Paper";
NV_SCHEMA_NAME MATERIAL_PROP_VAL_TRANSPARENCY = L"Transparency";
NV_SCHEMA_NAME PREPRINTED_PROP = L"PrePrinted";
NV_SCHEMA_NAME PREPRINTED_PROP_VAL_LETTERHEAD = L"Letterhead";
NV_SCHEMA_NAME PREPRINTED_PROP_VAL_NONE = L"None";
// The same text as the property PREPRINTED_PROP; whether it is the property or its value depends
// on its place in the document. PrePunched below repeats this pattern.
NV_SCHEMA_NAME PREPRINTED_PROP_VAL_PREPRINTED = L"PrePrinted";
NV_SCHEMA_NAME PREPUNCHED_PROP = L"PrePunched";
NV_SCHEMA_NAME PREPUNCHED_PROP_VAL_NONE = L"None";
NV_SCHEMA_NAME PREPUNCHED_PROP_VAL_PREPUNCHED = L"PrePunched";
NV_SCHEMA_NAME RECYCLED_PROP = L"Recycled";
NV_SCHEMA_NAME RECYCLED_PROP_VAL_NONE = L"None";
NV_SCHEMA_NAME RECYCLED_PROP_VAL_STANDARD = L"Standard";
// A number in grams per square metre, hence without a list of values.
NV_SCHEMA_NAME WEIGHT_PROP = L"Weight";
// Like the prefixes for media sizes, it needs a further part to become a complete option name.
NV_SCHEMA_NAME MEDIATYPE_CUSTOM_TYPE_KEYWORD_PREFIX = L"CustomType_";
} // namespace PageMediaType

namespace PageOrientation
{
NV_SCHEMA_NAME FEATURE = L"PageOrientation";
NV_SCHEMA_NAME_LIST OPTIONS[] = {L"Landscape", L"Portrait", L"ReverseLandscape", L"ReversePortrait"};

// An index into OPTIONS.
enum EOrientationOption : std::int32_t
{
    // Is 0, and Portrait is 1, so zero-initialising gives Landscape. The values also differ from
    // those of DEVMODE, where portrait is 1 and landscape 2, so convert by name and not by cast.
    Landscape,
    Portrait,
    ReverseLandscape,
    ReversePortrait,
};
} // namespace PageOrientation

namespace PageOutputColor
{
NV_SCHEMA_NAME FEATURE = L"PageOutputColor";
NV_SCHEMA_NAME Color = L"Color";
// Shades of grey, in contrast to Monochrome below, which is a separate option.
NV_SCHEMA_NAME Grayscale = L"Grayscale";
NV_SCHEMA_NAME Monochrome = L"Monochrome";
} // namespace PageOutputColor

namespace PageOutputQuality
{
NV_SCHEMA_NAME FEATURE = L"PageOutputQuality";
NV_SCHEMA_NAME Automatic = L"Automatic";
NV_SCHEMA_NAME Draft = L"Draft";
NV_SCHEMA_NAME Fax = L"Fax";
NV_SCHEMA_NAME High = L"High";
NV_SCHEMA_NAME Normal = L"Normal";
NV_SCHEMA_NAME Photographic = L"Photographic";
NV_SCHEMA_NAME Text = L"Text";
} // namespace PageOutputQuality

namespace PageResolution
{
NV_SCHEMA_NAME FEATURE = L"PageResolution";
// Horizontal and vertical resolution are separate properties, in dots per inch, and may differ, as
// in 1200 by 600.
NV_SCHEMA_NAME RESOLUTIONX_PROP = L"ResolutionX";
NV_SCHEMA_NAME RESOLUTIONY_PROP = L"ResolutionY";
} // namespace PageResolution

namespace PageScaling
{
NV_SCHEMA_NAME SCALE_FEATURE = L"PageScaling";
// The first two options take numbers from the ticket, listed in the two arrays below; the Fit
// options are worked out from the page sizes.
NV_SCHEMA_NAME_LIST SCALE_OPTIONS[] = {
    L"Custom",
    L"CustomSquare",
    L"FitApplicationBleedSizeToPageImageableSize",
    L"FitApplicationContentSizeToPageImageableSize",
    L"FitApplicationMediaSizeToPageImageableSize",
    L"FitApplicationMediaSizeToPageMediaSize",
    L"None",
};
NV_SCHEMA_NAME_LIST CUST_SCALE_PROPS[] = {L"OffsetWidth", L"OffsetHeight", L"ScaleWidth", L"ScaleHeight"};
// One Scale replaces the separate width and height, so the list has three entries and an index of
// 3 is valid for CUST_SCALE_PROPS alone.
NV_SCHEMA_NAME_LIST CUST_SQR_SCALE_PROPS[] = {L"OffsetWidth", L"OffsetHeight", L"Scale"};

// An index into SCALE_OPTIONS.
enum EScaleOption : std::int32_t
{
    // Zero stands for Custom, which needs offsets and scales; for no scaling set None, which is 6.
    Custom,
    CustomSquare,
    FitApplicationBleedSizeToPageImageableSize,
    FitApplicationContentSizeToPageImageableSize,
    FitApplicationMediaSizeToPageImageableSize,
    FitApplicationMediaSizeToPageMediaSize,
    None,
};
} // namespace PageScaling

namespace PageScaling::OffsetAlignment
{
NV_SCHEMA_NAME SCALE_OFFSET_FEATURE = L"ScaleOffsetAlignment";
// Where the scaled content is placed on the page. The entries run on across both rows, so
// RightCenter, which begins the second row, has index 5.
NV_SCHEMA_NAME_LIST SCALE_OFFSET_OPTIONS[] = {
    L"BottomCenter", L"BottomLeft", L"BottomRight", L"Center",   L"LeftCenter",
    L"RightCenter",  L"TopCenter",  L"TopLeft",     L"TopRight",
};

// An index into SCALE_OFFSET_OPTIONS.
enum EScaleOffsetOption : std::int32_t
{
    BottomCenter,
    BottomLeft,
    BottomRight,
    // Has the value 3, so a zero-initialised EScaleOffsetOption is not centred but means
    // BottomCenter.
    Center,
    LeftCenter,
    RightCenter,
    TopCenter,
    TopLeft,
    TopRight,
};
} // namespace PageScaling::OffsetAlignment

} // namespace PrintSchema

#undef NV_SCHEMA_NAME_LIST
#undef NV_SCHEMA_NAME
#undef NV_SCHEMA_EMISSION
