// The PostScript that selects a page's media, in three forms. Each takes the page's settings as texts such as
//
//     media-size=215900,279400          width and height in micrometres
//     effective-media-type=Plain        a Print Schema name or a device's word, as is the colour
//     media-color=Blue
//     sides-imaged=two-sided-long-edge
//     input-tray=AutoSelect
//
// in any order and number, and skips every text that it cannot use. No value can become PostScript code.
// The calling filter writes the answer in front of the page.
#pragma once

#include "Strings/CPString.h"
#include "Strings/CXString.h"
#include "foundation/Export.h"

#include <memory>
#include <vector>

class XmlDomNode;

class NV_FILTER_UTILITIES_API PostScriptPageLevelPDLHelper
{
public:
    // An object without product data finds no command of the product's own.
    PostScriptPageLevelPDLHelper();
    // Malformed XML throws CPComException.
    explicit PostScriptPageLevelPDLHelper(const CPString& productPdlDataXml);

    // A copy takes the product's commands away from its source.
    PostScriptPageLevelPDLHelper(PostScriptPageLevelPDLHelper& source);
    PostScriptPageLevelPDLHelper& operator=(PostScriptPageLevelPDLHelper& source);
    PostScriptPageLevelPDLHelper(PostScriptPageLevelPDLHelper&& source) noexcept;
    PostScriptPageLevelPDLHelper& operator=(PostScriptPageLevelPDLHelper&& source) noexcept;
    ~PostScriptPageLevelPDLHelper();

    // Asks for all values at once and, should the device refuse, for one at a time. A comment names the page size.
    CXString GenerateJCPTBasedPageLevelPostScript(const std::vector<CXString>& settings) const;

    // The same without the comment, but retrying with the product's own commands, and an odd size as a custom size.
    CXString GenerateJCPTAndProductSpecificPDLPageLevelPostScript(const std::vector<CXString>& settings) const;

    // One request, whose dictionary entries are the product's commands.
    CXString GeneratePDLFromProductData(const std::vector<CXString>& settings) const;

    // The device's word for a Print Schema name. Any other text is answered unchanged.
    static CXString GetCPSSMediaTypeStringFromPrintTicketName(const CXString& name);
    static CXString GetCPSSMediaColorStringFromPrintTicketName(const CXString& name);

private:
    // Empty when the product has no command for that option.
    CXString GetCommand(const wchar_t* feature, const CXString& option) const;

    bool m_hasOwnPageDeviceProcedure = false;
    std::unique_ptr<XmlDomNode> m_root;
};

// The DSC keyword of the page size within one point of these sides, which are never swapped; empty when there is none.
NV_FILTER_UTILITIES_API CXString GetPageSizeKeywordFromPoints(int width, int height);
