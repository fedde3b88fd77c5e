// The example's filter. It gives the job the ticket and the stamp from the command line, merges the tickets of all
// levels under the queue's configuration, notes the settings of each page, draws the job's annotations on it, and sends
// every part on.
#pragma once

#include "common/FileError.h"
#include "datamodel/NativeXmlConfigurationFeatureSet.h"
#include "filters/XpsFilterBase.h"
#include "print-job/JobAnnotations.h"
#include "print-job/JobSummary.h"
#include "print-job/Options.h"

#include <optional>

class JobFilter final : public XpsFilterBase
{
public:
    // The options must outlive the filter.
    explicit JobFilter(const Options& options) : m_options(options) {}

    const JobSummary& Summary() const { return m_summary; }

    // What to tell the user if the filter fails at its present step; nothing if no file would be to blame.
    const std::optional<FileError>& Suspect() const { return m_suspect; }

private:
    HRESULT OnInitializeFilter() override;
    HRESULT OnFixedDocumentSequence(IFixedDocumentSequence* sequence) override;
    HRESULT OnFixedDocument(IFixedDocument* document) override;
    HRESULT OnFixedPage(IFixedPage* page) override;

    // Answers in `userTicket` the document that --ticket is loaded into, if it is given.
    HRESULT EditJobTicket(IFixedDocumentSequence* sequence, CComPtr<IXMLDOMDocument2>& userTicket);
    HRESULT LoadTicketFile(PrintTicketXmlDocument& ticket);
    HRESULT DrawAnnotations(IFixedPage& page);
    const std::filesystem::path& JobTicketFile() const;

    template <typename Part>
    HRESULT MergeTicket(Part* part, const std::filesystem::path& file, const std::string& owner);

    const Options& m_options;
    std::optional<NativeXmlConfigurationFeatureSet> m_configuration;
    std::optional<JobAnnotations> m_annotations;
    JobSummary m_summary;
    std::optional<FileError> m_suspect;
};
