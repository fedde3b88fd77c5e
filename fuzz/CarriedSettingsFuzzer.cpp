// Public document settings and a settings blob from any user, parted by a form feed, are put into a ticket and read
// through feature access. A blob that decodes must encode to the same bytes, and committed settings must parse again.

#include "LowLevelFacilities/CPException.h"
#include "Strings/NoravUtilities.h"
#include "featureaccess/PrintTicketNoravPublicDocSettingsReaderWriter.h"
#include "support/FeatureAccessJob.h"

#include <cstdlib>

using namespace DataModelIds;

namespace
{

// One feature for each way of reading the carried settings.
constexpr tagFeatureEnum kFeatures[] = {
    FEAT_JOB_TYPE,
    FEAT_SIDES_IMAGED,
    FEAT_OUTLINES,
    FEAT_OUTPUT_DESTINATION,
    FEAT_LIGHTNESS,
    FEAT_X1_IMAGE_SHIFT,
    FEAT_MEDIA_WEIGHT,
    FEAT_JOB_PASSWORD,
    FEAT_JOB_NAME,
    FEAT_CURRENT_USER_NAME,
    FEAT_ANNOTATION_ELEMENT_COL,
};

// Shared by all runs and const, so one input cannot change what the next one meets.
const FeatureAccessJob::Documents kDocuments{
    .capabilities = SchemaXml::Feature("psk:JobDuplexAllDocumentsContiguously"),
    .device = R"(<Feature name="job-type-api" required="true" default="normal-print"/>
                 <Feature name="adjust-lightness" required="true" default="1"/>
                 <Feature name="x-side1-image-shift" required="true" default="100"/>)",
};

void Require(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}

// Decodes the blob, commits it to the ticket and compares what the ticket then holds with the
// input. A blob that does not decode is a normal outcome and ends the check.
void CheckBlob(const ByteBuffer& blob, FeatureAccessJob& job)
{
    // Only decoding may throw. The commit stays outside the try, so an exception from it leaves
    // the fuzzer and counts as a crash.
    try
    {
        job.attributeBytes.GetAttributeBytesIndexedListRef();
    }
    catch (const CPException&)
    {
        return;
    }
    ByteBuffer committed;
    job.attributeBytes.CommitChangesToPrintTicket();
    job.ticket.GetNoravCompleteDocSettingsFromPrintTicket(committed);
    // A commit gives the document properties to a blob that lacks them.
    Require(committed == blob || job.attributeBytes.IsAttributeBytesListEmpty());
}

// Asks for every feature through every getter, whether or not the getter suits its type, as a
// mismatch must be survived too. The answers are not checked, and the output variables are reused
// from one feature to the next.
void ReadEverything(const DataModelLessFeatureAccess& access)
{
    int integer = 0;
    Dimension length;
    CXString text;
    ByteBuffer password;
    for (const tagFeatureEnum feature : kFeatures)
    {
        access.GetOptionValue(feature);
        access.GetIntegerValue(feature, integer);
        // Here the feature is asked for as a member of a collection, which it need not be.
        access.GetIntegerValue(FEAT_MEDIA_COL, feature, integer);
        access.GetDimensionValue(feature, length);
        access.GetStringValue(feature, text);
        access.GetUnencodedPassword(password, feature);
        access.IsCollectionSpecified(FEAT_MEDIA_COL, feature, feature);
    }
    access.GetCountOfSpecified1SetOfCollectionElements(FEAT_ANNOTATION_COL, FEAT_ANNOTATION_ELEMENT_COL);
    access.GetEffectiveJobLevelMediaSize();
    access.GetEffectiveOrientation();
}

// Writes one text both into a nested annotation element and as the job's name, then commits them
// together. The text comes from the input, so it may hold characters that are awkward in XML.
void CheckPublicSettings(const CXString& value, PrintTicketXmlDocument& ticket)
{
    PrintTicketNoravPublicDocSettingsReaderWriter settings(&ticket);
    settings.SetCurrentValueAsStringForNoravPublicDocSettingsFeature(L"annotation-element-col-api", 0, L"text-api",
                                                                     L"text", false, value);
    const HRESULT set =
        settings.SetCurrentValueAsStringForNoravPublicDocSettingsFeature(L"job-name", L"name", true, value);
    // Comparing with S_OK also leaves out success codes such as S_FALSE, so presence is demanded
    // only after a plain success of both steps.
    if (set == S_OK && settings.CommitChangesToPrintTicket() == S_OK)
    {
        // A new reader is built on the ticket, so the committed document is parsed again and not
        // answered from the state of the writer above.
        Require(
            PrintTicketNoravPublicDocSettingsReaderWriter(&ticket).IsNoravPublicDocSettingsFeaturePresent(L"job-name"));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Being static, this runs once for the process, on the first input.
    [[maybe_unused]] static const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a form feed, find gives npos and the minimum turns it into the size, so the whole
    // input is settings.
    const size_t parting = std::min(input.find('\f'), size);
    // "abc\fxy" has its parting at 3, so the blob starts at 4 and is "xy". With no form feed in 5
    // bytes, 6 is cut to 5 and the blob is empty, not read from past the end.
    const ByteBuffer blob(data + std::min(parting + 1, size), data + size);

    FeatureAccessJob job(kDocuments);
    job.ticketAccess.SetJobNoravPublicDocSettingsXml(CPString(input.substr(0, parting)));
    job.ticketAccess.SetCurrentValueBase64EncodedCompleteDocSettings(NoravUtilities::ToBase64(blob));

    // This goes first, while the ticket still holds the blob as it was put in; the last check
    // changes the ticket again.
    CheckBlob(blob, job);
    ReadEverything(job.access);
    CheckPublicSettings(job.attributeBytes.GetStringValueFromAttributeBytes(FEAT_JOB_NAME), job.ticket);
    return 0;
}
