/*
 * Repeats picture conversions and the stamping of a package with a memory allocation failing at a
 * later point each time. The loop runs the work and hands the outcome to a check, which demands
 * that a reported success left the right result behind, even if an allocation failed on the way.
 */
#include "annotations/WICHelper.h"
#include "annotations/XpsObjectModelWrapper.h"
#include "printschema/PrintTicketXmlDocument.h"
#include "support/Allocations.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/SchemaXml.h"
#include "support/Streams.h"
#include "support/XpsJob.h"

#include <gtest/gtest.h>

namespace
{

// Runs `work` with each of its allocations failing in turn, and last with none. `check` learns whether it succeeded.
template <typename Work, typename Check>
void FailEachAllocation(Work work, Check check)
{
    bool succeeded = false;
    bool hasFailed = true;
    // Work with three allocations runs four times: with number 0, 1 and 2 failing, then untouched,
    // which ends the loop. A failed check ends it too.
    for (size_t failing = 0; hasFailed && !testing::Test::HasFailure(); ++failing)
    {
        {
            // Lives in its own scope, so that the allocations of the check are not made to fail.
            const AllocationWatch watch(failing);
            try
            {
                succeeded = work();
            }
            catch (...)
            {
                succeeded = false;
            }
            hasFailed = watch.HasFailed();
        }
        SCOPED_TRACE(failing);
        check(succeeded);
    }
    EXPECT_TRUE(succeeded);
}

} // namespace

TEST(OutOfMemory, AConversionFailsOrIsRight)
{
    const std::pair<const char*, GUID> cases[] = {{"two-frames.gif", GUID_ContainerFormatTiff},
                                                  {"alpha.tif", GUID_ContainerFormatPng},
                                                  {"gray.jpg", GUID_ContainerFormatJpeg},
                                                  {"alpha.png", GUID_ContainerFormatBmp}};
    for (const auto& conversion : cases)
    {
        // JPEG loses detail, so both pictures are decoded with the same tolerance.
        constexpr int kTolerance = 24;
        const CXString file = PicturePath(conversion.first).wstring();
        const std::string pixels = DecodePicture(ReadFile(PicturePath(conversion.first)), kTolerance).pixels;
        CComPtr<IStream> converted;
        FailEachAllocation(
            [&] {
                WICHelper picture(file);
                IStream* stream = nullptr;
                const bool succeeded = picture.ConvertImage(conversion.second) && picture.GetTargetStream(&stream);
                // This takes a reference, which keeps the stream alive once the helper is gone;
                // after a conversion that returns false it stores null.
                converted = stream;
                return succeeded;
            },
            [&](bool succeeded) {
                EXPECT_TRUE(!succeeded || DecodePicture(ReadStream(converted), kTolerance).pixels == pixels);
            });
    }
}

TEST(OutOfMemory, AStampedPackageIsWrittenRightOrNotAtAll)
{
    const TemporaryFolder folder;
    XpsJob job = XpsJob::WithPages(1);
    job.Part("/Job.xml", SchemaXml::Ticket(SchemaXml::Feature("psk:Kept"))).JobTicket("/Job.xml");
    const CXString input = job.WriteTo(folder / "in.xps").wstring();
    const CXString output = (folder / "out.xps").wstring();
    const CXString picture = PicturePath("24.bmp").wstring();

    const auto stamp = [&] {
        const XPS_RECT area = {0, 0, 10, 10};
        XpsObjectModelWrapper package;
        CComPtr<IXpsOMPage> page;
        return SUCCEEDED(package.ReadPackageFromFile(input)) && package.TryToGetPtrToOrCreateJobLevelPrintTicket() &&
               package.AddEmptyPage(&page, L"en", area.width, area.height) != 0 &&
               package.AddImageToPages(L"/Stamp", picture, area, area, 1, false) && package.WritePackageToFile(output);
    };
    // The first run, with no allocation failing, sets what the others must match. Its file is then
    // removed, as a leftover would pass for the output of a failed run.
    ASSERT_TRUE(stamp());
    const ZipEntries expected = ReadZip(folder / "out.xps");
    remove(folder / "out.xps");

    FailEachAllocation(stamp, [&](bool succeeded) {
        EXPECT_TRUE(!succeeded || ReadZip(folder / "out.xps") == expected);
        // The return value tells whether there was a file, so a failed run must leave none, and
        // the removal clears the way for the next run.
        EXPECT_EQ(remove(folder / "out.xps"), succeeded);
    });
}
