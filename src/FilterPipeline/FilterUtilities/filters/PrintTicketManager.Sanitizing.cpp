/*
 * Writes the settings that a configuration enforces into the merged tickets: images per page, job
 * identification and sides. Each public overload first merges the part's ticket and goes on only
 * if that succeeded, then edits the tickets held in m_tickets in place. For the job and the
 * document the base copy is edited too, so that the levels below are merged from the enforced
 * values. With enforce off, or a configuration without features, only the merge takes place.
 */
#include "filters/PrintTicketManager.h"

#include "LowLevelFacilities/Keyword.h"
#include "datamodel/NativeXmlConfigurationFeatureSet.h"
#include "featureaccess/FeatureKeywords.h"

using namespace DataModelIds;
using namespace PrintSchema;

namespace
{

using Configuration = NativeXmlConfigurationFeatureSet;
using Feature = NativeXmlConfigurationFeature;

constexpr struct
{
    tagValueEnum layout;
    int pages;
} kPagesPerSheet[] = {
    {VAL_PAGE_LAYOUT_NUP_1, 1}, {VAL_PAGE_LAYOUT_NUP_2, 2}, {VAL_PAGE_LAYOUT_NUP_4, 4},
    {VAL_PAGE_LAYOUT_NUP_6, 6}, {VAL_PAGE_LAYOUT_NUP_9, 9}, {VAL_PAGE_LAYOUT_NUP_16, 16},
};

// These names carry their prefix already, so they are written as they stand, while EnforceSides
// puts the prefix in front itself.
constexpr Keyword<tagValueEnum> kJobIdentifications[] = {
    {L"nk:JobIdBannerOn", VAL_PRINT_ID_ON_BANNER_SHEET},
    {L"nk:JobIdPrintFirstPage", VAL_PRINT_ID_ON_FIRST_PAGE},
    {L"nk:JobIdPrintAllPages", VAL_PRINT_ID_ON_ALL_PAGES},
    {L"nk:JobIdCustomBanner", VAL_PRINT_ID_CUSTOM_BANNER_SHEET},
    {L"nk:JobIdOff", VAL_PRINT_ID_OFF},
};

tagValueEnum EnforcedSettingOf(const Configuration& configuration, const CPString& name)
{
    const Feature* feature = configuration.TryGetFeature(name);
    // A missing feature and one with any other behavior both end as VAL_UNSPECIFIED, which the
    // callers take as nothing to enforce.
    const bool enforced = feature && feature->GetBehaviorEnum() == Feature::EnforcedSetting;
    return enforced ? feature->GetValueEnum() : VAL_UNSPECIFIED;
}

void EnforceImagesPerPage(const Configuration& configuration, PrintTicketXmlDocument& ticket)
{
    const tagValueEnum enforced = EnforcedSettingOf(configuration, "ImagesPerPage");
    // No row lists VAL_UNSPECIFIED, so without an enforced setting the ticket stays as it is. With
    // VAL_PAGE_LAYOUT_NUP_4 the third row matches and 4 pages are written.
    for (const auto& [layout, pages] : kPagesPerSheet)
    {
        if (layout == enforced)
        {
            ticket.SetScoredPropertyValue(NUp::NUP_FEATURES[NUp::JobNUpAllDocumentsContiguously], true, NUp::NUP_PROP,
                                          pages);
        }
    }
}

void EnforceJobIdentification(const Configuration& configuration, PrintTicketXmlDocument& ticket)
{
    if (const wchar_t* option = FindKeyword(kJobIdentifications, EnforcedSettingOf(configuration, "JobIdentification")))
    {
        ticket.SetChildNodeOptionAttributeValue(JobIdentification::FEATURE, false, NAME_ATTRIBUTE_NAME, option);
    }
}

// "Two-sided, either way" is the one value that an enforced default imposes too.
tagValueEnum EnforcedSides(const Configuration& configuration)
{
    const Feature* feature = configuration.TryGetFeature("2-SidedPrinting");
    if (!feature)
    {
        return VAL_UNSPECIFIED;
    }
    const tagValueEnum sides = feature->GetValueEnum();
    const Feature::BehaviorEnum behavior = feature->GetBehaviorEnum();
    // An enforced default of VAL_SIDES_ONE_SIDED therefore gives VAL_UNSPECIFIED, while the same
    // value as an enforced setting is returned.
    const bool enforced = behavior == Feature::EnforcedSetting ||
                          (behavior == Feature::EnforcedDefault && sides == VAL_SIDES_TWO_SIDED_ANY);
    return enforced ? sides : VAL_UNSPECIFIED;
}

void EnforceSides(const Configuration& configuration, PrintTicketXmlDocument& ticket)
{
    using FeatureKeywords::kTicketSides;
    using JobDuplexAllDocumentsContiguously::FEATURE;

    const tagValueEnum sides = EnforcedSides(configuration);
    const bool eitherEdge = sides == VAL_SIDES_TWO_SIDED_ANY;
    // A ticket has to name one edge, so "either way" is written as the long edge.
    const wchar_t* option = FindKeyword(kTicketSides, eitherEdge ? VAL_SIDES_TWO_SIDED_FLIP_LONG_EDGE : sides);
    CComBSTR current;
    // A ticket that does not mention the feature is left alone; only an option that is already
    // there gets replaced.
    if (!option || FAILED(ticket.GetFeatureOption(ticket.GetKeywordsNsPrefix(), FEATURE, &current)))
    {
        return;
    }
    // When either edge will do, only a one-sided ticket is changed: one that asks for the short
    // edge keeps it, and a one-sided one gets the long edge. When a certain value is enforced,
    // every other option gives way to it.
    const bool differs = eitherEdge ? current == FindKeyword(kTicketSides, VAL_SIDES_ONE_SIDED) : current != option;
    if (differs)
    {
        CComBSTR name = ticket.GetKeywordsNsPrefix();
        // The comparison above works on bare names, but the attribute needs the prefix that this
        // ticket uses for the keywords namespace.
        ticket.SetChildNodeOptionAttributeValue(FEATURE, true, NAME_ATTRIBUTE_NAME, name += option);
    }
}

} // namespace

