/*
 * Test filters and a harness to run them: a TestPipeline writes a job to its input file, runs the
 * pipeline on it and can then tell whether other files are left in its folder. Among the helpers
 * for parts, UriOf and NewPart throw when a call fails, while WriteText hands its result to the
 * caller.
 */
#include "support/TestPipeline.h"

#include "LowLevelFacilities/Throw.h"
#include "filters/MsOMConvertor.h"
#include "kernel/Unicode.h"
#include "support/Streams.h"

#include <algorithm>

HRESULT PageListFilter::OnFixedPage(IFixedPage* page)
{
    WriteText(*GetWriteStream(), ContentOf(*page));
    return S_OK;
}

void CopyFilter::StartOperation_throws()
{
    THROW_IF_FAILED(WriteText(*GetWriteStream(), m_header));
    // The whole input is read into memory before any of it is written.
    THROW_IF_FAILED(WriteText(*GetWriteStream(), ReadStream(CreateIStreamFromIPrintReadStream(GetReadStream()))));
}

TestPipeline::TestPipeline(PlatformHost::PrinterDefinition definition, PlatformHost::JobDefinition job)
    : printer(std::move(definition)), pipeline(printer, printer.AddJob(std::move(job)))
{}

PlatformHost::PipelineResult TestPipeline::Run(const XpsJob& job)
{
    return pipeline.Run(job.WriteTo(input), output);
}

PlatformHost::PipelineResult TestPipeline::Run(const ZipEntries& entries)
{
    WriteFile(input, MakeZip(entries));
    return pipeline.Run(input, output);
}

bool TestPipeline::LeftNothingBehind() const
{
    const std::filesystem::directory_iterator files(folder.Path());
    // An empty folder passes too; a subfolder counts as left behind.
    return std::all_of(begin(files), end(files), [&](const auto& file) { return file.path() == input; });
}

std::string ContentOf(IPartBase& part)
{
    return ReadStream(GetIStreamFromPart(&part));
}

std::string UriOf(IPartBase& part)
{
    CComBSTR uri;
    THROW_IF_FAILED(part.GetUri(&uri));
    return Platform::ToUtf8(uri.View());
}

CComPtr<IUnknown> NewPart(IXpsDocumentConsumer& consumer, const wchar_t* uri, REFIID iid, std::string_view content)
{
    CComPtr<IUnknown> part;
    CComPtr<IPrintWriteStream> stream;
    // The part is asked for by iid but held as IUnknown, from which every COM interface derives.
    THROW_IF_FAILED(consumer.GetNewEmptyPart(uri, iid, reinterpret_cast<void**>(&part), &stream));
    THROW_IF_FAILED(WriteText(*stream, content));
    // Closed once the content is in; a failed write throws before this.
    stream->Close();
    return part;
}

HRESULT WriteText(IPrintWriteStream& stream, std::string_view text)
{
    ULONG written = 0;
    return stream.WriteBytes(text.data(), ULONG(text.size()), &written);
}
