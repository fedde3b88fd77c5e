// From the definitions that a ticket carries, or only names, to elements.
#include "annotations/AnnotationPrintTicketSettings.h"

#include "Annotations/AnnotationStore.h"
#include "Annotations/ClientJobData2ReaderWriter.h"
#include "AttributeBytes/AttributeBytesIndexedList.h"
#include "LowLevelFacilities/CPException.h"
#include "LowLevelFacilities/Keyword.h"
#include "featureaccess/PrintTicketNoravPublicDocSettingsReaderWriter.h"
#include "foundation/Diagnostics.h"

#include <algorithm>
#include <optional>

using namespace DataModelIds;

namespace
{

using Raw = AnnotationPrintTicketSettings::RawAnnotationElementPrintTicketAttributes;

constexpr const wchar_t* kDefinitionName = L"annotation-name-api";
constexpr const wchar_t* kDefinition = L"annotation-col-api";
constexpr const wchar_t* kElements = L"annotation-element-col-api";
// One comma-separated text carries the time stamp fields here, whereas the attribute bytes keep
// each of the four in a feature of its own.
constexpr const wchar_t* kTimestampFields = L"time-stamp-format-fields-api";

// Goes unconverted into the justification offsets, which for other elements hold XPS units, 96 to
// the inch, so 22 is a little under a quarter of an inch.
constexpr int kJobIdMargin = 22;
constexpr int kJobIdFontSize = 9;

// A keyword outside this table becomes VAL_UNSPECIFIED, and the element is then neither a picture
// nor text based, so it raises neither of those counts.
constexpr Keyword<tagValueEnum> kTypes[] = {
    {L"type-text", VAL_ANNOTATION_TYPE_TEXT},
    {L"type-timestamp", VAL_ANNOTATION_TYPE_TIMESTAMP},
    {L"type-picture", VAL_ANNOTATION_TYPE_PICTURE},
    {L"type-bates-stamp", VAL_ANNOTATION_TYPE_BATES_STAMP},
    {L"type-page-numbers", VAL_ANNOTATION_TYPE_PAGE_NUMBERS},
};

constexpr Keyword<tagValueEnum> kFirstPageOptions[] = {
    {L"pages-all", VAL_ANNOTATION_PAGES_ALL},
    {L"pages-first-only", VAL_ANNOTATION_PAGES_FIRST_ONLY},
};

constexpr Keyword<tagValueEnum> kDrawModes[] = {
    {L"print-in-foreground", VAL_ANNOTATION_PRINT_IN_FOREGROUND},
    {L"print-in-background", VAL_ANNOTATION_PRINT_IN_BACKGROUND},
};

// Unlike the three tables above, a missing or unknown keyword here ends in a real value,
// pre-imposition, not in VAL_UNSPECIFIED.
constexpr Keyword<tagValueEnum> kRenderOrders[] = {
    {L"pre-imposition", VAL_ANNOTATION_PRE_IMPOSITION},
    {L"post-imposition", VAL_ANNOTATION_POST_IMPOSITION},
};

// A member of a definition: its keyword in the public settings, its feature in the attribute bytes, and its field.
template <typename Value>
struct Member
{
    const wchar_t* keyword;
    tagFeatureEnum feature;
    // A pointer to member lets one loop fill many fields through raw.*member.field without naming
    // them.
    Value Raw::*field;
};

struct OptionMember : Member<tagValueEnum>
{
    // Needed for the public settings only, where an option is a word. The attribute bytes already
    // hold tagValueEnum values.
    tagValueEnum (*fromKeyword)(const CXString&);
};

// Both ReadDefinition overloads walk this table and the two below, so a new row is read from
// either source, and its keyword and feature must both be right.
constexpr OptionMember kOptionMembers[] = {
    {{L"type-api", FEAT_ANNOTATION_TYPE, &Raw::type},
     AnnotationPrintTicketSettings::GetAnnotationElementTypeFromString},
    {{L"firstpage-api", FEAT_ANNOTATION_FIRST_PAGE, &Raw::firstPageOption},
     AnnotationPrintTicketSettings::GetFirstpageApiFromString},
    {{L"drawmode-api", FEAT_ANNOTATION_DRAW_MODE, &Raw::drawMode},
     AnnotationPrintTicketSettings::GetDrawmodeApiFromString},
    {{L"render-order-api", FEAT_ANNOTATION_RENDER_ORDER, &Raw::renderOrder},
     AnnotationPrintTicketSettings::GetRenderOrderApiFromString},
};

// Raw keeps these numbers in the ticket's own units. AddAndInitializeNewAnnotationElement clamps
// and scales them, so that no conversion belongs in the readers.
constexpr Member<int> kIntegerMembers[] = {
    {L"transparency-api", FEAT_ANNOTATION_TRANSPARENCY, &Raw::transparency},
    {L"angle-api", FEAT_ANNOTATION_ANGLE, &Raw::angle},
    {L"x-offset-api", FEAT_ANNOTATION_X_OFFSET, &Raw::xOffsetInThousandths},
    {L"y-offset-api", FEAT_ANNOTATION_Y_OFFSET, &Raw::yOffsetInThousandths},
    {L"justify-api", FEAT_ANNOTATION_JUSTIFY, &Raw::justification},
    {L"x-offset-inches-api", FEAT_ANNOTATION_X_OFFSET_INCHES, &Raw::xOffsetInHundredths},
    {L"y-offset-inches-api", FEAT_ANNOTATION_Y_OFFSET_INCHES, &Raw::yOffsetInHundredths},
    {L"picture-scale-api", FEAT_ANNOTATION_PICTURE_SCALE, &Raw::pictureScale},
    {L"font-char-set-api", FEAT_ANNOTATION_FONT_CHAR_SET, &Raw::charset},
    {L"font-size-api", FEAT_ANNOTATION_FONT_SIZE, &Raw::fontSizeInPoints},
};

constexpr Member<CXString> kTextMembers[] = {
    {L"font-name-api", FEAT_ANNOTATION_FONT_NAME, &Raw::fontName},
    {L"rgb-api", FEAT_ANNOTATION_RGB, &Raw::color},
};

// Empty unless the member is there and specified.
std::optional<CXString> MemberText(const PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings,
                                   unsigned int index, const wchar_t* keyword)
{
    bool specified = false;
    CXString text;
    publicSettings.GetCurrentValueAsStringForNoravPublicDocSettingsFeature(kElements, index, keyword, specified, text);
    // A member that is specified but empty comes back as an empty text, not as nullopt, so a
    // caller's value_or does not replace it.
    return specified ? std::optional(text) : std::nullopt;
}

// Builds one definition from the child at this index of the public settings. Raw's own initial
// values serve as defaults for numbers, font name and colour. Time stamp fields are left alone,
// because ReadDefinitions adds them afterwards from a separate text.
Raw ReadDefinition(const PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings, unsigned int index)
{
    const auto textOf = [&](const wchar_t* keyword, const CXString& otherwise = {}) {
        return MemberText(publicSettings, index, keyword).value_or(otherwise);
    };

    Raw raw;
    raw.text = textOf(L"text-api");
    for (const OptionMember& member : kOptionMembers)
    {
        // An absent option arrives as an empty text, which matches no keyword, so the conversion
        // function's fallback overwrites the value that Raw started with.
        raw.*member.field = member.fromKeyword(textOf(member.keyword));
    }
    for (const Member<int>& member : kIntegerMembers)
    {
        const CXString text = textOf(member.keyword);
        // The test for blank keeps the default when a number is missing. Without it, the result of
        // converting an empty text would replace, for example, the initial font size.
        raw.*member.field = text.IsBlank() ? raw.*member.field : text.GetAsInt();
    }
    for (const Member<CXString>& member : kTextMembers)
    {
        // The field's present value is passed as the fallback, so an absent font name or colour
        // assigns the field to itself.
        raw.*member.field = textOf(member.keyword, raw.*member.field);
    }
    return raw;
}

// The same result from attribute bytes. Members are looked up by feature, not by keyword, and the
// four time stamp values are read directly as options, with no text to split.
Raw ReadDefinition(const AttributeBytesIndexedList& members)
{
    Raw raw;
    raw.text = members.GetStringValue(FEAT_ANNOTATION_TEXT);
    for (const OptionMember& member : kOptionMembers)
    {
        // Options are taken as they come, without a check whether they were found. Numbers, font
        // name and colour below fall back to Raw's defaults instead.
        raw.*member.field = members.GetOptionValue(member.feature);
    }
    bool found = false;
    for (const Member<int>& member : kIntegerMembers)
    {
        const int value = members.GetIntegerValue(member.feature, &found);
        raw.*member.field = found ? value : raw.*member.field;
    }
    for (const Member<CXString>& member : kTextMembers)
    {
        const CXString value = members.GetStringValue(member.feature, &found);
        raw.*member.field = found ? value : raw.*member.field;
    }
    raw.timestampFormat = members.GetOptionValue(FEAT_ANNOTATION_TIMESTAMP_FORMAT);
    raw.timestampDateOrder = members.GetOptionValue(FEAT_ANNOTATION_TIMESTAMP_DATE_ORDER);
    raw.timestampTimeFormat = members.GetOptionValue(FEAT_ANNOTATION_TIMESTAMP_TIME_FORMAT);
    raw.timestampHourFormat = members.GetOptionValue(FEAT_ANNOTATION_TIMESTAMP_HOUR_FORMAT);
    return raw;
}

// What is less than a whole unit is dropped.
int HundredthsToXpsUnits(int hundredths)
{
    const int wholeUnits = hundredths / 100;
    return Dimension(wholeUnits, Dimension::DecimalInch).GetRoundedValue(Dimension::XpsUnit);
}

} // namespace

