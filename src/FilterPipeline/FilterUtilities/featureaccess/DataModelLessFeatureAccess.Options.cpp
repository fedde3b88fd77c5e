// The option features, each with its rule, and the setters.
#include "featureaccess/DataModelLessFeatureAccess.h"

#include "Device/IPrintTicketAccess.h"
#include "featureaccess/FeatureKeywords.h"
#include "featureaccess/JcptImportAndExport.h"
#include "featureaccess/MediaKeywords.h"
#include "featureaccess/MediaUtilities.h"

#include <algorithm>

using namespace DataModelIds;
using namespace FeatureKeywords;

namespace
{

// An unknown keyword gives an unspecified value even when `specified` is true. A known one keeps
// the flag it is given, so {false, value} is possible.
template <size_t Size>
SimpleOptionValue LookUp(const Keyword<tagValueEnum> (&keywords)[Size], const CXString& keyword, bool specified = true)
{
    const std::optional<tagValueEnum> value = FindValue(keywords, keyword.View());
    return value ? SimpleOptionValue(specified, *value) : SimpleOptionValue();
}

} // namespace

template <size_t Size>
SimpleOptionValue DataModelLessFeatureAccess::FromTicket(Feature feature, const Keywords<Size>& keywords) const
{
    // An unsupported feature reaches the table as an empty keyword, just like a ticket that
    // selects nothing.
    return LookUp(keywords, GetTicketOptionIfSupported(feature));
}

template <size_t Size>
SimpleOptionValue DataModelLessFeatureAccess::FromPublicSetting(Feature feature, const Keywords<Size>& keywords) const
{
    const std::optional<TextSetting> setting = FindPublicSetting(feature);
    // The setting's own flag is passed on, so callers who need a value in force must look at the
    // flag as well.
    return setting ? LookUp(keywords, setting->text, setting->specified) : SimpleOptionValue();
}

SimpleOptionValue DataModelLessFeatureAccess::FromAttributeBytes(Feature feature) const
{
    // Enforcement comes after the lookup, since it fills in just what the attribute bytes left
    // unspecified.
    SimpleOptionValue value = TryGetOptionValueFromAttributeBytesIfExists(feature);
    EnforceRequiredOptionFeatureIfNecessary(feature, value);
    return value;
}

// `standIn` is the value of a public setting whose keyword is unknown.
SimpleOptionValue DataModelLessFeatureAccess::FromCarriedSettings(Feature feature, tagValueEnum standIn) const
{
    SimpleOptionValue value(false, standIn);
    if (!TryGetOptionValueFromNoravPublicDocSettings(feature, value))
    {
        return FromAttributeBytes(feature);
    }
    EnforceRequiredOptionFeatureIfNecessary(feature, value);
    return value;
}

// Nothing when the feature is supported and the ticket selects no known option: another carrier must then answer.
std::optional<SimpleOptionValue> DataModelLessFeatureAccess::DecideByTicket(Feature feature) const
{
    if (!IsSupportedFeature(feature))
    {
        // This is an answer and not an empty optional, so for an unsupported feature the callers
        // neither ask another carrier nor enforce a default.
        return SimpleOptionValue();
    }
    return FindTicketValue(feature);
}

