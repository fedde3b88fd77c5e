// The installed printers, as the platform's other services see them. Safe from any thread.
#pragma once

#include "host/Spooler.h"
#include "kernel/Handles.h"

#include <mutex>

namespace Platform
{

struct InstalledPrinter final : HandleObject
{
    explicit InstalledPrinter(PlatformHost::PrinterDefinition printer);

    DWORD AddJob(PlatformHost::JobDefinition job);
    std::optional<PlatformHost::JobDefinition> FindJob(DWORD jobId) const;

    const PlatformHost::PrinterDefinition definition;
    const CComPtr<IPrinterPropertyBag> driverBag = PlatformHost::CreatePrinterPropertyBag();
    const CComPtr<IPrinterPropertyBag> queueBag = PlatformHost::CreatePrinterPropertyBag();
    const CComPtr<IPrinterPropertyBag> userBag = PlatformHost::CreatePrinterPropertyBag();

private:
    mutable std::mutex m_mutex;
    std::vector<PlatformHost::JobDefinition> m_jobs;
};

// Null if there is none of that name.
std::shared_ptr<InstalledPrinter> FindPrinter(LPCWSTR name) noexcept;

// In the order of their installation.
std::vector<std::shared_ptr<InstalledPrinter>> AllPrinters();

} // namespace Platform