tagValueEnum AnnotationPrintTicketSettings::GetAnnotationElementTypeFromString(const CXString& keyword)
{
    return FindValue(kTypes, keyword.View()).value_or(VAL_UNSPECIFIED);
}

tagValueEnum AnnotationPrintTicketSettings::GetFirstpageApiFromString(const CXString& keyword)
{
    return FindValue(kFirstPageOptions, keyword.View()).value_or(VAL_UNSPECIFIED);
}

tagValueEnum AnnotationPrintTicketSettings::GetDrawmodeApiFromString(const CXString& keyword)
{
    return FindValue(kDrawModes, keyword.View()).value_or(VAL_UNSPECIFIED);
}

tagValueEnum AnnotationPrintTicketSettings::GetRenderOrderApiFromString(const CXString& keyword)
{
    return FindValue(kRenderOrders, keyword.View()).value_or(VAL_ANNOTATION_PRE_IMPOSITION);
}

// Turns the ticket into the list of elements: the fax cover sheet's information first, then the
// definitions from one of the two sources, then the job identification line. Each step appends and
// nothing clears the list, so a second call on the same object would add to the elements and
// counts of the first. The last element added stays selected.
HRESULT AnnotationPrintTicketSettings::Initialize(Gdiplus::SizeF pageSize,
                                                  PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings,
                                                  const AttributeBytesIndexedList& attributes, LONG resourceNameSeed,
                                                  bool callerFlag, tagValueEnum jobIdentification)
{
    // The address is kept, not a copy, so the attributes must outlive any later use of
    // m_attributes.
    m_attributes = &attributes;
    m_pageSize = pageSize;
    m_resourceNameSeed = resourceNameSeed;
    m_callerFlag = callerFlag;
    // Must be set before the definitions are read, since ReadDefinitions for the public settings
    // consults it, as does the job identification step below.
    m_hasFaxTransmission = attributes.IsSpecified(FEAT_FAX_OUT_COL);

    if (m_isFaxCoverSheet)
    {
        AddAndInitializeFaxCoverSheetInfoAnnotationElement();
    }

    // The public settings win over the attribute bytes whenever they hold a definition, and the
    // two are never merged. A fax cover sheet ignores the public settings altogether, because its
    // definition lies in a collection of the attribute bytes.
    const bool isPublic = !m_isFaxCoverSheet && publicSettings.IsNoravPublicDocSettingsFeaturePresent(kDefinition);
    for (const RawElement& raw : isPublic ? ReadDefinitions(publicSettings) : ReadDefinitions(attributes))
    {
        AddAndInitializeNewAnnotationElement(raw);
    }

    // Two values ask for the line, one for the first page and one for all pages. Any other value
    // adds none, and neither does a job with a fax transmission.
    const bool onFirstPage = jobIdentification == VAL_PRINT_ID_ON_FIRST_PAGE;
    if (!m_hasFaxTransmission && (onFirstPage || jobIdentification == VAL_PRINT_ID_ON_ALL_PAGES))
    {
        AddAndInitializeJobIdInMarginAnnotation(attributes, onFirstPage);
    }

    // Has to follow both steps above, because the job identification line contains a time and
    // raises m_timestampCount too. Jobs without any time leave the separators of the process
    // undecided.
    if (m_timestampCount > 0)
    {
        InitializeLocalizedDateAndTimeSeparatorsOnFirstUse(publicSettings, attributes);
    }

    // An element with its initial values is added so that a selection exists even without
    // annotations. S_FALSE tells the caller that the ticket asked for none.
    if (m_elements.empty())
    {
        AddNewAnnotationElement();
        return S_FALSE;
    }
    return S_OK;
}

