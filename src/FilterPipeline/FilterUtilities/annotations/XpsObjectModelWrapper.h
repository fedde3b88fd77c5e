// One XPS package, for programs outside the pipeline: its tickets, new pages, and text and picture stamps.
//
// Begin with ReadPackageFromFile or CreateEmptyPackage and end with WritePackageToFile. The pages are those of the
// first document; further documents are written as they were read. Lengths are in XPS units of 1/96 inch.
// It is used on the thread that constructed it.
#pragma once

#include "LowLevelFacilities/NrvPtr.h"
#include "Strings/CXString.h"
#include "Windows/SafeCoInitialize.h"
#include "foundation/Export.h"
#include "xps/XpsObjectModel.h"

#include <functional>
#include <optional>
#include <set>

class PrintTicketXmlDocument;

class NV_FILTER_UTILITIES_API XpsObjectModelWrapper
{
public:
    XpsObjectModelWrapper();
    virtual ~XpsObjectModelWrapper();

    HRESULT ReadPackageFromFile(const CXString& fileName);
    // False when the wrapper has a package already.
    bool CreateEmptyPackage();
    // A job ticket that has been handed out is written as "/Job_PT.xml". A failure leaves an existing file as it was.
    bool WritePackageToFile(const CXString& fileName);

    // The job ticket stays the wrapper's. The getters answer null where there is no ticket or it cannot be read, and
    // throw CPComException for a part that is no ticket.
    PrintTicketXmlDocument* TryToGetPtrToJobLevelPrintTicket();
    PrintTicketXmlDocument* TryToGetPtrToOrCreateJobLevelPrintTicket();
    bool AddEmptyJobLevelPrintTicket(PrintTicketXmlDocument** ticket);
    NrvUniquePtr<PrintTicketXmlDocument> TryToGetUniquePtrToPageLevelPrintTicket(UINT32 pageIndex);

    // 0 for a package that was created, not read.
    UINT32 GetTotalNumberOfPages();

    // Answers the number in the new page's name, or 0.
    int AddEmptyPage(IXpsOMPage** page, LPCWSTR language, float width, float height);

    // Both stamps go on after a page that fails, but for one that fails with E_ABORT, as the object model's pages do
    // once the work is stopped, and answer true only when every page was stamped. Each stamp needs a part name of its
    // own, or the package cannot be written.

    // The font's file name is a GUID with the extension ".odttf". The origin is the start of the baseline.
    bool AddTextToPages(const CXString& fontPartName, const CXString& text, XPS_POINT origin, XPS_COLOR color,
                        const CXString& faceName, int charset, int sizeInPoints, bool firstPageOnly);

    // The part name gets the extension that the picture's content calls for. The outline is both the area of the
    // picture that is shown in the viewport and the area of the page that is painted.
    bool AddImageToPages(const CXString& imagePartName, const CXString& picturePath, XPS_RECT outline,
                         XPS_RECT viewport, float opacity, bool firstPageOnly);

protected:
    HRESULT CreateRectanglePath(const XPS_RECT* rectangle, IXpsOMPath** path);

private:
    HRESULT BuildEmptyPackage();
    HRESULT LoadJobTicket();
    HRESULT AttachJobTicket();
    HRESULT AppendPage(IXpsOMPage** page, LPCWSTR language, const XPS_SIZE& size);
    HRESULT TakeNextPageName(CXString& name);

    HRESULT CreateFont(const CXString& partName, std::span<const BYTE> data, IXpsOMFontResource** font);
    HRESULT CreateImage(const CXString& partName, const CXString& picturePath, IXpsOMImageResource** image);

    using Stamp = std::function<HRESULT(IXpsOMVisualCollection& visuals)>;
    bool StampPages(bool firstPageOnly, const Stamp& stamp);
    HRESULT StampPage(UINT32 index, const Stamp& stamp);

    CXString m_fileName;
    SafeCoInitialize m_apartment;
    CComPtr<IXpsOMObjectFactory1> m_factory1;
    CComPtr<IXpsOMObjectFactory> m_factory;
    CComPtr<IXpsOMPackage1> m_package1;
    CComPtr<IXpsOMPackage> m_package;
    CComPtr<IXpsOMDocumentSequence> m_sequence;
    CComPtr<IXpsOMDocument> m_document;
    CComPtr<IXpsOMPageReferenceCollection> m_pageReferences;
    std::unique_ptr<PrintTicketXmlDocument> m_jobTicket;
    bool m_isLoaded = false;
    UINT32 m_pageCounter = 0;

    struct IgnoringCase
    {
        bool operator()(const CXString& left, const CXString& right) const { return left.CompareNoCase(right) < 0; }
    };
    std::optional<std::set<CXString, IgnoringCase>> m_takenPageNames; // collected for the first new page
};