// Picks for each feature the carrier that is entitled to answer. A feature without a case here
// comes back as unspecified, so a new one needs its own case.
SimpleOptionValue DataModelLessFeatureAccess::GetOptionValue(Feature feature) const
{
    switch (feature)
    {
    // For this group the ticket is the sole source: no other carrier is asked, and a required
    // feature is not filled in from the factory defaults.
    case FEAT_MS_ORIENTATION:
        return FromTicket(feature, kOrientations);
    case FEAT_COLLATION:
        return FromTicket(feature, kCollations);
    case FEAT_MARGINS:
        return FromTicket(feature, kMargins);
    case FEAT_FINISHING_1_STAPLE:
        return FromTicket(feature, kOneStaplePositions);
    case FEAT_FINISHING_2_STAPLES:
        return FromTicket(feature, kTwoStaplePositions);
    case FEAT_MS_PIN_PRINTING:
        return FromTicket(feature, kPinPrinting);

    // These come from the public document settings through fixed keyword tables, without the
    // dictionary, the attribute bytes or enforcement.
    case FEAT_OUTLINES:
        return FromPublicSetting(feature, kOutlines);
    case FEAT_FINISHING_CENTER_STAPLE:
        return FromPublicSetting(feature, kCenterStaplePositions);
    case FEAT_FINISHING_4_STAPLES:
        return FromPublicSetting(feature, kFourStaplePositions);
    case FEAT_FINISHING_BOOKLET:
        return FromPublicSetting(feature, kBookletFinishings);
    case FEAT_FINISHING_COIL_PUNCH:
        return FromPublicSetting(feature, kCoilPunchPositions);
    case FEAT_FINISHING_UNSPECIFIED:
        return FromPublicSetting(feature, kUnspecifiedFinishings);
    case FEAT_HOLD_FOR_AUTHENTICATION:
        return FromPublicSetting(feature, kAuthenticationHolds);
    case FEAT_CREATOR_NAME_ATTRIBUTES:
        return FromPublicSetting(feature, kCreators);
    case FEAT_CREATOR_NAME_PDL:
        return FromPublicSetting(feature, kPdlCreators);

    // Here the public document settings come first and the attribute bytes second, and enforcement
    // applies to whichever answered.
    case FEAT_PRINT_QUALITY_LEVEL:
    case FEAT_BOOKLET:
    case FEAT_JOB_OFFSET_API:
        return FromCarriedSettings(feature);
    case FEAT_OUTPUT_DESTINATION:
    case FEAT_DISPLAY_COLOR_CORRECTION:
        return FromAttributeBytes(feature);
    case FEAT_COLOR_EFFECTS:
    case FEAT_JOB_IDENTIFICATION:
    {
        const std::optional<SimpleOptionValue> value = DecideByTicket(feature);
        return value ? *value : FromAttributeBytes(feature);
    }
    // Differs from the group above in its fallback: when the ticket gives no known option, the
    // public document settings are asked before the attribute bytes.
    case FEAT_FINISHING_FOLD:
    {
        const std::optional<SimpleOptionValue> value = DecideByTicket(feature);
        return value ? *value : FromCarriedSettings(feature);
    }

    case FEAT_JOB_TYPE:
        return GetJobType();
    case FEAT_SIDES_IMAGED:
        return GetSides();
    case FEAT_COVER_OPTIONS:
        return GetCoverOptions();
    case FEAT_PAGE_LAYOUT:
        return GetPageLayout();
    case FEAT_FINISHING_STAPLE:
        return GetStaple();
    case FEAT_FINISHING_HOLE_PUNCH:
    case FEAT_FINISHING_2_HOLE_PUNCH:
    case FEAT_FINISHING_3_HOLE_PUNCH:
    case FEAT_FINISHING_4_HOLE_PUNCH:
        return GetHolePunch(feature);
    default:
        return {};
    }
}

SimpleOptionValue DataModelLessFeatureAccess::GetOptionValueWithContext(Feature collection, Feature member) const
{
    // Members are known for the media collection alone. The collection just selects the table, and
    // the value itself is read from the ticket under the member's own name.
    if (collection != FEAT_MEDIA_COL)
    {
        return {};
    }
    switch (member)
    {
    case FEAT_INPUT_TRAY:
        return FromTicket(member, kInputTrays);
    case FEAT_EFFECTIVE_MEDIA_TYPE:
        return FromTicket(member, kMediaTypes);
    case FEAT_MEDIA_COLOR:
        return FromTicket(member, kMediaColors);
    default:
        return {};
    }
}

// The ticket's PIN printing is secure print by another name, and overrules the carried job type in both directions.
SimpleOptionValue DataModelLessFeatureAccess::GetJobType() const
{
    const CXString pinPrinting = GetTicketOptionIfSupported(FEAT_MS_PIN_PRINTING);
    // With "on" in the ticket the job is a secure print even if the other carriers say normal
    // print. With "off", a carried secure print becomes a normal one, and another carried type
    // stays. With no option in the ticket, the carried type stands.
    if (pinPrinting.CompareNoCase(L"on") == 0)
    {
        return VAL_JOB_TYPE_SECURE_PRINT;
    }

    const tagValueEnum jobType =
        FromCarriedSettings(FEAT_JOB_TYPE, VAL_JOB_TYPE_NORMAL_PRINT).GetValuePlusSpecifiedState();
    const bool switchedOff = jobType == VAL_JOB_TYPE_SECURE_PRINT && pinPrinting.CompareNoCase(L"off") == 0;
    return switchedOff || jobType == VAL_UNSPECIFIED || jobType == VAL_JOB_TYPE_NONE ? VAL_JOB_TYPE_NORMAL_PRINT
                                                                                     : jobType;
}

