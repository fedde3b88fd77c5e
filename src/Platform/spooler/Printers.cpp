/*
 * Keeps the list of installed printers, each with its definition, its property bags and its jobs.
 * A ScopedPrinter adds its printer to g_printers and opens a handle to it, and undoes both when
 * destroyed. FindPrinter and AllPrinters give out shared pointers, so a printer found earlier
 * outlives its removal from the list. g_mutex guards the list and each printer's own mutex its
 * jobs, while the definition is const and is read without a lock.
 */
#include "spooler/Printers.h"

#include "com/ComObject.h"
#include "kernel/Runtime.h"
#include "kernel/Time.h"
#include "kernel/Unicode.h"
#include "spooler/DevMode.h"

#include <cstring>

using namespace Platform;
using namespace PlatformHost;

namespace
{

// Recursive because the constructor of ScopedPrinter holds it while it calls FindPrinter, which
// locks it again.
std::recursive_mutex g_mutex;
std::vector<std::shared_ptr<InstalledPrinter>> g_printers;

void StoreStream(IPrinterPropertyBag& bag, LPCWSTR name, std::string_view content)
{
    // Empty content leaves the name out of the bag, so that a read answers E_ELEMENT_NOT_FOUND
    // rather than an empty stream.
    if (!content.empty())
    {
        CComPtr<IStream> stream;
        Check(bag.GetWriteStream(CComBSTR(name), &stream));
        WriteAll(*stream, AsBytes(content));
    }
}

std::string ReadPrinterFile(const std::filesystem::path& path)
{
    CComPtr<IStream> stream;
    if (!std::filesystem::is_regular_file(path) ||
        FAILED(SHCreateStreamOnFileW(FromUtf8(path.native()).c_str(), STGM_READ, &stream)))
    {
        Fail(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "cannot open " + path.filename().string());
    }
    try
    {
        return std::string(AsText(ReadAll(*stream)));
    }
    catch (const Failure& failure)
    {
        // A read that fails says nothing of what the file holds.
        Fail(failure.Code(), "cannot read " + path.filename().string());
    }
}

// Whoever reads the job takes the sizes in its header on trust.
bool HoldsWhatItsHeaderSays(const std::vector<BYTE>& devMode)
{
    // A record that is cut short is copied over zeros, so sizes that it does not reach count as 0.
    // The minimum of 72 bytes, the offset of dmFields, makes sure that both size fields are really
    // there. With dmSize 220 and dmDriverExtra 100, 320 bytes are needed.
    DEVMODEW header{};
    std::memcpy(&header, devMode.data(), std::min(devMode.size(), sizeof header));
    return devMode.size() >= std::max<size_t>(header.dmSize + header.dmDriverExtra, offsetof(DEVMODEW, dmFields));
}

} // namespace

InstalledPrinter::InstalledPrinter(PrinterDefinition printer) : definition(std::move(printer))
{
    StoreStream(*driverBag, L"DeviceCapabilities", definition.deviceCapabilities);
    StoreStream(*driverBag, L"ProductPdlData", definition.productPdlData);
    if (!definition.queueProperties.empty())
    {
        Check(queueBag->SetString(CComBSTR(L"NoravQueueProperties"), CComBSTR(FromUtf8(definition.queueProperties))));
    }
}

DWORD InstalledPrinter::AddJob(JobDefinition job)
{
    if (!job.devMode.empty() && !HoldsWhatItsHeaderSays(job.devMode))
    {
        Fail(E_INVALIDARG, "the DEVMODE is shorter than its header says");
    }
    if (!job.submitted)
    {
        // GetJobW reads the time without testing for it, so every stored job must have one.
        GetSystemTime(&job.submitted.emplace());
    }
    const std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
    // Ids count from 1, and jobs are never removed: the third job gets id 3 and stays at index 2.
    return DWORD(m_jobs.size());
}

// Answers a copy, since a reference into m_jobs could dangle once AddJob makes the vector grow.
std::optional<JobDefinition> InstalledPrinter::FindJob(DWORD jobId) const
{
    const std::lock_guard lock(m_mutex);
    return jobId == 0 || jobId > m_jobs.size() ? std::nullopt : std::optional(m_jobs[jobId - 1]);
}

std::shared_ptr<InstalledPrinter> Platform::FindPrinter(LPCWSTR name) noexcept
{
    const std::lock_guard lock(g_mutex);
    for (const auto& printer : g_printers)
    {
        if (name && _wcsicmp(printer->definition.name.c_str(), name) == 0)
        {
            return printer;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<InstalledPrinter>> Platform::AllPrinters()
{
    const std::lock_guard lock(g_mutex);
    return g_printers;
}

PrinterDefinition PrinterDefinition::FromFolder(const std::filesystem::path& folder)
{
    return FromFiles([&](const std::string& fileName) { return ReadPrinterFile(folder / fileName); });
}

// Fills just the five texts; the name and the other members keep their defaults. An exception from
// `read` ends the whole load.
PrinterDefinition PrinterDefinition::FromFiles(const std::function<std::string(const std::string&)>& read)
{
    PrinterDefinition printer;
    printer.printCapabilities = read("PrintCapabilities.xml");
    printer.defaultTicket = read("DefaultPrintTicket.xml");
    printer.deviceCapabilities = read("DeviceCapabilities.xml");
    printer.productPdlData = read("ProductPdlData.xml");
    printer.queueProperties = read("QueueProperties.xml");
    return printer;
}

ScopedPrinter::ScopedPrinter(PrinterDefinition definition)
    : m_printer(std::make_shared<InstalledPrinter>(std::move(definition)))
{
    // Held from the test of the name to push_back, so that two threads cannot both install the
    // same name.
    const std::lock_guard lock(g_mutex);
    if (FindPrinter(Name().c_str()))
    {
        Fail(HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS), "a printer of that name is installed");
    }
    // Room is made first so that push_back cannot throw once the handle is open. The destructor
    // does not run for a constructor that throws, and the handle would stay open.
    g_printers.reserve(g_printers.size() + 1);
    m_handle = OpenHandle(m_printer);
    g_printers.push_back(m_printer);
}

ScopedPrinter::~ScopedPrinter()
{
    CloseHandle(m_handle);
    const std::lock_guard lock(g_mutex);
    std::erase(g_printers, m_printer);
}

const std::wstring& ScopedPrinter::Name() const
{
    return m_printer->definition.name;
}

IPrinterPropertyBag& ScopedPrinter::DriverBag() const
{
    return *m_printer->driverBag;
}

IPrinterPropertyBag& ScopedPrinter::QueueBag() const
{
    return *m_printer->queueBag;
}

IPrinterPropertyBag& ScopedPrinter::UserBag() const
{
    return *m_printer->userBag;
}

DWORD ScopedPrinter::AddJob(JobDefinition job)
{
    return m_printer->AddJob(std::move(job));
}