// Reads the public definitions in index order. When the element collection is not specified, the
// loop does not run and the result is empty, whatever the count says.
auto AnnotationPrintTicketSettings::ReadDefinitions(
    const PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings) const -> std::vector<RawElement>
{
    bool specified = false;
    unsigned int count = 0;
    publicSettings.GetNumberOfChildrenForNoravPublicDocSettingsFeature(kElements, specified, count);

    std::vector<RawElement> definitions;
    for (unsigned int index = 0; specified && index < count; ++index)
    {
        // The reference is good only within this pass, as the next emplace_back may move the
        // vector's contents.
        RawElement& raw = definitions.emplace_back(ReadDefinition(publicSettings, index));
        ReadTimestampFields(MemberText(publicSettings, index, kTimestampFields).value_or(CXString()), raw);
        // Overrides whatever page option the definition gave, so with a fax transmission these
        // annotations appear on the first page only.
        if (m_hasFaxTransmission)
        {
            raw.firstPageOption = VAL_ANNOTATION_PAGES_FIRST_ONLY;
        }
    }
    return definitions;
}

// Descends two levels, from the definition to its elements. A collection missing at either level
// gives an empty list, not an error.
auto AnnotationPrintTicketSettings::ReadDefinitions(const AttributeBytesIndexedList& attributes) const
    -> std::vector<RawElement>
{
    const auto* definition =
        attributes.GetCollection(m_isFaxCoverSheet ? FEAT_FAX_COVER_ANNOTATION_COL : FEAT_ANNOTATION_COL);
    const auto* elements = definition ? definition->GetCollection(FEAT_ANNOTATION_ELEMENT_COL) : nullptr;

    std::vector<RawElement> definitions;
    for (unsigned int index = 0; elements && index < elements->GetNumberOfAttributeBytes(); ++index)
    {
        // An index without a collection is skipped, so the result can be shorter than the number
        // of attribute bytes.
        if (const AttributeBytesIndexedList* members = elements->GetCollectionByIndex(index))
        {
            definitions.push_back(ReadDefinition(*members));
        }
    }
    return definitions;
}

