/*
 * Reads the tree of sequence, documents and page entries from a package, and writes the markup of
 * sequences and documents from such entries. ReadXpsStructure chooses the dialect by the package's
 * own relationships and lets a StructureReader descend from the sequence part. Each part is
 * claimed before its markup is parsed, which settles its stored name, its first use and its
 * content type. The two markup functions work without a package and make none of these checks.
 */
#include "opc/XpsStructure.h"

#include "opc/PackageError.h"
#include "opc/PackageText.h"

#include <set>

namespace Platform
{
namespace
{

constexpr std::string_view kSequenceRoot = "FixedDocumentSequence";
constexpr std::string_view kDocumentRoot = "FixedDocument";

// Good for one ReadSequence: the claimed parts are remembered for the whole life of the object, so
// a second call for the same sequence would be refused.
class StructureReader
{
public:
    StructureReader(const Package& package, const XpsDialect& dialect) : m_package(package), m_dialect(dialect) {}

    XpsStructure ReadSequence(const PartName& name)
    {
        XpsStructure structure{m_dialect, Claim(name, ContentTypes::kSequence, "document sequence"), {}};
        // The nodes in the loop belong to this document, so it must stay alive until the loop has
        // ended.
        const Xml::DocumentPtr markup = Parse(structure.sequence, kSequenceRoot);
        for (const xmlNode* reference : ChildrenNamed(*xmlDocGetRootElement(markup.get()), "DocumentReference"))
        {
            structure.documents.push_back(ReadDocument(SourceOf(*reference, structure.sequence)));
        }
        return structure;
    }

private:
    XpsDocumentEntry ReadDocument(const PartName& name)
    {
        XpsDocumentEntry document{Claim(name, ContentTypes::kDocument, "document")};
        const Xml::DocumentPtr markup = Parse(document.name, kDocumentRoot);
        for (const xmlNode* content : ChildrenNamed(*xmlDocGetRootElement(markup.get()), "PageContent"))
        {
            document.pages.push_back(ReadPageEntry(*content, document.name));
        }
        return document;
    }

    XpsPageEntry ReadPageEntry(const xmlNode& content, const PartName& document)
    {
        XpsPageEntry page{Claim(SourceOf(content, document), ContentTypes::kPage, "page"),
                          Xml::Attribute(content, "Width").value_or(""),
                          Xml::Attribute(content, "Height").value_or("")};
        // The targets of several lists are joined in document order, and PageContentMarkup writes
        // them back as one list. A target without a name is kept as an empty string, so the count
        // stays the same.
        for (const xmlNode* list : ChildrenNamed(content, "PageContent.LinkTargets"))
        {
            for (const xmlNode* target : ChildrenNamed(*list, "LinkTarget"))
            {
                page.linkTargets.push_back(Xml::Attribute(*target, "Name").value_or(""));
            }
        }
        return page;
    }

    // The reference is resolved against the part that holds it, so `holder` must be the part whose
    // markup the element came from.
    static PartName SourceOf(const xmlNode& element, const PartName& holder)
    {
        const std::optional<PartName> source = holder.Resolve(Xml::Attribute(element, "Source").value_or(""));
        if (!source)
        {
            throw PackageError(kInvalidXpsStructure, "the part " + holder.Text() + " refers to no part name");
        }
        return *source;
    }

    // No part can be claimed twice, so there are no cycles, and no more pages than the archive has entries.
    const PartName& Claim(const PartName& name, std::string_view contentType, std::string_view role)
    {
        // The set holds addresses, not texts. Two spellings of one part count as the same because
        // StoredName leads both to one object in the package, which must outlive this reader.
        const PartName& stored = m_package.StoredName(name);
        if (!m_claimed.insert(&stored).second)
        {
            throw PackageError(kInvalidXpsStructure, "the part " + stored.Text() + " is used more than once");
        }
        // Tested after the part is claimed, so a part that is used twice is reported as such, also
        // where its second role would not fit its type.
        if (m_package.ContentType(stored) != contentType)
        {
            throw PackageError(kInvalidXpsStructure, "the part " + stored.Text() + " is no " + std::string(role));
        }
        return stored;
    }

    Xml::DocumentPtr Parse(const PartName& name, std::string_view rootName) const
    {
        return ParsePart(name.Text(), m_package.Read(name, kMaxStructurePartSize), m_dialect.markupNamespace, rootName);
    }

    const Package& m_package;
    const XpsDialect& m_dialect;
    std::set<const PartName*> m_claimed;
};

std::string PageContentMarkup(const XpsPageEntry& page)
{
    // The tag is left unclosed, because its end depends on the link targets: without any the
    // element closes itself, otherwise it needs a closing bracket, the list and an end tag.
    const std::string tag = "<PageContent" + AttributeMarkup("Source", page.name.Uri()) +
                            AttributeMarkup("Width", page.width) + AttributeMarkup("Height", page.height);
    if (page.linkTargets.empty())
    {
        return tag + "/>";
    }

    std::string targets;
    for (const std::string& name : page.linkTargets)
    {
        targets += "<LinkTarget" + AttributeMarkup("Name", name) + "/>";
    }
    return tag + "><PageContent.LinkTargets>" + targets + "</PageContent.LinkTargets></PageContent>";
}

} // namespace

XpsStructure ReadXpsStructure(const Package& package)
{
    // The default-built name stands for the package itself, whose relationships name the sequence.
    const Relationships relationships = package.RelationshipsOf(PartName());
    // The order decides for a package that has both relationships: it is read as kXps.
    for (const XpsDialect* dialect : {&kXps, &kOpenXps})
    {
        if (const std::optional<PartName> sequence = relationships.FirstTarget(dialect->fixedRepresentation))
        {
            return StructureReader(package, *dialect).ReadSequence(*sequence);
        }
    }
    throw PackageError(kInvalidXpsStructure, "not an XPS package: it has no document sequence");
}

std::vector<BYTE> SequenceMarkup(const XpsDialect& dialect, const std::vector<PartName>& documents)
{
    std::string children;
    for (const PartName& document : documents)
    {
        children += "<DocumentReference" + AttributeMarkup("Source", document.Uri()) + "/>";
    }
    return PartMarkup(dialect.markupNamespace, kSequenceRoot, children);
}

std::vector<BYTE> DocumentMarkup(const XpsDialect& dialect, const std::vector<XpsPageEntry>& pages)
{
    std::string children;
    for (const XpsPageEntry& page : pages)
    {
        children += PageContentMarkup(page);
    }
    return PartMarkup(dialect.markupNamespace, kDocumentRoot, children);
}

} // namespace Platform
