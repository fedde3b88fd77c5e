// Packages through the object model. A package that was stamped and written must take the same treatment again.
//
// Checksums would keep mutations of a ZIP file from reaching the markup, so the input is a list of entries that replace
// those of a small job: each is a form feed, a name, a line feed and the content.

#include "LowLevelFacilities/CPException.h"
#include "annotations/XpsObjectModelWrapper.h"
#include "kernel/Unicode.h"
#include "printschema/PrintTicketXmlDocument.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/XpsJob.h"

#include <cstdlib>
#include <sstream>

namespace
{

ZipEntries EntriesOf(std::string_view input)
{
    ZipEntries entries = XpsJob::WithPages(2).Entries();
    std::istringstream pieces{std::string(input)};
    for (std::string piece; std::getline(pieces, piece, '\f');)
    {
        if (const size_t nameEnd = piece.find('\n'); nameEnd != std::string::npos)
        {
            entries[piece.substr(0, nameEnd)] = piece.substr(nameEnd + 1);
        }
    }
    return entries;
}

bool Stamp(const std::filesystem::path& file)
{
    XpsObjectModelWrapper package;
    if (FAILED(package.ReadPackageFromFile(file.wstring())))
    {
        return false;
    }

    try
    {
        package.TryToGetUniquePtrToPageLevelPrintTicket(0);
        package.TryToGetPtrToOrCreateJobLevelPrintTicket();
    }
    catch (const CPComException&)
    {
        return false;
    }

    const XPS_RECT area = {0, 0, 10, 10};
    CComPtr<IXpsOMPage> page;
    return package.AddEmptyPage(&page, L"en", area.width, area.height) != 0 &&
           package.AddImageToPages(L"/Stamp", PicturePath("gray-1.png").wstring(), area, area, 1, false) &&
           package.WritePackageToFile(file.wstring());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const BYTE* data, size_t size)
{
    static const TemporaryFolder folder;
    const std::filesystem::path file = folder / "job.xps";
    WriteFile(file, MakeZip(EntriesOf(Platform::AsText({data, size})), {.deflate = false}));
    if (Stamp(file) && !Stamp(file))
    {
        std::abort();
    }
    return 0;
}