// A ticket cannot leave the sides to the device, so the public document settings say it for the ticket.
SimpleOptionValue DataModelLessFeatureAccess::GetSides() const
{
    if (!IsSupportedFeature(FEAT_SIDES_IMAGED))
    {
        return {};
    }
    const std::optional<TextSetting> setting = FindPublicSetting(FEAT_SIDES_IMAGED);
    // A setting that is present but unspecified leaves the sides to the device. It has to be
    // tested before the ticket is read, because it overrules any option selected there.
    if (setting && !setting->specified)
    {
        return {};
    }
    const CXString option = GetTicketOption(GetFeaturePrintTicketName(FEAT_SIDES_IMAGED));
    // The setting's keyword counts just when the ticket has no option at all. An option that is
    // present but unknown to the table gives an unspecified value and does not fall back to the
    // setting.
    return option.IsEmpty() && setting ? LookUp(kCpssSides, setting->text) : LookUp(kTicketSides, option);
}

SimpleOptionValue DataModelLessFeatureAccess::GetCoverOptions() const
{
    // A value that is carried but not marked as specified is treated as absent here, and so
    // becomes VAL_COVER_OPTION_NONE.
    const tagValueEnum covers = FromCarriedSettings(FEAT_COVER_OPTIONS).GetValuePlusSpecifiedState();
    return covers == VAL_UNSPECIFIED ? VAL_COVER_OPTION_NONE : covers;
}

SimpleOptionValue DataModelLessFeatureAccess::GetPageLayout() const
{
    if (!IsSupportedFeature(FEAT_PAGE_LAYOUT))
    {
        // The value is usable although the flag is false. A supported feature for which the ticket
        // has no known option gives the same layout with the flag set, so the flag tells the two
        // cases apart.
        return {false, VAL_PAGE_LAYOUT_NUP_1};
    }
    return FindTicketValue(FEAT_PAGE_LAYOUT).value_or(VAL_PAGE_LAYOUT_NUP_1);
}

// Where the capabilities offer a choice of corners, the options are positions, which other features answer.
SimpleOptionValue DataModelLessFeatureAccess::GetStaple() const
{
    std::vector<IPrintTicketAccess::OptionTuple> options;
    m_printTicketAccess.GetCapabilitiesOptionFeature(GetFeaturePrintTicketName(FEAT_FINISHING_STAPLE), options);
    const bool offersPositions = std::any_of(options.begin(), options.end(), [](const auto& option) {
        // One corner position among the options is enough to decide. An empty list offers none, so
        // the ticket's option is then read as a staple count.
        return std::get<0>(option) == Staple::StapleTopRight;
    });
    return offersPositions ? SimpleOptionValue() : FromTicket(FEAT_FINISHING_STAPLE, kStapleCounts);
}

SimpleOptionValue DataModelLessFeatureAccess::GetHolePunch(Feature feature) const
{
    if (!IsSupportedFeature(feature))
    {
        return {};
    }
    // The ticket has one hole punch option for the four features that come here, so it is read
    // under FEAT_MS_JOB_HOLE_PUNCH whichever of them was asked for.
    const std::optional<tagValueEnum> ticketPunch = FindTicketValue(FEAT_MS_JOB_HOLE_PUNCH);
    if (!ticketPunch)
    {
        return FromCarriedSettings(feature);
    }

    // Translate may give VAL_UNSPECIFIED for the feature asked for, which makes the value
    // unspecified. Enforcement follows, so that a required feature can still get its factory
    // default.
    SimpleOptionValue value = m_holePunch.Translate(*ticketPunch, feature);
    EnforceRequiredOptionFeatureIfNecessary(feature, value);
    return value;
}

tagValueEnum DataModelLessFeatureAccess::HolePunchCapabilities::Translate(tagValueEnum ticketPunch,
                                                                          Feature feature) const
{
    tagValueEnum generic = VAL_UNSPECIFIED;
    tagValueEnum two = VAL_UNSPECIFIED;
    tagValueEnum three = VAL_UNSPECIFIED;
    tagValueEnum four = VAL_UNSPECIFIED;
    // One call works out the values of the four features together, and the switch below picks the
    // one wanted. The flags are plain booleans passed by position, so swapping two of them would
    // compile without complaint.
    JcptImportAndExport::DetermineDataModelHolePunchValuesFromPrintTicketValue(
        ticketPunch, holePunchOnOffOnly, holePunchCountsOnlyInGenericFeature, holePunchCountFeaturesSupported,
        twoHolePunchAvailable, threeHolePunchAvailable, fourHolePunchAvailable, twoHolePunchFeatureSupported,
        threeHolePunchFeatureSupported, fourHolePunchFeatureSupported, generic, two, three, four);

    switch (feature)
    {
    case FEAT_FINISHING_2_HOLE_PUNCH:
        return two;
    case FEAT_FINISHING_3_HOLE_PUNCH:
        return three;
    case FEAT_FINISHING_4_HOLE_PUNCH:
        return four;
    default:
        return generic;
    }
}

