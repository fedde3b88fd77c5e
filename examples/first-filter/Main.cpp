// The least that runs a filter: a printer, a job and a pipeline.
#include "MonochromeFilter.h"
#include "host/Pipeline.h"

#include <iostream>

using namespace PlatformHost;

int main(int argc, char** argv)
try
{
    if (argc != 4)
    {
        std::cerr << "usage: first-filter PRINTER-FOLDER IN.xps OUT.xps\n";
        // A wrong command line ends with 2, a job that fails with 1.
        return 2;
    }

    ScopedPrinter printer(PrinterDefinition::FromFolder(argv[1]));
    Pipeline pipeline(printer, printer.AddJob({L"First job", L"user"}));
    CComPtr<MonochromeFilter> filter;
    // Attach takes over the reference that the new object starts with; assigning the raw pointer
    // would add another, which nothing would release.
    filter.Attach(new MonochromeFilter);
    pipeline.AddFilter(filter, FilterKind::XpsToXps);

    const PipelineResult result = pipeline.Run(argv[2], argv[3]);
    if (FAILED(result.status))
    {
        // Run reports a failed job in its result; thrown from here, it ends in the same handler as
        // the exceptions of the set-up.
        throw std::runtime_error(result.file.string() + ": " + result.reason);
    }
    return 0;
}
catch (const std::exception& error)
{
    std::cerr << "first-filter: " << error.what() << '\n';
    return 1;
}
