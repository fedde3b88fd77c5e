/*
 * Opens or builds an XPS package through the XPS object model, manages its print tickets, adds
 * pages and writes the result. Reading and creating both fill m_package, m_sequence, m_document
 * and m_pageReferences, on which the other methods work. m_isLoaded is set only by reading, and it
 * decides whether tickets and page counts are looked up in the package. The job ticket is parsed
 * on demand, kept in m_jobTicket where callers edit it, and put back into the sequence by
 * AttachJobTicket just before the file is written. Methods called without a package answer false,
 * zero, null or an error code.
 */
#include "annotations/XpsObjectModelWrapper.h"

#include "LowLevelFacilities/InternalNoravCP.h"
#include "Strings/CPStringUtils.h"
#include "Windows/WindowsDesktopUtilities.h"
#include "kernel/Unicode.h"
#include "printschema/PrintTicketXmlDocument.h"

namespace
{

constexpr LPCWSTR kSequenceName = L"/FixedDocumentSequence.fdseq";
constexpr LPCWSTR kDocumentName = L"/Documents/1/FixedDocument.fdoc";
constexpr LPCWSTR kJobTicketName = L"/Job_PT.xml";
constexpr LPCSTR kPageNameFormat = "/Documents/1/Pages/Page_%u.fpage";

// The ticket of a document sequence or of a page reference; S_FALSE when it has none.
template <typename Owner>
HRESULT ReadTicket(Owner& owner, std::unique_ptr<PrintTicketXmlDocument>& ticket)
{
    CComPtr<IXpsOMPrintTicketResource> resource;
    CComPtr<IStream> stream;
    RETURN_IF_FAILED(owner.GetPrintTicketResource(&resource));
    RETURN_HR_IF(S_FALSE, !resource);
    RETURN_IF_FAILED(resource->GetStream(&stream));
    ticket = std::make_unique<PrintTicketXmlDocument>(stream.p);
    return S_OK;
}

// Visits the items in order and stops at the first failure, which it returns. A visitor that
// answers S_FALSE does not stop the walk.
template <typename Collection, typename Visit>
HRESULT ForEach(Collection& collection, Visit visit)
{
    UINT32 count = 0;
    RETURN_IF_FAILED(collection.GetCount(&count));
    for (UINT32 index = 0; index < count; ++index)
    {
        CComPtr<typename Collection::Item> item;
        RETURN_IF_FAILED(collection.GetAt(index, &item));
        RETURN_IF_FAILED(visit(*item));
    }
    return S_OK;
}

// Gathers the part names of the pages in all documents, not just the first, because a part name
// must be unique in the whole package. Each page has to be fetched to learn its name, which is
// costly for a long package.
template <typename Names>
HRESULT CollectPageNames(IXpsOMDocumentSequence& sequence, Names& names)
{
    const auto addName = [&](IXpsOMPageReference& reference) {
        CComPtr<IXpsOMPage> page;
        CComPtr<IOpcPartUri> uri;
        CComBSTR name;
        RETURN_IF_FAILED(reference.GetPage(&page));
        RETURN_IF_FAILED(page->GetPartName(&uri));
        RETURN_IF_FAILED(uri->GetRawUri(&name));
        names.emplace(name);
        return S_OK;
    };

    CComPtr<IXpsOMDocumentCollection> documents;
    RETURN_IF_FAILED(sequence.GetDocuments(&documents));
    return ForEach(*documents, [&](IXpsOMDocument& document) {
        CComPtr<IXpsOMPageReferenceCollection> references;
        RETURN_IF_FAILED(document.GetPageReferences(&references));
        return ForEach(*references, addName);
    });
}

} // namespace

// The apartment comes first because creating the factory needs COM. A constructor cannot answer an
// error, so a failure leaves m_factory null, and reading or creating a package then fails.
XpsObjectModelWrapper::XpsObjectModelWrapper()
{
    m_apartment.TryInitializeCom(COINIT_APARTMENTTHREADED, false);
    if (SUCCEEDED(m_factory.CoCreateInstance(CLSID_XpsOMObjectFactory, nullptr, CLSCTX_INPROC_SERVER)))
    {
        // Systems without the newer interface leave m_factory1 null, and ReadPackageFromFile falls
        // back to the older call.
        m_factory.QueryInterface(&m_factory1);
    }
}

XpsObjectModelWrapper::~XpsObjectModelWrapper() = default;

