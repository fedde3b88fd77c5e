/*
 * Edits, reads and draws the annotations that a ticket keeps in its public settings. A text is
 * added to the job's ticket before the merge, so that the merged ticket already has it when a
 * JobAnnotations is constructed. The constructor reads the settings once and settles which picture
 * files may be used. DrawOn then hands both to a painter, which is made on the first page and kept
 * for the others.
 */
#include "print-job/JobAnnotations.h"

#include "LowLevelFacilities/Throw.h"
#include "Xml/MicrosoftXmlParser.h"
#include "filters/PrintTicketManager.h"

#include <random>
#include <utility>

using namespace DataModelIds;

namespace
{

// The second element lies inside the first, and holds one `value` child for each annotation.
constexpr LPCWSTR kAnnotations = L"annotation-col-api";
constexpr LPCWSTR kElements = L"annotation-element-col-api";

XmlDomNode AppendElement(const XmlDomDocument& document, XmlDomNode parent, const CXString& name)
{
    const XmlDomNode element = document.CreateElement(name);
    parent.AppendChild(element);
    return element;
}

// Reuses the child that is there, so adding another text does not start a second collection.
XmlDomNode FindOrAppend(const XmlDomDocument& document, const XmlDomNode& parent, const CXString& name)
{
    const XmlDomNode found = parent.FindNamedChildElementNode(name);
    return found.IsValid() ? found : AppendElement(document, parent, name);
}

tagValueEnum JobIdentificationOf(const XpsFilterPrintTicket& ticket)
{
    using namespace PrintSchema::JobIdentification;
    // Any option other than the two that print an identification counts as off.
    EJobIdentificationOption option = JobIdOff;
    THROW_IF_FAILED(ticket.GetJobIdSetting(option));
    if (option == JobIdPrintAllPages)
    {
        return VAL_PRINT_ID_ON_ALL_PAGES;
    }
    return option == JobIdPrintFirstPage ? VAL_PRINT_ID_ON_FIRST_PAGE : VAL_PRINT_ID_OFF;
}

} // namespace

void AddTextAnnotation(IXMLDOMDocument2* ticket, const CXString& text)
{
    THROW_IF_FAILED(PrintTicketXmlDocument(ticket).AddUserKeywordsNamespaceDefinitionIfMissing());
    // A second wrapper round the same DOM, made once the namespace is declared there, since the
    // prefix asked for below needs the declaration.
    PrintTicketXmlDocument declared(ticket);

    // The reader edits entries but adds none, so the collection is taken from the settings' text and put back whole.
    CXString xml;
    THROW_IF_FAILED(declared.GetStringParameterInitValue(declared.GetUserKeywordsNsPrefix(),
                                                         PrintSchema::JobNoravPublicDocSettings::PARAMETERNAME, xml));
    MicrosoftXmlParser parser(L"the public settings", false);
    // A ticket without such settings gives a blank text, which is no XML document, so an empty
    // root takes its place.
    parser.parse(xml.IsBlank() ? CXString(L"<settings/>") : xml);

    const XmlDomDocument document = parser.getDocument();
    const XmlDomNode annotations = FindOrAppend(document, document.GetRootElement(), kAnnotations);
    // Always a new entry, so earlier annotations stay. From blank settings, the text DRAFT gives a
    // root with annotation-col-api, in it annotation-element-col-api, and in that one value. A
    // second text finds both collections and puts its value beside the first.
    const XmlDomNode entry = AppendElement(document, FindOrAppend(document, annotations, kElements), L"value");
    AppendElement(document, entry, L"type-api").SetTextValue(L"type-text");
    AppendElement(document, entry, L"text-api").SetTextValue(text);
    AppendElement(document, entry, L"drawmode-api").SetTextValue(L"print-in-foreground");

    PrintTicketNoravPublicDocSettingsReaderWriter settings(&declared);
    THROW_IF_FAILED(settings.SetCurrentValueForNoravPublicDocSettingsFeatureWithXmlDomNode(kAnnotations, &annotations));
    THROW_IF_FAILED(settings.CommitChangesToPrintTicket());
}

