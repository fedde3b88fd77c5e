// The device instructions that a filter sends around a job's pages, with one operation for each family of devices.
//
//     PrintInstructionGenerator generator(featureAccess, driverPropertyBag);
//     generator.GenerateLegacyQuillonPostScript(pjlHeader, setup, trailer);
//
// Each operation empties its outputs and then fills those for which the family has text; the caller writes them to its
// print stream. A setting that cannot be read leaves its line out or takes a default. No name or other text of a job
// can end the line or the quoted field that holds it. The text is exact to the byte, its mixed line ends included.
//
// The two arguments of the constructor must outlive the generator, which one thread uses at a time.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "Strings/CPString.h"
#include "Strings/CXString.h"
#include "datamodel/SimpleOptionValue.h"
#include "foundation/Export.h"

#include <vector>

class IFilterFeatureAccess;
class NoravDriverPropertyBag;

class NV_FILTER_UTILITIES_API PrintInstructionGenerator
{
public:
    enum PrintInstructionCommentType : int
    {
        PJL_COMMENT = 1,
        POSTSCRIPT_COMMENT = 2,
    };

    PrintInstructionGenerator(IFilterFeatureAccess& featureAccess, NoravDriverPropertyBag& driverPropertyBag);
    ~PrintInstructionGenerator();

    void GenerateLegacyQuillonPostScript(CXString& pjlHeader, CXString& setup, CXString& trailer);

    // A job that is held for authentication gets a random passcode. Should the system's random source fail, this
    // throws CPComException rather than send a passcode that could be guessed.
    void GenerateLegacyBrastowPostScript(CXString& pjlHeader, CXString& setup, CXString& trailer);

    // With `automaticColorOnly` every colour correction but grayscale is written as the automatic one.
    void GenerateLegacyTessalyPostScript(CXString& pjlHeader, CXString& setup, CXString& trailer,
                                         bool automaticColorOnly);

    // This family has no setup, and so no colour correction for the flag to limit.
    void GenerateLegacyKorvelPostScript(CXString& pjlHeader, CXString& setup, CXString& trailer,
                                        bool automaticColorOnly);

    // These three fill the header only.
    void GenerateLegacyKorvelPCL6(CXString& pjlHeader, CXString& setup, CXString& trailer);
    void GenerateSpecialLowEndPCL6(CXString& pjlHeader, CXString& setup, CXString& trailer);
    void GenerateSpecialLowEndPS(CXString& pjlHeader, CXString& setup, CXString& trailer);

    void GenerateSpecialLowEndPCLm(CXString& pjlHeader, CXString& pageTicket);

    // The job's finishing as CPSS values (see JcptImportAndExport); none when the job leaves finishing unspecified.
    static std::vector<DataModelIds::tagValueEnum>
    CalculateCppsFinishingsValuesFromIFilterFeatureAccess(IFilterFeatureAccess& featureAccess);

    // Answers false, with the name "unknown-application", when the document's name gives no application away.
    static bool GuessCreatorNamePdlFromDocumentName(const CXString& documentName, CXString& creatorName);

private:
    // The versions of the driver and of the printing application, as far as the job names them.
    CXString GenerateSPARInformationComments(PrintInstructionCommentType type) const;

    // The product's own command for an option; empty when it has none. These never throw.
    CXString GetProductSpecificPDLForFeature(const CXString& feature, const CXString& option,
                                             DataModelIds::tagValueEnum pdl);
    CXString GetProductSpecificPDLForFeature(const CXString& feature, const CXString& option, const CXString& section,
                                             DataModelIds::tagValueEnum pdl);
    CXString GetProductSpecificPDLForFeature(const CXString& feature, const CXString& option, const CXString& section,
                                             const CXString& subSection, DataModelIds::tagValueEnum pdl);
    CXString GetProductPrintQualityPostScript(DataModelIds::tagValueEnum quality);

    CXString GenerateLegacyQuillonCustomColorPostScript() const;
    static CXString GenerateLegacyQuillonRgbPostScript(SimpleOptionValue source);
    static CXString GenerateLegacyQuillonCmykPostScript(SimpleOptionValue source);

    CXString GenerateLegacyTessalyColorCorrectionPostScript(bool automaticColorOnly);
    CXString GenerateLegacyTessalyCustomColorPostScript() const;

    IFilterFeatureAccess& m_featureAccess;
    NoravDriverPropertyBag& m_driverPropertyBag;
    // Fetched for the first product-specific command.
    CPString m_productPdlData;
};