HRESULT XpsObjectModelWrapper::ReadPackageFromFile(const CXString& fileName)
{
    RETURN_HR_IF(E_FAIL, !m_factory);
    m_fileName = fileName;

    CComPtr<IXpsOMPackage1> package1;
    CComPtr<IXpsOMPackage> package;
    if (m_factory1)
    {
        // The newer call opens OpenXPS packages as well as Microsoft XPS ones; the older one takes
        // only the latter.
        RETURN_IF_FAILED(m_factory1->CreatePackageFromFile1(fileName.GetString(), TRUE, &package1));
        RETURN_IF_FAILED(package1.QueryInterface(&package));
    }
    else
    {
        RETURN_IF_FAILED(m_factory->CreatePackageFromFile(fileName.GetString(), TRUE, &package));
    }

    CComPtr<IXpsOMDocumentSequence> sequence;
    CComPtr<IXpsOMDocumentCollection> documents;
    CComPtr<IXpsOMDocument> document;
    RETURN_IF_FAILED(package->GetDocumentSequence(&sequence));
    RETURN_IF_FAILED(sequence->GetDocuments(&documents));
    // A package without any document fails here, so a successful read always has a first document.
    RETURN_IF_FAILED(documents->GetAt(0, &document));
    RETURN_IF_FAILED(document->GetPageReferences(&m_pageReferences));

    m_package1 = package1;
    m_package = package;
    m_sequence = sequence;
    m_document = document;
    // The collected names belong to the package held before, so the next new page has to collect
    // them again.
    m_takenPageNames.reset();
    m_isLoaded = true;
    return S_OK;
}

bool XpsObjectModelWrapper::CreateEmptyPackage()
{
    // Testing m_sequence keeps a package that was read or created earlier from being replaced.
    return m_factory && !m_sequence && SUCCEEDED(BuildEmptyPackage());
}

HRESULT XpsObjectModelWrapper::BuildEmptyPackage()
{
    CComPtr<IOpcPartUri> name;
    RETURN_IF_FAILED(m_factory->CreatePackage(&m_package));
    RETURN_IF_FAILED(m_factory->CreatePartUri(kSequenceName, &name));
    RETURN_IF_FAILED(m_factory->CreateDocumentSequence(name, &m_sequence));
    RETURN_IF_FAILED(m_package->SetDocumentSequence(m_sequence));

    CComPtr<IXpsOMDocument> document;
    CComPtr<IXpsOMDocumentCollection> documents;
    RETURN_IF_FAILED(m_factory->CreatePartUri(kDocumentName, &name));
    RETURN_IF_FAILED(m_factory->CreateDocument(name, &document));
    RETURN_IF_FAILED(m_sequence->GetDocuments(&documents));
    RETURN_IF_FAILED(documents->Append(document));
    // Set only once the document has joined the sequence, because WritePackageToFile takes
    // m_document as the sign that there is a package to write.
    m_document = document;
    return m_document->GetPageReferences(&m_pageReferences);
}

bool XpsObjectModelWrapper::WritePackageToFile(const CXString& fileName)
{
    // Without a ticket in memory the package keeps whatever ticket it had. A ticket that cannot be
    // attached ends the call before the target file is touched.
    if (!m_document || (m_jobTicket && FAILED(AttachJobTicket())))
    {
        return false;
    }
    return SUCCEEDED(m_package->WriteToFile(fileName.GetString(), nullptr, FILE_ATTRIBUTE_NORMAL, FALSE));
}

HRESULT XpsObjectModelWrapper::AttachJobTicket()
{
    CComPtr<IOpcPartUri> name;
    CComBSTR xml;
    RETURN_IF_FAILED(m_factory->CreatePartUri(kJobTicketName, &name));
    RETURN_HR_IF(E_FAIL, !m_jobTicket->HasDomDocument());
    RETURN_IF_FAILED(m_jobTicket->GetDomDocument()->get_xml(&xml));
    RETURN_HR_IF(E_FAIL, xml.Length() == 0);

    // The DOM hands out its text as UTF-16 without naming an encoding, and an XML reader then
    // assumes UTF-8, so the text is narrowed before it becomes a part.
    const std::string utf8 = CPStringUtils::narrowToStdString(xml.View());
    const CComPtr<IStream> stream = WindowsDesktopUtilities::CreateReadOnlyIStreamFromBuffer(Platform::AsBytes(utf8));
    RETURN_HR_IF(E_FAIL, !stream);

    CComPtr<IXpsOMPrintTicketResource> resource;
    RETURN_IF_FAILED(m_factory->CreatePrintTicketResource(stream, name, &resource));
    return m_sequence->SetPrintTicketResource(resource);
}

// Parses the ticket once and keeps it, so that callers' edits survive later calls. Success does
// not promise a ticket: S_OK also covers a created package, and S_FALSE a package that has none,
// so callers must still test m_jobTicket.
HRESULT XpsObjectModelWrapper::LoadJobTicket()
{
    return m_isLoaded && !m_jobTicket ? ReadTicket(*m_sequence, m_jobTicket) : S_OK;
}