// Appends an element and copies the raw values into it in the units used for drawing. A picture
// takes its file name and scale and is done, while everything else also gets text and font fields.
// The counts raised here are what Initialize relies on to decide whether separators are needed.
void AnnotationPrintTicketSettings::AddAndInitializeNewAnnotationElement(const RawElement& raw)
{
    AddNewAnnotationElement();
    Element& element = *m_selected;
    element.type = raw.type;
    // Every element of a fax cover sheet is confined to the first page, whatever its own option
    // says.
    element.firstPageOnly = m_isFaxCoverSheet || raw.firstPageOption == VAL_ANNOTATION_PAGES_FIRST_ONLY;
    element.drawMode = raw.drawMode;
    element.renderOrder = raw.renderOrder;
    // Transparency is turned round into opacity: 30 gives 0.7. The clamp keeps the result between
    // 0 and 1, so -5 gives 1 and 150 gives 0.
    element.opacity = static_cast<float>(100 - std::clamp(raw.transparency, 0, 100)) / 100;
    element.angle = raw.angle;
    // Thousandths become a fraction by floating-point division, so 1500 gives 1.5 and 250 gives
    // 0.25. An integer division would lose the fraction.
    element.xOffsetFromCenter = static_cast<float>(raw.xOffsetInThousandths) / 1000;
    element.yOffsetFromCenter = static_cast<float>(raw.yOffsetInThousandths) / 1000;
    element.justificationFlags = raw.justification;
    element.justificationXOffset = HundredthsToXpsUnits(raw.xOffsetInHundredths);
    element.justificationYOffset = HundredthsToXpsUnits(raw.yOffsetInHundredths);

    // The type tests look at the selected element, so they work here only because the new element
    // is selected and its type already set.
    if (IsBitmapAnnotationType())
    {
        ++m_pictureCount;
        // For a picture the definition's text is the name of the image file, and the element's own
        // text stays untouched.
        element.imageFileName = raw.text;
        element.scaling = static_cast<float>(raw.pictureScale);
        return;
    }

    // A type that is neither picture nor text based still gets the text fields but is not counted.
    m_textBasedCount += IsTextBasedAnnotationType() ? 1 : 0;
    element.text = raw.text;
    element.faceName = raw.fontName;
    element.charset = raw.charset;
    element.fontSizeInPoints = raw.fontSizeInPoints;
    element.color = raw.color;
    // A fresh GUID for each element gives GetFontURI a distinct name even when two elements share
    // a font.
    element.fontResourceId = XGenerateRandomGuidAsString();

    if (IsTimestampAnnotationType())
    {
        ++m_timestampCount;
        element.timestampFormat = raw.timestampFormat;
        element.timestampDateOrder = raw.timestampDateOrder;
        element.timestampTimeFormat = raw.timestampTimeFormat;
        element.timestampHourFormat = raw.timestampHourFormat;
    }
}

