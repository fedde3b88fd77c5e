// Runs filters over a job, on the example printer and in a temporary folder:
//
//     TestPipeline test;
//     HookedXpsFilter& filter = test.Add<HookedXpsFilter>();
//     filter.onPage = [&](IFixedPage& page) { ...; return filter.SendPage(page); };
//     ASSERT_EQ(test.Run(XpsJob::WithPages(2)).status, S_OK);
//     const ZipEntries output = ReadZip(test.output);
#pragma once

#include "filters/StreamFilterBase.h"
#include "filters/XpsInStreamOutFilterBase.h"
#include "host/Pipeline.h"
#include "support/ExamplePrinter.h"
#include "support/Files.h"
#include "support/XpsJob.h"

#include <functional>

// A hook that is set replaces the base's, and passes its part on with the matching Send.
class HookedXpsFilter : public XpsFilterBase
{
public:
    std::function<HRESULT(IFixedDocumentSequence&)> onSequence;
    std::function<HRESULT(IFixedDocument&)> onDocument;
    std::function<HRESULT(IFixedPage&)> onPage;

    // What the base does: the first two merge the part's ticket before they send it.
    HRESULT SendSequence(IFixedDocumentSequence& sequence) { return XpsFilterBase::OnFixedDocumentSequence(&sequence); }
    HRESULT SendDocument(IFixedDocument& document) { return XpsFilterBase::OnFixedDocument(&document); }
    HRESULT SendPage(IFixedPage& page) { return XpsFilterBase::OnFixedPage(&page); }

    using XpsFilterBase::GetConsumer;
    using XpsFilterBase::GetFixedDocumentCount;
    using XpsFilterBase::GetFixedPageCount;
    using XpsFilterBase::GetResourceCache;

private:
    HRESULT OnFixedDocumentSequence(IFixedDocumentSequence* sequence) override
    {
        return onSequence ? onSequence(*sequence) : SendSequence(*sequence);
    }

    HRESULT OnFixedDocument(IFixedDocument* document) override
    {
        return onDocument ? onDocument(*document) : SendDocument(*document);
    }

    HRESULT OnFixedPage(IFixedPage* page) override { return onPage ? onPage(*page) : SendPage(*page); }
};

// Writes the markup of every page to its stream, and does not look at the answer.
class PageListFilter : public XpsInStreamOutFilterBase
{
    HRESULT OnFixedPage(IFixedPage* page) override;
};

// Copies its stream, after a header.
class CopyFilter : public StreamFilterBase
{
public:
    explicit CopyFilter(std::string header = {}) : m_header(std::move(header)) {}

private:
    void StartOperation_throws() override;

    std::string m_header;
};

class TestPipeline
{
public:
    explicit TestPipeline(PlatformHost::PrinterDefinition definition = ExamplePrinter(),
                          PlatformHost::JobDefinition job = {L"Test job", L"ada", L"EXAMPLE"});

    // The filter lives as long as this object, and its kind follows from its base.
    template <typename Filter, typename... Arguments>
    Filter& Add(Arguments&&... arguments)
    {
        using PlatformHost::FilterKind;
        auto* filter = new Filter(std::forward<Arguments>(arguments)...);
        m_filters.emplace_back().Attach(filter);
        pipeline.AddFilter(filter, std::is_base_of_v<XpsInStreamOutFilterBase, Filter> ? FilterKind::XpsToStream
                                   : std::is_base_of_v<XpsFilterBase, Filter>          ? FilterKind::XpsToXps
                                                                                       : FilterKind::StreamToStream);
        return *filter;
    }

    PlatformHost::PipelineResult Run(const XpsJob& job);
    PlatformHost::PipelineResult Run(const ZipEntries& entries);

    // Whether the folder holds nothing but the input: no output and no temporary file.
    bool LeftNothingBehind() const;

    const TemporaryFolder folder;
    const std::filesystem::path input = folder / "in.xps";
    const std::filesystem::path output = folder / "out.xps";
    PlatformHost::ScopedPrinter printer;
    PlatformHost::Pipeline pipeline;

private:
    std::vector<CComPtr<IPrintPipelineFilter>> m_filters;
};

// All three throw when the pipeline fails them.
std::string ContentOf(IPartBase& part);
std::string UriOf(IPartBase& part);
CComPtr<IUnknown> NewPart(IXpsDocumentConsumer& consumer, const wchar_t* uri, REFIID iid, std::string_view content);

HRESULT WriteText(IPrintWriteStream& stream, std::string_view text);
