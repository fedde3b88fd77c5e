/*
 * Finds media sizes by their dimensions in a printer's capabilities and writes the chosen one into
 * a print ticket. The offered options are collected into m_supportedSizes, which later lookups
 * reuse. An exact match is written with its own keyword and its sides as plain numbers; other
 * dimensions become a custom size, whose sides are stored as ticket parameters that the option
 * refers to. The two static lookups consult the table of standard sizes instead and accept small
 * deviations.
 */
#include "featureaccess/PageMediaSizePtPcHelper.h"

#include "LowLevelFacilities/Throw.h"
#include "featureaccess/StandardPageMediaSizeTable.h"
#include "kernel/Runtime.h"
#include "printschema/DomNodes.h"
#include "printschema/PrintCapabilitiesXmlDocument.h"
#include "printschema/PrintTicketXmlDocument.h"

#include <algorithm>
#include <cstdlib>

using namespace PrintSchema::PageMediaSize;

namespace
{

constexpr std::int64_t kToleranceInMicrometres = 100;

// Both differences must be strictly below the tolerance: for an entry 210000 wide, 210099 matches
// and 210100 does not. The 64-bit parameters keep the subtraction from overflowing for any int
// that callers pass.
bool IsCloseTo(const StandardPageMediaSizeEntry& size, std::int64_t width, std::int64_t height)
{
    return std::abs(size.width - width) < kToleranceInMicrometres &&
           std::abs(size.height - height) < kToleranceInMicrometres;
}

// An option that does not state a side, as PSCustomMediaSize need not, must not hide the options after it.
int ReadSide(const PrintCapabilitiesXmlDocument& capabilities, IXMLDOMNode* option, LPCWSTR propertyName)
{
    try
    {
        return _wtoi(capabilities.GetChildScoredPropertyValueAsString(option, propertyName).GetString());
    }
    catch (const CPComException& error)
    {
        // E_FAIL is taken to mean that the property is absent, and the side becomes 0, as it also
        // does for text that is not a number. Other errors go on to the caller and end the
        // collection of sizes.
        if (error.GetHresult() != E_FAIL)
        {
            throw;
        }
        return 0;
    }
}

PcFormInfo ReadOptionName(const PrintCapabilitiesXmlDocument& capabilities, IXMLDOMNode* option)
{
    CComBSTR attribute;
    THROW_IF_FAILED(capabilities.GetAttributeValue(option, PrintSchema::NAME_ATTRIBUTE_NAME, &attribute));

    const CXString name(attribute);
    // Without a colon, Find gives -1 and the length becomes 0, so the whole name is the keyword.
    // In "psk:ISOA4" the colon is at 3 and the length is 4, which splits the name into "psk:" and
    // "ISOA4".
    const int prefixLength = name.Find(L':') + 1;
    // The prefix is compared together with its colon, ignoring case. Anything that differs from
    // the user prefix is put in the standard keywords namespace.
    const bool isPrivate = _wcsicmp(name.Left(prefixLength).GetString(), capabilities.GetUserKeywordsNsPrefix()) == 0;
    return {.keyword = name.Mid(prefixLength),
            .nameSpace = isPrivate ? PrintSchema::USER_KEYWORDS_NAMESPACE : PrintSchema::KEYWORDS_NAMESPACE};
}

void AppendOfferedSizes(const PrintCapabilitiesXmlDocument& capabilities, std::vector<PcFormInfo>& sizes)
{
    CComPtr<IXMLDOMNode> feature;
    if (capabilities.GetFeatureNodeIfExists(capabilities.GetKeywordsNsPrefix(), PAGESIZE_FEATURE, &feature) != S_OK)
    {
        return;
    }

    CComPtr<IXMLDOMNodeList> options;
    THROW_IF_FAILED(capabilities.GetChildOptionNodes(feature, &options));
    for (const CComPtr<IXMLDOMNode>& option : DomNodes::ItemsOf(options))
    {
        PcFormInfo size = ReadOptionName(capabilities, option);
        // A custom size has no fixed sides to match against; AddOrReplacePageMediaSize falls back
        // on this keyword by itself.
        if (size.keyword != CustomMediaSize)
        {
            size.width = ReadSide(capabilities, option, MEDIASIZEWIDTH_PROP);
            size.height = ReadSide(capabilities, option, MEDIASIZEHEIGHT_PROP);
            // Goes straight into the caller's vector, so the sizes read so far survive if a later
            // option throws.
            sizes.push_back(size);
        }
    }
}

void AppendCustomSize(PrintTicketXmlDocument& ticket, IXMLDOMElement* option, int width, int height)
{
    const CComBSTR prefix = ticket.GetKeywordsNsPrefix();
    // A custom side takes two parts: a reference on the option, and a parameter that holds the
    // number. Both must use the same parameter name, or the reference leads nowhere.
    ticket.AppendChildParameterRefScoredProperty(option, prefix, MEDIASIZEWIDTH_PROP, prefix, MEDIASIZEWIDTH_PARAM);
    ticket.AppendChildParameterRefScoredProperty(option, prefix, MEDIASIZEHEIGHT_PROP, prefix, MEDIASIZEHEIGHT_PARAM);
    ticket.AppendIntegerParameterInit(prefix, MEDIASIZEWIDTH_PARAM, width);
    ticket.AppendIntegerParameterInit(prefix, MEDIASIZEHEIGHT_PARAM, height);
}

void AppendPageMediaSize(PrintTicketXmlDocument& ticket, const PcFormInfo& size)
{
    CComPtr<IXMLDOMElement> feature;
    CComPtr<IXMLDOMElement> option;
    THROW_IF_FAILED(ticket.CreateFeatureOptionPair(
        FEATURE, true, size.keyword.GetString(), size.nameSpace == PrintSchema::KEYWORDS_NAMESPACE, &feature, &option));
    if (size.isCustom)
    {
        AppendCustomSize(ticket, option, size.width, size.height);
    }
    else
    {
        ticket.AppendChildIntegerScoredProperty(option, MEDIASIZEWIDTH_PROP, size.width);
        ticket.AppendChildIntegerScoredProperty(option, MEDIASIZEHEIGHT_PROP, size.height);
    }
    // Attached last, so an exception while the option is being filled leaves no incomplete feature
    // below the root.
    ticket.AppendChildToRootNode(feature);
}

} // namespace

