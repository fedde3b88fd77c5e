/*
 * Collects parts, relationships and page counts through chained calls, and turns them into a
 * complete XPS package on demand. Parts with given content are stored at once, while the sequence,
 * documents, relationship parts and content types are generated in Entries, when the counts and
 * relationships are known. WriteTo zips that result into a file. Document must be called before
 * Page, since a page is counted in the last document.
 */
#include "support/XpsJob.h"

#include "support/Files.h"

namespace
{

namespace Types = Platform::ContentTypes;

constexpr std::pair<const char*, std::string_view> kExtensions[] = {
    {"rels", Types::kRelationships}, {"fdseq", Types::kSequence},
    {"fdoc", Types::kDocument},      {"fpage", Types::kPage},
    {"xml", Types::kPrintTicket},    {"png", Types::kPng},
    {"jpg", Types::kJpeg},           {"tif", Types::kTiff},
    {"ttf", Types::kFont},           {"odttf", Types::kObfuscatedFont},
    {"icc", Types::kColorProfile},   {"dict", Types::kResourceDictionary},
    {"bin", Types::kUnknown},
};

std::string ContentTypesMarkup()
{
    std::string markup = "<Types xmlns='http://schemas.openxmlformats.org/package/2006/content-types'>";
    for (const auto& [extension, type] : kExtensions)
    {
        markup += std::string("<Default Extension='") + extension + "' ContentType='" + std::string(type) + "'/>";
    }
    return markup + "</Types>";
}

std::string DocumentFolder(std::size_t number)
{
    return "/Documents/" + std::to_string(number);
}

} // namespace

XpsJob XpsJob::WithPages(int count)
{
    XpsJob job;
    job.Document();
    for (int page = 0; page < count; ++page)
    {
        job.Page();
    }
    return job;
}

XpsJob& XpsJob::Part(const std::string& name, const std::string& content)
{
    // Names start with a slash, which the entries of an archive lack: "/Job.fdseq" is stored as
    // "Job.fdseq". A second part of the same name replaces the first.
    m_parts[name.substr(1)] = content;
    return *this;
}

XpsJob& XpsJob::JobTicket(const std::string& ticket)
{
    return Ticket("/Job.fdseq", ticket);
}

XpsJob& XpsJob::Document(const std::string& ticket)
{
    // Counting the new document first makes the size its number, so the first one gets the folder
    // /Documents/1.
    m_pageCounts.push_back(0);
    return Ticket(DocumentFolder(m_pageCounts.size()) + "/Document.fdoc", ticket);
}

XpsJob& XpsJob::Page(const std::string& ticket, const std::vector<std::string>& resources, const std::string& body)
{
    const std::string number = std::to_string(++m_pageCounts.back());
    const std::string name = DocumentFolder(m_pageCounts.size()) + "/Pages/" + number + ".fpage";
    // The page's number is the top edge of the square, so the plain pages of a document differ:
    // page 3 starts at 100,3.
    const std::string square = "<Path Fill='#336699' Data='M 100," + number + " h 50 v 50 h -50 z'/>";
    Part(name, Markup("FixedPage", body.empty() ? square : body, " Width='816' Height='1056' xml:lang='en-US'"));
    for (const std::string& resource : resources)
    {
        Relate(name, m_dialect.requiredResource, resource);
    }
    return Ticket(name, ticket);
}

XpsJob& XpsJob::Relate(const std::string& source, std::string_view type, const std::string& target)
{
    std::string& markup = m_relationships[source];
    // The length of the markup so far serves as the Id. It grows with each addition, so Ids differ
    // within one source; the first is R0.
    markup += "<Relationship Id='R" + std::to_string(markup.size()) + "' Type='" + std::string(type) + "' Target='" +
              target + "'/>";
    return *this;
}

ZipEntries XpsJob::Entries() const
{
    // Works on a copy, so that a second call does not add the package's relationship twice and the
    // job can still be extended.
    XpsJob job = *this;
    std::string documents;
    for (std::size_t document = 1; document <= m_pageCounts.size(); ++document)
    {
        std::string pages;
        for (int page = 1; page <= m_pageCounts[document - 1]; ++page)
        {
            pages += "<PageContent Source='Pages/" + std::to_string(page) + ".fpage'/>";
        }
        job.Part(DocumentFolder(document) + "/Document.fdoc", Markup("FixedDocument", pages));
        documents += "<DocumentReference Source='" + DocumentFolder(document) + "/Document.fdoc'/>";
    }
    job.Part("/Job.fdseq", Markup("FixedDocumentSequence", documents));
    job.Relate("/", m_dialect.fixedRepresentation, "/Job.fdseq");

    for (const auto& [source, markup] : job.m_relationships)
    {
        // A relationship part stands in _rels beside its source: /Documents/1/Document.fdoc gives
        // /Documents/1/_rels/Document.fdoc.rels, and the package, "/", gives /_rels/.rels.
        const std::size_t fileName = source.rfind('/') + 1;
        job.Part(source.substr(0, fileName) + "_rels/" + source.substr(fileName) + ".rels",
                 "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>" + markup +
                     "</Relationships>");
    }
    return job.Part("/[Content_Types].xml", ContentTypesMarkup()).m_parts;
}

std::filesystem::path XpsJob::WriteTo(const std::filesystem::path& file) const
{
    const ZipEntries entries = Entries();
    // The plain end record counts entries in two bytes, where 65,536 would be written as 0.
    WriteFile(file, MakeZip(entries, {.zip64 = entries.size() > 0xFFFF}));
    return file;
}

std::string XpsJob::Markup(const std::string& root, const std::string& children, const std::string& attributes) const
{
    return "<" + root + " xmlns='" + std::string(m_dialect.markupNamespace) + "'" + attributes + ">" + children + "</" +
           root + ">";
}

XpsJob& XpsJob::Ticket(const std::string& source, const std::string& ticket)
{
    return ticket.empty() ? *this : Relate(source, m_dialect.printTicket, ticket);
}