std::set<CXString> PicturesNamedBy(IXMLDOMDocument2* ticket)
{
    // There is no manager behind this ticket, so no default or merged setting can add a name to
    // the answer.
    XpsFilterPrintTicket alone(nullptr, NullAttributeBytesDebugDisplayHelper());
    alone.Initialize(kPTJobScope, ticket, ticket, nullptr, nullptr, {}, nullptr);
    AnnotationPrintTicketSettings settings;
    // The seed for resource names can be 0 here, as these settings are only read and never drawn.
    THROW_IF_FAILED(settings.Initialize({}, alone.GetNoravPublicDocSettingsReaderWriterRef(),
                                        alone.GetAttributeBytesIndexedListRef(), 0, false, VAL_PRINT_ID_OFF));

    std::set<CXString> pictures;
    const int count = settings.GetNumberOfAnnotationElements();
    // The getters answer for the element selected last, so each must be selected before it is
    // asked about. A failed selection ends the list early.
    for (int element = 0; element < count && settings.SelectAnnotationElement(element); ++element)
    {
        if (settings.IsBitmapAnnotationType())
        {
            // Kept exactly as read, because a file is allowed only under the same spelling. A name
            // that occurs twice is held once.
            pictures.insert(settings.GetImageFileName());
        }
    }
    return pictures;
}

JobAnnotations::JobAnnotations(PrintTicketManager& tickets, HANDLE printer, DWORD jobId, PictureSource pictures)
    : m_ticket(&tickets, NullAttributeBytesDebugDisplayHelper()), m_pictures(std::move(pictures))
{
    THROW_IF_FAILED(tickets.GetSnapshotOfCurrentMergedPartPrintTicket(kPTJobScope, m_ticket));
    if (const PrintTicketXmlDocument* defaults =
            m_ticket.GetCopyOfPtrToPrintTicketXmlDocumentForReading(XpsFilterPrintTicketBase::kBaseScope))
    {
        // Adds the default ticket's names to the user's. The merged ticket is not searched for
        // names, as it may also hold those that the job itself brought, and these must not open
        // files.
        m_pictures.files.merge(PicturesNamedBy(defaults->GetDomDocument()));
    }

    // The job may have been stamped before, so the names of the new fonts and pictures cannot be the same each time.
    const auto resourceNameSeed = LONG(std::random_device()());
    const Gdiplus::SizeF coverSheetSize; // there is no cover sheet
    THROW_IF_FAILED(m_settings.Initialize(coverSheetSize, m_ticket.GetNoravPublicDocSettingsReaderWriterRef(),
                                          m_ticket.GetAttributeBytesIndexedListRef(), resourceNameSeed, false,
                                          JobIdentificationOf(m_ticket)));

    // The names are looked up only if a time stamp will show them. This has to happen before a
    // painter is made, which expects the stamps to be filled in.
    if (m_settings.GetCountOfTimestampElements() > 0)
    {
        CXString jobName;
        CXString user;
        CXString domain;
        tickets.GetJobNameUserNameAndDomainName(jobId, printer, jobName, user, domain); // a missing name stays empty
        THROW_IF_FAILED(m_settings.InitializeAllTimeStampAnnotationElementsBasedOnJobStartTime(printer, jobId, false,
                                                                                               user, jobName));
    }
}

void JobAnnotations::DrawOn(IFixedPage& page, DWORD pageNumber, IXpsDocumentConsumer& consumer,
                            CFileResourceCache& resources)
{
    // A job without annotations loads no resources and gets no painter.
    if (!m_settings.DoesJobUseAnnotations())
    {
        return;
    }
    if (!m_painter)
    {
        // The cache takes in the pictures that the job carries before the painter exists, since
        // the painter looks there before it turns to a file.
        THROW_IF_FAILED(resources.InitializeWithAnnotationResourcesEmbeddedByClient(
            &page, m_settings.GetAnnotationResourceUriRootPath()));
        // The painter keeps references to two members of this object and to the first call's
        // consumer and cache. This object must therefore stay where it is, and a different
        // consumer or cache in a later call would be ignored.
        m_painter.emplace(m_settings, consumer, resources, m_pictures);
    }
    m_painter->Paint(page, pageNumber);
}