HRESULT PrintTicketManager::MergeAndValidatePartPrintTicketAndSanitizeFromXmlConfig(
    IFixedDocumentSequence* sequence, const Configuration* const& configuration, bool enforce)
{
    RETURN_IF_FAILED(MergeAndValidatePartPrintTicket(sequence));
    RETURN_IF_FAILED(SanitizePrintTicketForXmlConfig(JOB_TICKET, configuration, enforce));
    // Must be done before a document is merged, since MergeDocument starts from this copy.
    return SanitizePrintTicketForXmlConfig(JOB_BASE_TICKET, configuration, enforce);
}

HRESULT PrintTicketManager::MergeAndValidatePartPrintTicketAndSanitizeFromXmlConfig(
    IFixedDocument* document, const Configuration* const& configuration, bool enforce)
{
    RETURN_IF_FAILED(MergeAndValidatePartPrintTicket(document));
    RETURN_IF_FAILED(SanitizePrintTicketForXmlConfig(DOCUMENT_TICKET, configuration, enforce));
    return SanitizePrintTicketForXmlConfig(DOCUMENT_BASE_TICKET, configuration, enforce);
}

HRESULT PrintTicketManager::MergeAndValidatePartPrintTicketAndSanitizeFromXmlConfig(
    IFixedPage* page, const Configuration* const& configuration, bool enforce)
{
    RETURN_IF_FAILED(MergeAndValidatePartPrintTicket(page));
    // The page's own ticket may bring back a value that was replaced in the document's base copy,
    // so the settings are enforced once more. A page has no base copy, as no level lies below it.
    return SanitizePrintTicketForXmlConfig(PAGE_TICKET, configuration, enforce);
}

HRESULT PrintTicketManager::SanitizePrintTicketForXmlConfig(WHICH_TICKET which,
                                                            const Configuration* const& configuration, bool enforce)
{
    RETURN_HR_IF(E_POINTER, !configuration);
    // Comes before the check of the ticket: with nothing to enforce, even an empty level gives
    // S_OK. A null configuration is an error in either case.
    RETURN_HR_IF(S_OK, configuration->NumberOfFeatures() == 0 || !enforce);
    RETURN_HR_IF(E_POINTER, !m_tickets[which]);

    PrintTicketXmlDocument ticket(m_tickets[which].p);
    EnforceImagesPerPage(*configuration, ticket);
    EnforceJobIdentification(*configuration, ticket);
    EnforceSides(*configuration, ticket);
    return S_OK;
}
