// The generators over real documents: the example printer's, and a ticket with carried settings.
#include "support/CarriedSettings.h"
#include "support/DebugOutputCapture.h"
#include "support/ExamplePrinter.h"
#include "support/FeatureAccessJob.h"
#include "support/PrintInstructions.h"

#include <gtest/gtest.h>

using namespace DataModelIds;
using namespace PrintInstructions;
using namespace SchemaXml;

namespace
{

TEST(RealFacade, GivesEachFamilyWhatATableOfTheSameSettingsGives)
{
    const PlatformHost::PrinterDefinition printer = ExamplePrinter();
    FeatureAccessJob job({
        .ticket =
            Feature("psk:PageOrientation", Option("psk:Landscape")) +
            Feature("psk:PageOutputColor", Option("psk:Monochrome")) +
            Feature("psk:DocumentCollate", Option("psk:Uncollated")) +
            Feature("psk:JobDuplexAllDocumentsContiguously", Option("psk:TwoSidedShortEdge")) +
            Feature("psk:JobStapleAllDocuments", Option("psk:StapleTopLeft")) +
            Feature("psk:PageMediaType", Option("psk:Bond")) + Feature("psk11:JobPasscode", Option("psk:On")) +
            ParameterInit("psk11:JobPasscodeString", Value("1234")) +
            ParameterInit("psk:JobCopiesAllDocuments", Value(3)) +
            CarriedSettings::PublicSettings("<creator-name-pdl>writer</creator-name-pdl>") +
            CarriedSettings::CompleteSettings({{FEAT_COVER_OPTIONS, AttributeBytesValue::Option(VAL_COVER_FRONT_ONLY)},
                                               {FEAT_LIGHTNESS, AttributeBytesValue::Integer(-20)}}),
        .capabilities = BodyOf(PrintCapabilitiesXmlDocument(CXString(printer.printCapabilities.c_str()))),
        .device = "<Feature name='adjust-lightness'/>"
                  "<Feature name='print-quality-level' default='enhanced' required='true'/>",
    });

    TableFeatureAccess table({
        {FEAT_JOB_NAME, L"Report"},
        {FEAT_COLOR_EFFECTS, VAL_COLOR_EFFECTS_GRAYSCALE},
        {FEAT_COLLATION, VAL_COLLATION_UNCOLLATED},
        {FEAT_SIDES_IMAGED, VAL_SIDES_TWO_SIDED_FLIP_SHORT_EDGE},
        {FEAT_FINISHING_STAPLE, VAL_FINISHING_1_STAPLE},
        {{FEAT_MEDIA_COL, FEAT_EFFECTIVE_MEDIA_TYPE}, VAL_MEDIA_TYPE_BOND},
        {FEAT_JOB_TYPE, VAL_JOB_TYPE_SECURE_PRINT},
        {FEAT_JOB_PASSWORD, TableFeatureAccess::Bytes{"1234"}},
        {FEAT_COPIES, 3},
        {FEAT_CREATOR_NAME_PDL, L"writer"},
        {FEAT_COVER_OPTIONS, VAL_COVER_FRONT_ONLY},
        {FEAT_LIGHTNESS, -20},
        {FEAT_PRINT_QUALITY_LEVEL, VAL_QUALITY_ENHANCED},
    });
    table.orientation = VAL_MS_ORIENTATION_LANDSCAPE;
    table.outputSize = {{210, Dimension::Millimetre}, {297, Dimension::Millimetre}};

    const DebugOutputCapture trace;
    Device device(printer.productPdlData, printer.deviceCapabilities);
    for (const Family family : kFamilies)
    {
        SCOPED_TRACE(family);
        const Output real = device.Generate(family, job.access);
        const Output expected = device.Generate(family, table);
        EXPECT_EQ(real.header, expected.header);
        EXPECT_EQ(real.setup, expected.setup);
        EXPECT_EQ(real.trailer, expected.trailer);
    }
    EXPECT_NE(device.Generate(Quillon, job.access).header.find("OID_VAL_PRINT_QUALITY_ENHANCED;\n"), std::string::npos);
    EXPECT_FALSE(trace.Contains("1234"));
}

} // namespace