// Prepares the line without its text, which
// InitializeAllTimeStampAnnotationElementsBasedOnJobStartTime writes once the submit time is
// known.
void AnnotationPrintTicketSettings::AddAndInitializeJobIdInMarginAnnotation(
    const AttributeBytesIndexedList& /*attributes*/, bool firstPageOnly)
{
    Element& element =
        AddMarginText(GetDefaultFontNameBasedOnDefaultLocale(), kJobIdFontSize, kJobIdMargin, kJobIdMargin);
    // The element has the type of plain text, so it must be counted here for Initialize to settle
    // the separators.
    ++m_timestampCount;
    // This flag, not the type, is how the later pass over the elements recognises the line.
    element.isJobIdentification = true;
    element.firstPageOnly = firstPageOnly;
    element.renderOrder = VAL_ANNOTATION_POST_IMPOSITION;
    element.timestampHourFormat = VAL_TIMESTAMP_HOUR_12;
}

// Solid black, level text in front of the page, placed from the top left corner.
auto AnnotationPrintTicketSettings::AddMarginText(const CXString& faceName, int fontSizeInPoints, int xOffset,
                                                  int yOffset) -> Element&
{
    // The type tests and field access depend on the selection, which moves to the new element here
    // and stays there after the return.
    AddNewAnnotationElement();
    ++m_textBasedCount;
    Element& element = *m_selected;
    element.type = VAL_ANNOTATION_TYPE_TEXT;
    element.opacity = 1;
    element.angle = 0;
    element.justificationFlags = kJustifyTopLeft;
    element.justificationXOffset = xOffset;
    element.justificationYOffset = yOffset;
    element.faceName = faceName;
    element.fontSizeInPoints = fontSizeInPoints;
    element.color = L"#000000";
    element.fontResourceId = XGenerateRandomGuidAsString();
    return element;
}

