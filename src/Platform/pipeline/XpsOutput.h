// The package that one filter writes, made from the parts that it sends.
//
// A part takes everything that it relates to with it. Markup and relationships that the filter left alone are copied as
// they are, and so are the input's parts that nothing relates to. What only a dropped page or a replaced ticket needed
// stays behind.
#pragma once

#include "pipeline/Part.h"

namespace Platform
{

class XpsOutput
{
public:
    XpsOutput(std::shared_ptr<XpsInput> input, const std::filesystem::path& file);

    std::shared_ptr<Part> NewPart(PartKind kind, const PartName& name) const;
    void Send(const std::shared_ptr<Part>& part);
    void Commit();

private:
    bool IsTaken(const PartName& name) const;
    PartName UnusedNameBeside(const PartName& name) const;
    void KeepDisplacedTicket(Part& part);
    void Reserve(Part& part);
    void SendPage(Part& page);
    void WriteResource(Part& resource);
    void WriteRelated(const Part& source, const Relationships& relationships);
    void CopyWithRelated(const Package& package, const PartName& first);

    void WriteDocument(const XpsDocumentEntry& document);
    void WriteSequence();
    void WritePackageRelationships();
    void CopyUnrelatedParts();

    std::shared_ptr<XpsInput> m_input;
    std::shared_ptr<PackageWriter> m_writer;
    std::shared_ptr<Part> m_package;
    std::shared_ptr<Part> m_sequence;
    std::vector<XpsDocumentEntry> m_documents;
    std::set<PartName> m_reserved; // the sequence and the documents, whose markup is written last

    // The input's tickets whose names have gone to new ones, each with its copy once a part has needed it.
    std::map<PartName, std::shared_ptr<Part>> m_displacedTickets;
};

} // namespace Platform
