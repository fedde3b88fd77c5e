/*
 * Gives a filter its reader and writer, then runs it on one input file. The constructor creates
 * both ends by the filter's kind and hands them over before any input exists; Run then opens the
 * input behind them and starts the filter. A package filter reads through m_provider and a stream
 * filter through m_readStream. Output reaches the temporary file as raw bytes, or as a package
 * that is committed once the filter has finished.
 */
#include "pipeline/Stage.h"

#include "pipeline/WriteStream.h"

namespace Platform
{
namespace
{

using PlatformHost::FilterKind;

// Each object has one chain of interfaces, so its IUnknown is also the interface that the filter expects.
class Communicator final : public ComObject<IInterFilterCommunicator>
{
public:
    Communicator(IUnknown* reader, IUnknown* writer) : m_reader(reader), m_writer(writer) {}

    HRESULT RequestReader(void** reader) override { return m_reader.CopyTo(reader); }
    HRESULT RequestWriter(void** writer) override { return m_writer.CopyTo(writer); }

private:
    CComPtr<IUnknown> m_reader;
    CComPtr<IUnknown> m_writer;
};

} // namespace

Stage::Stage(IPrintPipelineFilter& filter, FilterKind kind, IPrintPipelinePropertyBag& properties, JobControl& job,
             std::shared_ptr<TemporaryFile> output)
    : m_filter(filter), m_job(job), m_output(std::move(output))
{
    // CreateReader and CreateWriter may run in either order, so neither may rely on the other.
    // CreateWriter uses m_job and m_output, which are set by now.
    Check(filter.InitializeFilter(Make<Communicator>(CreateReader(kind), CreateWriter(kind)), &properties, &job));
}

void Stage::Run(const std::filesystem::path& input)
{
    if (m_provider)
    {
        RunOnPackage(input);
    }
    else
    {
        m_readStream->Open(input);
        Start();
    }
    // Reached only when the filter's run has thrown nothing.
    m_output->Close();
}

CComPtr<IUnknown> Stage::CreateReader(FilterKind kind)
{
    if (kind == FilterKind::StreamToStream)
    {
        return m_readStream = Make<FileReadStream>();
    }
    return m_provider = Make<XpsProvider>();
}

CComPtr<IUnknown> Stage::CreateWriter(FilterKind kind)
{
    if (kind == FilterKind::XpsToXps)
    {
        return m_consumer = Make<XpsConsumer>(m_job);
    }
    // The sink holds the file weakly, so a filter that keeps its writer does not keep the
    // temporary file alive.
    return MakeWriteStream(
        m_job, [file = std::weak_ptr(m_output)](std::span<const BYTE> bytes) { LockForThisTurn(file)->Append(bytes); });
}

void Stage::RunOnPackage(const std::filesystem::path& file)
{
    const auto input = std::make_shared<XpsInput>(m_job, file);
    m_provider->Open(input);
    std::shared_ptr<XpsOutput> output;
    if (m_consumer)
    {
        // The consumer holds only a weak reference, so this local must live until Commit.
        output = std::make_shared<XpsOutput>(input, m_output->Path());
        m_consumer->Open(output);
    }

    Start();

    // A filter that is shut down stops early and answers success. What it wrote is not the job.
    Check(m_provider->IsDrained() ? S_OK : kJobCancelled);
    if (output)
    {
        output->Commit();
    }
}

void Stage::Start()
{
    Check(m_job.Status());
    Check(m_filter.StartOperation());
    // The job is asked again because a failed write or send is recorded there, even if the filter
    // ignored it and returned success.
    Check(m_job.Status());
}

} // namespace Platform