// Answers the name of a definition that the ticket refers to, or an empty text when there is none
// to look up. The job-level name comes first, and the attribute bytes are asked only when the job
// level has neither a name nor a full definition.
CXString AnnotationPrintTicketSettings::GetAnnotationDefinitionNameFromPrintTicket(
    PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings, const AttributeBytesIndexedList& attributes)
{
    try
    {
        bool found = false;
        CXString name;
        if (publicSettings.IsNoravPublicDocSettingsFeaturePresentAtJobLevel(kDefinitionName))
        {
            publicSettings.GetCurrentValueAsStringForJobLevelNoravPublicDocSettingsFeature(kDefinitionName, found,
                                                                                           name);
        }
        else if (!publicSettings.IsNoravPublicDocSettingsFeaturePresentAtJobLevel(kDefinition))
        {
            name = attributes.GetNewOptionValueId(FEAT_ANNOTATION_NAME, &found);
        }
        return found ? name : CXString();
    }
    catch (const CPException& exception)
    {
        CPException::reportAndProcessCaughtException(exception, NV_SOURCE_SITE.Context(), "");
        return {};
    }
}

// Replaces a mere name in the public settings with the definition that the store holds under it,
// so that Initialize can then read its elements. A blank name or a null store is an error, but a
// name that the store does not know gives S_OK and leaves the settings as they were.
HRESULT AnnotationPrintTicketSettings::ExpandNameOnlyAnnotationDefinitionInPrintTicket(
    const CXString& name, const AnnotationStore* store, PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings)
{
    RETURN_HR_IF(E_FAIL, name.IsBlank() || !store);
    XmlDomNode definition = store->GetAnnotationDefinitionByNameAsXmlDomNode(name);
    RETURN_HR_IF(S_OK, !definition.IsValid());

    // Both features are removed only after the lookup has succeeded, so an unknown name cannot
    // cost the ticket the definition it had.
    publicSettings.DeleteNoravPublicDocSettingsFeature(kDefinitionName);
    publicSettings.DeleteNoravPublicDocSettingsFeature(kDefinition);
    const HRESULT added =
        publicSettings.SetCurrentValueForNoravPublicDocSettingsFeatureWithXmlDomNode(kDefinition, &definition);
    // Separators are stored along with the definition, since the locale of this user may not be at
    // hand when the time is written out.
    WriteLocaleSeparators(publicSettings);
    RETURN_IF_FAILED(added);

    // Set once the definition is in the settings, and before the commit, so it is true even when
    // the commit fails.
    m_wasNameOnlyDefinitionExpanded = true;
    return publicSettings.CommitChangesToPrintTicket();
}

// Does the same with a store carried in the client's job data. Missing job data or a missing store
// parameter gives E_FAIL before the settings are touched.
HRESULT AnnotationPrintTicketSettings::ExpandNameOnlyAnnotationDefinitionInPrintTicketUsingCjd2(
    const CXString& name, const ClientJobData2ReaderWriter* clientJobData,
    PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings)
{
    ByteBuffer storeXml;
    RETURN_HR_IF(E_FAIL, !clientJobData);
    RETURN_HR_IF(
        E_FAIL, !clientJobData->GetByteBufferFromParameterList(ClientJobData2ReaderWriter::ANNOTATION_STORE, storeXml));

    // The store lives only for this call and is parsed from the UTF-8 bytes just fetched.
    const AnnotationStore store(storeXml.getAsCXStringFromUtf8Buffer(), false);
    return ExpandNameOnlyAnnotationDefinitionInPrintTicket(name, &store, publicSettings);
}
