// The printers and jobs that the spooler knows. A host installs a printer, adds a job to it, and hands the printer's
// name and the job's number to the pipeline. Failures are thrown as std::exception.
#pragma once

#include "com/CComPtr.h"
#include "spooler/PrinterPropertyBag.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{
struct InstalledPrinter;
}

namespace PlatformHost
{

struct NV_PLATFORM_API PrinterDefinition
{
    // A printer is a folder of five files, named in the comments below.
    static PrinterDefinition FromFolder(const std::filesystem::path& folder);
    static PrinterDefinition FromFiles(const std::function<std::string(const std::string& fileName)>& read);

    std::wstring name = L"Example Printer";
    std::wstring port = L"IP_192.0.2.10";
    std::wstring separatorPageFile;
    GUID driverId = GUID_NULL;

    std::string printCapabilities;  // PrintCapabilities.xml
    std::string defaultTicket;      // DefaultPrintTicket.xml
    std::string deviceCapabilities; // DeviceCapabilities.xml: the driver bag's stream "DeviceCapabilities"
    std::string productPdlData;     // ProductPdlData.xml: the driver bag's stream "ProductPdlData"
    std::string queueProperties;    // QueueProperties.xml: the queue bag's string "NoravQueueProperties"
};

struct JobDefinition
{
    std::wstring name;
    std::wstring user;
    std::wstring domain;
    std::optional<SYSTEMTIME> submitted; // in UTC; the time of AddJob if empty
    std::vector<BYTE> devMode;           // a whole DEVMODEW, or empty
};

// The printer is installed while this lives. No two may have the same name, in whatever case.
class NV_PLATFORM_API ScopedPrinter
{
public:
    explicit ScopedPrinter(PrinterDefinition definition);
    ScopedPrinter(const ScopedPrinter&) = delete;
    ScopedPrinter& operator=(const ScopedPrinter&) = delete;
    ~ScopedPrinter();

    const std::wstring& Name() const;
    // As OpenPrinterW gives it, but owned by this object.
    HANDLE Handle() const { return m_handle; }

    IPrinterPropertyBag& DriverBag() const;
    IPrinterPropertyBag& QueueBag() const;
    IPrinterPropertyBag& UserBag() const;

    // Answers the job's number.
    DWORD AddJob(JobDefinition job);

private:
    std::shared_ptr<Platform::InstalledPrinter> m_printer;
    HANDLE m_handle;
};

// An empty bag that belongs to no printer.
NV_PLATFORM_API CComPtr<IPrinterPropertyBag> CreatePrinterPropertyBag();

} // namespace PlatformHost