SimpleOptionValue DataModelLessFeatureAccess::GetEffectiveJobLevelMediaSize() const
{
    const std::optional<TextSetting> newSize = FindPublicSetting(FEAT_FIT_TO_NEW_SIZE_PRINT_TICKET_KEYWORD);
    // A specified setting makes the size in the attribute bytes' media collection the effective
    // one. If that collection lacks it, the result is unspecified, and the ticket is not
    // consulted.
    if (newSize && newSize->specified)
    {
        return TryGetOptionValueFromAttributeBytesIfExists(FEAT_MEDIA_COL, FEAT_MEDIA_SIZE_OPTION);
    }
    return LookUp(kMediaSizes, GetTicketOption(GetFeaturePrintTicketName(FEAT_APPLICATION_MEDIA_SIZE_OPTION)));
}

// Combines orientation, layout and booklet with the output size held in the members, so the answer
// depends on what those members hold at the time of the call.
tagValueEnum DataModelLessFeatureAccess::GetEffectiveOrientation() const
{
    const tagValueEnum orientation = GetOptionValue(FEAT_MS_ORIENTATION).GetValuePlusSpecifiedState();
    const tagValueEnum booklet = GetOptionValue(FEAT_BOOKLET).GetValuePlusSpecifiedState();
    const tagValueEnum layout = GetOptionValue(FEAT_PAGE_LAYOUT).GetValuePlusSpecifiedState();
    return MediaUtilities::GetEffectiveOrientation(
        orientation == VAL_UNSPECIFIED ? VAL_MS_ORIENTATION_PORTRAIT : orientation, layout, booklet,
        m_outputWidth.GetRoundedValue(Dimension::Micrometre), m_outputHeight.GetRoundedValue(Dimension::Micrometre));
}

// Writes to the public document settings. A feature without a case here is ignored without notice.
void DataModelLessFeatureAccess::SetStringValue(Feature feature, const CXString& value, bool specified)
{
    switch (feature)
    {
    case FEAT_CREATOR_VERSION_ATTRIBUTES:
    case FEAT_CREATOR_VERSION_PDL:
    case FEAT_CURRENT_USER_NAME:
    case FEAT_CURRENT_USER_DOMAIN:
        SetPublicSetting(feature, L"", specified, value);
        break;
    case FEAT_CREATOR_NAME_PDL:
        // The syntax tells a reader how to take the text: the text for an unknown application is a
        // keyword, and any other is a literal name.
        SetPublicSetting(feature, value == kUnknownApplication ? L"keyword" : L"name", specified, value);
        break;
    default:
        break;
    }
}

void DataModelLessFeatureAccess::SetOptionValue(Feature feature, const SimpleOptionValue& value)
{
    const auto selectInTicket = [&](const wchar_t* option) {
        // A value that the table lacks has no keyword, and the ticket then keeps its present
        // option. The specified flag is not consulted on this path, so {false, value} still
        // selects the value in the ticket.
        if (option)
        {
            m_printTicketAccess.SetCurrentValueOptionFeature(GetFeaturePrintTicketName(feature), option);
        }
    };
    const auto setKeyword = [&](const CXString& keyword) {
        // Here the flag is stored with the keyword, so an unspecified value can be written without
        // losing the keyword.
        SetPublicSetting(feature, L"keyword", value.IsSpecified(), keyword);
    };

    const tagValueEnum option = value.GetValue();
    switch (feature)
    {
    case FEAT_COLLATION:
        selectInTicket(FindKeyword(kCollations, option));
        break;
    case FEAT_SIDES_IMAGED:
        selectInTicket(FindKeyword(kTicketSides, option));
        break;
    case FEAT_CREATOR_NAME_ATTRIBUTES:
        setKeyword(CreatorKeyword(option));
        break;
    case FEAT_CREATOR_NAME_PDL:
        // The empty default means that an unknown creator is still written, with an empty keyword,
        // whereas an unknown value for the ticket above writes nothing.
        setKeyword(FindKeyword(kPdlCreators, option, L""));
        break;
    default:
        break;
    }
}