PrintTicketXmlDocument* XpsObjectModelWrapper::TryToGetPtrToJobLevelPrintTicket()
{
    return m_sequence && SUCCEEDED(LoadJobTicket()) ? m_jobTicket.get() : nullptr;
}

PrintTicketXmlDocument* XpsObjectModelWrapper::TryToGetPtrToOrCreateJobLevelPrintTicket()
{
    // An empty ticket must not take the place of one that could not be read.
    if (FAILED(LoadJobTicket()))
    {
        return nullptr;
    }

    PrintTicketXmlDocument* ticket = m_sequence ? m_jobTicket.get() : nullptr;
    if (!ticket)
    {
        AddEmptyJobLevelPrintTicket(&ticket);
    }
    return ticket;
}

// Looks only at the ticket in memory, not at one inside the package. That is why
// TryToGetPtrToOrCreateJobLevelPrintTicket runs LoadJobTicket first; otherwise the empty ticket
// would replace the package's own when it is written.
bool XpsObjectModelWrapper::AddEmptyJobLevelPrintTicket(PrintTicketXmlDocument** ticket)
{
    if (m_jobTicket || !ticket)
    {
        return false;
    }

    m_jobTicket = std::make_unique<PrintTicketXmlDocument>(PrintTicketXmlDocument::GetBoilerplateForEmptyPrintTicket());
    if (m_jobTicket->GetUserKeywordsNsPrefix().Length() == 0)
    {
        return false;
    }
    *ticket = m_jobTicket.get();
    return true;
}

// Parses the page's ticket afresh on each call and gives it to the caller. Changes to it do not
// reach the package, since only the job ticket is written back.
NrvUniquePtr<PrintTicketXmlDocument> XpsObjectModelWrapper::TryToGetUniquePtrToPageLevelPrintTicket(UINT32 pageIndex)
{
    NrvUniquePtr<PrintTicketXmlDocument> ticket;
    CComPtr<IXpsOMPageReference> reference;
    // The count is 0 when there are no page references, so this test also guards the pointer used
    // after it.
    if (pageIndex < GetTotalNumberOfPages() && SUCCEEDED(m_pageReferences->GetAt(pageIndex, &reference)))
    {
        ReadTicket(*reference, ticket);
    }
    return ticket;
}

UINT32 XpsObjectModelWrapper::GetTotalNumberOfPages()
{
    UINT32 count = 0;
    return m_isLoaded && m_pageReferences && SUCCEEDED(m_pageReferences->GetCount(&count)) ? count : 0;
}

int XpsObjectModelWrapper::AddEmptyPage(IXpsOMPage** page, LPCWSTR language, float width, float height)
{
    // The number comes from the page's name and need not be its position: if Page_1 and Page_3 are
    // taken, the first new page answers 2 and the next one 4.
    return m_pageReferences && SUCCEEDED(AppendPage(page, language, {width, height})) ? int(m_pageCounter) : 0;
}

// The page pointer must not be null, as it is read again to fill the reference. A failure after
// the name was taken uses up its number, which leaves a gap in the names.
HRESULT XpsObjectModelWrapper::AppendPage(IXpsOMPage** page, LPCWSTR language, const XPS_SIZE& size)
{
    CXString name;
    CComPtr<IOpcPartUri> uri;
    RETURN_IF_FAILED(TakeNextPageName(name));
    RETURN_IF_FAILED(m_factory->CreatePartUri(name.GetString(), &uri));
    RETURN_IF_FAILED(m_factory->CreatePage(&size, language, uri, page));

    // The reference joins the document only once it has its page.
    CComPtr<IXpsOMPageReference> reference;
    RETURN_IF_FAILED(m_factory->CreatePageReference(&size, &reference));
    RETURN_IF_FAILED(reference->SetPage(*page));
    return m_pageReferences->Append(reference);
}

HRESULT XpsObjectModelWrapper::TakeNextPageName(CXString& name)
{
    if (!m_takenPageNames)
    {
        std::set<CXString, IgnoringCase> names;
        RETURN_IF_FAILED(CollectPageNames(*m_sequence, names));
        // Stored only after the whole collection succeeded, so a failure is tried again with the
        // next page instead of leaving a partial set.
        m_takenPageNames = std::move(names);
    }

    // The counter only rises, so names given out here never recur and need not be added to the
    // set. The set ignores case, as part names do: an existing "/documents/1/pages/page_2.fpage"
    // also rules out number 2.
    do
    {
        name = InternalNoravCP::formatToCXString(kPageNameFormat, ++m_pageCounter);
    } while (m_takenPageNames->contains(name));
    return S_OK;
}
