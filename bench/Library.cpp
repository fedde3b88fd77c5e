/*
 * Times single operations of the library inside this process, each next to a plain way to do
 * similar work: formatting a line, looking up a feature, and reading a page's merged ticket
 * against one parse of its XML. Both sides of a pair are fed the same input, and what they need is
 * prepared before the timing loop starts. The two page benchmarks run their whole loop inside the
 * page hook of a filter, so that a job of one page lasts as long as the measurement does.
 */
#include "Jobs.h"
#include "LowLevelFacilities/Throw.h"
#include "datamodel/NativeXmlConfigFeatureDictionary.h"
#include "filters/PrintTicketManager.h"
#include "filters/XpsFilterPrintTicket.h"
#include "pdl/PostScriptPageLevelPDLHelper.h"
#include "support/Streams.h"
#include "support/TestPipeline.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <unordered_map>

using benchmark::DoNotOptimize;
using benchmark::State;
using DataModelIds::tagFeatureEnum;

namespace
{

constexpr const char* kPjlLine = "@PJL COMMENT OID_ATT_JOB_NAME \"%s\" COPIES=%d;\n";
constexpr const char* kJobName = "Quarterly report, final draft";

// Both leave their text in a buffer on the stack.
void FormatPjlLine(State& state)
{
    // The count runs from 0 to 999 and starts again, so the number takes one to three digits, in
    // the same sequence here and in SnprintfPjlLine.
    for (int copies = 0; state.KeepRunning(); copies = (copies + 1) % 1000)
    {
        InternalNoravCP::FormatStringBuffer<1024> line;
        SafeFormatWorker(line, kPjlLine, kJobName, copies);
        // Handing over the address lets the buffer escape; otherwise the compiler could drop the
        // formatting, as nothing reads the text.
        DoNotOptimize(&line);
    }
}

void SnprintfPjlLine(State& state)
{
    for (int copies = 0; state.KeepRunning(); copies = (copies + 1) % 1000)
    {
        char line[1024];
        std::snprintf(line, sizeof line, kPjlLine, kJobName, copies);
        DoNotOptimize(line);
    }
}

const NativeXmlConfigFeatureEnumIndex& FeatureIndex()
{
    return *NativeXmlConfigFeatureDictionary::GetInstance()->GetFeatureEnumIndex();
}

std::vector<tagFeatureEnum> AllFeatures()
{
    // Must stay above the highest feature number: numbers from 0 to 4999 are tried, and a feature
    // beyond them would be left out of both look-ups without notice.
    constexpr int kBeyondTheLastFeature = 5000;
    std::vector<tagFeatureEnum> features;
    for (int number = 0; number < kBeyondTheLastFeature; ++number)
    {
        if (FeatureIndex().TryGetEntry(tagFeatureEnum(number)))
        {
            features.push_back(tagFeatureEnum(number));
        }
    }
    return features;
}

void LookUpAll(State& state, auto lookUp)
{
    const std::vector<tagFeatureEnum> features = AllFeatures();
    // One pass counts as as many iterations as there are features, so the reported time is that of
    // one look-up. The clock starts at the first call, after the list has been built.
    while (state.KeepRunningBatch(std::ssize(features)))
    {
        for (const tagFeatureEnum feature : features)
        {
            DoNotOptimize(lookUp(feature));
        }
    }
}

void DictionaryLookUp(State& state)
{
    const NativeXmlConfigFeatureEnumIndex& index = FeatureIndex();
    // Returns the entry's address, as the map's look-up does, so that neither side pays for
    // copying an entry.
    LookUpAll(state, [&](tagFeatureEnum feature) { return &index.GetEntryRef(feature); });
}

void UnorderedMapLookUp(State& state)
{
    std::unordered_map<tagFeatureEnum, const NativeXmlConfigFeatureEntry*> map;
    for (const tagFeatureEnum feature : AllFeatures())
    {
        // The map points at the dictionary's own entries, so both look-ups end at the same
        // objects. It is filled from the same list that LookUpAll goes through, so `at` finds each
        // feature.
        map[feature] = &FeatureIndex().GetEntryRef(feature);
    }
    LookUpAll(state, [&](tagFeatureEnum feature) { return map.at(feature); });
}

// Does the work inside a real filter's page hook, once the page's merge is in the cache.
void OnAMergedPage(State& state, auto work)
{
    TestPipeline test;
    HookedXpsFilter& filter = test.Add<HookedXpsFilter>();
    filter.onPage = [&](IFixedPage& page) {
        // Merges once before the work starts, so that the merges in PageRoad's loop find the page
        // done already, and TicketParse has a merged ticket to read.
        RETURN_IF_FAILED(filter.GetPTManagerPtr()->MergeAndValidatePartPrintTicket(&page));
        work(*filter.GetPTManagerPtr(), page);
        return filter.SendPage(page);
    };
    if (FAILED(test.Run(JobWithSharedTickets(1)).status))
    {
        // A job can fail before the work has reached its timing loop. Marked as an error, the run
        // brings the reporter no time that could pass for a result.
        state.SkipWithError("the job failed");
    }
}

CXString PageLevelPostScript(const XpsFilterPrintTicket& view, const PostScriptPageLevelPDLHelper& commands)
{
    // Indexed by the duplex option itself, so the order must follow the values of EDuplexOption.
    constexpr const wchar_t* kSides[] = {L"sides-imaged=one-sided", L"sides-imaged=two-sided-long-edge",
                                         L"sides-imaged=two-sided-short-edge"};
    PrintSchema::PageOrientation::EOrientationOption orientation;
    PrintSchema::JobDuplexAllDocumentsContiguously::EDuplexOption sides;
    PrintSchema::NUp::NUpData nUp;
    PrintSchema::PageMediaSize::PageMediaSizeData size;
    THROW_IF_FAILED(view.GetOrientationSetting(orientation));
    THROW_IF_FAILED(view.GetDuplexSetting(sides));
    THROW_IF_FAILED(view.GetNUpSettings(nUp));
    THROW_IF_FAILED(view.GetPageMediaSizeSettings(size));
    return commands.GenerateJCPTAndProductSpecificPDLPageLevelPostScript(
        {InternalNoravCP::formatToCXString("media-size=%d,%d", size.width, size.height), kSides[sides]});
}

void PageRoad(State& state)
{
    const PostScriptPageLevelPDLHelper commands{CPString(ExamplePrinter().productPdlData)};
    OnAMergedPage(state, [&](PrintTicketManager& manager, IFixedPage& page) {
        // One view serves the whole loop; each pass fills it again from a new snapshot.
        XpsFilterPrintTicket view(&manager, NullAttributeBytesDebugDisplayHelper());
        while (state.KeepRunning())
        {
            THROW_IF_FAILED(manager.MergeAndValidatePartPrintTicket(&page));
            THROW_IF_FAILED(manager.GetSnapshotOfCurrentMergedPartPrintTicket(kPTPageScope, view));
            DoNotOptimize(PageLevelPostScript(view, commands));
        }
    });
}

void TicketParse(State& state)
{
    OnAMergedPage(state, [&](PrintTicketManager& manager, IFixedPage& /*page*/) {
        // The text is taken out of its stream once, so that the loop times only the parse and the
        // release of the document.
        const std::string ticket = ReadStream(CComQIPtr<IStream>(manager.GetPtrToPagePrintTicketForReading()));
        while (state.KeepRunning())
        {
            xmlFreeDoc(xmlReadMemory(ticket.data(), int(ticket.size()), nullptr, nullptr, 0));
        }
    });
}

} // namespace

// The names of these functions are the keys by which the ratio table in bench/Main.cpp finds its
// times. After a renaming on one side only, the row is missing from the output and nothing reports
// it.
BENCHMARK(FormatPjlLine);
BENCHMARK(SnprintfPjlLine);
BENCHMARK(DictionaryLookUp);
BENCHMARK(UnorderedMapLookUp);
BENCHMARK(PageRoad);
BENCHMARK(TicketParse);
