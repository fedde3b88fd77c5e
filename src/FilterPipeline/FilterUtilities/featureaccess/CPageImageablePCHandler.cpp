/*
 * Reads the custom media limits and the imageable page record out of a capabilities document, one
 * integer property at a time. GetData wraps the document and runs the width limits, the height
 * limits and then the page record, stopping at the first failure. The helpers build a query for a
 * parent element, and ReadProperties extends it by a name for the value wanted. Results go
 * straight into the caller's variables, so a failure part way leaves the later ones untouched.
 */
#include "featureaccess/CPageImageablePCHandler.h"

#include "printschema/PrintCapabilitiesXmlDocument.h"
#include "printschema/PrintTicketQueryBuilder.h"

#include <initializer_list>

using namespace PrintSchema;

namespace
{

// Reads integer properties below the element that the query selects, up to the first that is missing.
HRESULT ReadProperties(const PrintCapabilitiesXmlDocument& capabilities, const PrintTicketQueryBuilder& parent,
                       LPCWSTR namePrefix, std::initializer_list<std::pair<LPCWSTR, int*>> properties)
{
    // Checking the parent first ends the reading before any output is written when the whole
    // element is missing.
    RETURN_IF_FAILED(capabilities.QueryNode(parent.GetQuery()));
    for (const auto& [name, value] : properties)
    {
        // AddProperty extends the query it is called on, so each property starts from a fresh
        // copy; otherwise the second would be sought below the first.
        PrintTicketQueryBuilder query = parent;
        query.AddProperty(namePrefix, name);
        RETURN_IF_FAILED(capabilities.QueryNodeValue(query.GetQuery(), value));
    }
    return S_OK;
}

HRESULT ReadLimits(const PrintCapabilitiesXmlDocument& capabilities, LPCWSTR parameterName, int& maximum, int& minimum)
{
    const CComBSTR framework = capabilities.GetFrameworkNsPrefix();
    PrintTicketQueryBuilder definition(framework);
    definition.AddParameterDef(capabilities.GetKeywordsNsPrefix(), parameterName);
    return ReadProperties(capabilities, definition, framework,
                          {{MAX_VALUE_NAME, &maximum}, {MIN_VALUE_NAME, &minimum}});
}

HRESULT ReadImageableSize(const PrintCapabilitiesXmlDocument& capabilities, PageImageableSize::PageImageableData& data)
{
    using namespace PageImageableSize;
    using namespace PageImageableArea;

    const CComBSTR keywords = capabilities.GetKeywordsNsPrefix();
    PrintTicketQueryBuilder query(capabilities.GetFrameworkNsPrefix());
    query.AddProperty(keywords, PAGE_IMAGEABLE_PROPERTY);
    RETURN_IF_FAILED(ReadProperties(
        capabilities, query, keywords,
        {{PAGEIMAGEABLESIZE_WIDTH, &data.imageableSizeWidth}, {PAGEIMAGEABLESIZE_HEIGHT, &data.imageableSizeHeight}}));

    // The query still selects the imageable size element here, so this step goes one level deeper,
    // to the area inside it. It must follow the reading of width and height, which lie directly
    // below the outer element.
    query.AddProperty(keywords, PAGEIMAGEABLESIZE_AREA);
    return ReadProperties(capabilities, query, keywords,
                          {{PAGEIMAGEABLEAREA_ORIGINWIDTH, &data.originWidth},
                           {PAGEIMAGEABLEAREA_ORIGINHEIGHT, &data.originHeight},
                           {PAGEIMAGEABLEAREA_EXTENTWIDTH, &data.extentWidth},
                           {PAGEIMAGEABLEAREA_EXTENTHEIGHT, &data.extentHeight}});
}

} // namespace

CPageImageablePCHandler::CPageImageablePCHandler(XpsFilterPrintTicket* printTicket) : m_printTicket(printTicket) {}

CPageImageablePCHandler::~CPageImageablePCHandler() = default;

HRESULT CPageImageablePCHandler::GetData(IXMLDOMDocument2* printCapabilities,
                                         PageImageableSize::PageImageableData* data, int& maxCustomWidth,
                                         int& minCustomWidth, int& maxCustomHeight, int& minCustomHeight) const
{
    RETURN_HR_IF(E_POINTER, !printCapabilities || !data);

    const PrintCapabilitiesXmlDocument capabilities(printCapabilities);
    RETURN_IF_FAILED(ReadLimits(capabilities, PageMediaSize::MEDIASIZEWIDTH_PARAM, maxCustomWidth, minCustomWidth));
    RETURN_IF_FAILED(ReadLimits(capabilities, PageMediaSize::MEDIASIZEHEIGHT_PARAM, maxCustomHeight, minCustomHeight));
    return ReadImageableSize(capabilities, *data);
}
