// One filter's place in a pipeline: what it reads, what it writes, and its turn. Every failure is thrown.
#pragma once

#include "opc/TemporaryFile.h"
#include "pipeline/ReadStreams.h"
#include "pipeline/XpsConsumer.h"
#include "pipeline/XpsProvider.h"

namespace Platform
{

class Stage
{
public:
    // Initialises the filter. What it writes goes to `output`, a temporary file.
    Stage(IPrintPipelineFilter& filter, PlatformHost::FilterKind kind, IPrintPipelinePropertyBag& properties,
          JobControl& job, std::shared_ptr<TemporaryFile> output);

    void Run(const std::filesystem::path& input);

    TemporaryFile& Output() const { return *m_output; }

private:
    CComPtr<IUnknown> CreateReader(PlatformHost::FilterKind kind);
    CComPtr<IUnknown> CreateWriter(PlatformHost::FilterKind kind);
    void RunOnPackage(const std::filesystem::path& file);
    void Start();

    IPrintPipelineFilter& m_filter;
    JobControl& m_job;
    std::shared_ptr<TemporaryFile> m_output;
    CComPtr<XpsProvider> m_provider; // this or the next, by the filter's kind
    CComPtr<FileReadStream> m_readStream;
    CComPtr<XpsConsumer> m_consumer; // null for a filter that writes a stream
};

} // namespace Platform
