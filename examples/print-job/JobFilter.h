// The example's filter. It gives the job the ticket from the command line, merges the tickets of all levels under the
// queue's configuration, notes the settings of each page, and sends every part on.
#pragma once

#include "common/FileError.h"
#include "datamodel/NativeXmlConfigurationFeatureSet.h"
#include "filters/XpsFilterBase.h"
#include "print-job/JobSummary.h"
#include "print-job/Options.h"

#include <optional>

class PrintTicketXmlDocument;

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

    HRESULT ReplaceJobTicket(IFixedDocumentSequence* sequence);
    HRESULT LoadTicketFile(PrintTicketXmlDocument& ticket);

    template <typename Part>
    HRESULT MergeTicket(Part* part, const std::filesystem::path& file, const std::string& owner);

    const Options& m_options;
    std::optional<NativeXmlConfigurationFeatureSet> m_configuration;
    JobSummary m_summary;
    std::optional<FileError> m_suspect;
};