PageMediaSizePtPcHelper::PageMediaSizePtPcHelper() = default;

PageMediaSizePtPcHelper::~PageMediaSizePtPcHelper() = default;

void PageMediaSizePtPcHelper::Dump(DumpArgs) const {}

std::vector<PcFormInfo>
PageMediaSizePtPcHelper::GetSupportedPageMediaSizes(const PrintCapabilitiesXmlDocument& capabilities)
{
    // Emptiness doubles as the mark for "not read yet", so a document that offers no sizes is
    // searched again on each call.
    if (m_supportedSizes.empty())
    {
        try
        {
            AppendOfferedSizes(capabilities, m_supportedSizes);
        }
        catch (const CPComException&)
        {
            // The sizes before the error are as good as any.
        }
    }
    return m_supportedSizes;
}

HRESULT PageMediaSizePtPcHelper::GetPageMediaSizeOptionKeyword(const PrintCapabilitiesXmlDocument& capabilities,
                                                               int width, int height, CXString& keyword,
                                                               PrintSchema::MsPrintTicketNamespacesEnum& nameSpace)
{
    keyword.Empty();
    for (const PcFormInfo& size : GetSupportedPageMediaSizes(capabilities))
    {
        // No tolerance here, and the sides are not swapped: an option of 210000 by 297000 does not
        // answer a request for 297000 by 210000. If two options have the same sides, the first in
        // the document wins.
        if (size.width == width && size.height == height)
        {
            keyword = size.keyword;
            nameSpace = size.nameSpace;
            return S_OK;
        }
    }
    return S_FALSE;
}

HRESULT PageMediaSizePtPcHelper::AddOrReplacePageMediaSize(const PrintCapabilitiesXmlDocument& capabilities,
                                                           PrintTicketXmlDocument& ticket, int width, int height)
{
    PcFormInfo size{.width = width, .height = height, .keyword = {}};
    if (GetPageMediaSizeOptionKeyword(capabilities, width, height, size.keyword, size.nameSpace) != S_OK)
    {
        size.isCustom = true;
        size.keyword = CustomMediaSize;
    }

    // The parameters have to go along with the feature. Otherwise a change from a custom to an
    // offered size would leave parameters that no option refers to, and a second custom size would
    // add to the old ones.
    DeletePageMediaSizeAndItsParameterInitsIfExist(ticket);
    try
    {
        AppendPageMediaSize(ticket, size);
        return S_OK;
    }
    catch (const CPComException& error)
    {
        return error.GetHresult();
    }
}

HRESULT PageMediaSizePtPcHelper::DeletePageMediaSizeAndItsParameterInitsIfExist(PrintTicketXmlDocument& ticket)
{
    try
    {
        const CComBSTR prefix = ticket.GetKeywordsNsPrefix();
        // Parts that are absent are no error, so a ticket without a media size answers S_OK. An
        // exception skips the deletions after it.
        ticket.DeleteFeatureNodeIfExists(prefix, FEATURE);
        ticket.DeleteParameterInitNodeIfExists(prefix, MEDIASIZEWIDTH_PARAM);
        ticket.DeleteParameterInitNodeIfExists(prefix, MEDIASIZEHEIGHT_PARAM);
        return S_OK;
    }
    catch (const CPComException& error)
    {
        return error.GetHresult();
    }
}

bool PageMediaSizePtPcHelper::IsEnvelopeSize(int width, int height)
{
    return std::ranges::any_of(StandardPageMediaSizeTable, [=](const StandardPageMediaSizeEntry& size) {
        return size.kind == StandardPageMediaSizeEntry::Envelope && IsCloseTo(size, width, height);
    });
}

bool PageMediaSizePtPcHelper::GetValueEnumForPageSizeBasedOnDims(int width, int height,
                                                                 DataModelIds::tagValueEnum& value)
{
    // Where two entries both lie within the tolerance, the earlier one in the table is taken.
    // Without a match the output is left unwritten.
    for (const StandardPageMediaSizeEntry& size : StandardPageMediaSizeTable)
    {
        if (IsCloseTo(size, width, height))
        {
            value = size.value;
            return true;
        }
    }
    return false;
}
