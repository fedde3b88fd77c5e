/*
 * Turns a job's settings into finishing values and version comments, guesses the printing
 * application from a document's name, and looks up commands in the product's PDL data. Settings
 * are read through a JobSettings made anew in each call that needs one, so the generator keeps
 * nothing it has read from the job. The command lookups all end in the overload with the most
 * parameters, which fills m_productPdlData while it is empty and has FindProductCommand search it.
 * The finishing calculation and the guess are static and touch no member.
 */
#include "pdl/PrintInstructionGenerator.h"

#include "Device/NoravDriverPropertyBag.h"
#include "featureaccess/JcptImportAndExport.h"
#include "kernel/Unicode.h"
#include "pdl/JobSettings.h"
#include "pdl/PdlText.h"
#include "pdl/ProductPdlSearch.h"

using namespace DataModelIds;
using namespace Pdl;

namespace
{

// The options of the feature "print-quality-level" in a product's PDL data.
constexpr OptionText kPrintQualities[] = {
    {L"enhanced", VAL_QUALITY_ENHANCED},       {L"standard", VAL_QUALITY_STANDARD},
    {L"photographic", VAL_QUALITY_PHOTO},      {L"fast-color", VAL_QUALITY_FAST_COLOR},
    {L"toner-saver", VAL_QUALITY_TONER_SAVER},
};

// How applications name their print jobs. The first match counts.
struct CreatorRule
{
    std::wstring_view prefix;
    std::wstring_view suffix;
    const wchar_t* creator;
};

// An empty prefix or suffix fits every name, so a rule can test just one end. Case counts, and so
// does the order: "Microsoft Word - list.xlsx" gives winword, because that rule stands before the
// one for .xlsx.
constexpr CreatorRule kCreatorRules[] = {
    {L"Microsoft Word - ", L"", L"winword"},
    {L"Microsoft Outlook - ", L"", L"outlook"},
    {L"Microsoft PowerPoint - ", L"", L"powerpnt"},
    {L"", L" - Notepad", L"notepad"},
    {L"", L".xlsx", L"excel"},
    {L"", L".xls", L"excel"},
};

// The flag is also true when no staple feature is set, so it means something only beside a value
// other than VAL_UNSPECIFIED.
struct Staple
{
    tagValueEnum value;
    bool isFromSubFeature;
};

struct Punch
{
    tagValueEnum count;
    tagValueEnum position;
};

// The general feature wins over the sub-features, and among those the earlier in the list wins. If
// FEAT_FINISHING_STAPLE is unspecified and FEAT_FINISHING_2_STAPLES has a value, the result is
// that value with the flag true.
Staple ReadStaple(const JobSettings& job)
{
    for (const tagFeatureEnum feature : {FEAT_FINISHING_STAPLE, FEAT_FINISHING_1_STAPLE, FEAT_FINISHING_2_STAPLES,
                                         FEAT_FINISHING_4_STAPLES, FEAT_FINISHING_CENTER_STAPLE})
    {
        if (const tagValueEnum value = job.Option(feature); value != VAL_UNSPECIFIED)
        {
            return {value, feature != FEAT_FINISHING_STAPLE};
        }
    }
    return {VAL_UNSPECIFIED, true};
}

// The value of the general feature is the count, and the position stays unspecified. The value of
// a count feature is the position, and the table supplies the count: a position p in
// FEAT_FINISHING_3_HOLE_PUNCH gives {VAL_FINISHING_3_HOLE_PUNCH, p}.
Punch ReadPunch(const JobSettings& job)
{
    constexpr std::pair<tagFeatureEnum, tagValueEnum> kCountFeatures[] = {
        {FEAT_FINISHING_2_HOLE_PUNCH, VAL_FINISHING_2_HOLE_PUNCH},
        {FEAT_FINISHING_3_HOLE_PUNCH, VAL_FINISHING_3_HOLE_PUNCH},
        {FEAT_FINISHING_4_HOLE_PUNCH, VAL_FINISHING_4_HOLE_PUNCH},
    };

    if (const tagValueEnum count = job.Option(FEAT_FINISHING_HOLE_PUNCH); count != VAL_UNSPECIFIED)
    {
        return {count, VAL_UNSPECIFIED};
    }
    for (const auto& [feature, count] : kCountFeatures)
    {
        if (const tagValueEnum position = job.Option(feature); position != VAL_UNSPECIFIED)
        {
            return {count, position};
        }
    }
    return {VAL_UNSPECIFIED, VAL_UNSPECIFIED};
}

} // namespace

PrintInstructionGenerator::PrintInstructionGenerator(IFilterFeatureAccess& featureAccess,
                                                     NoravDriverPropertyBag& driverPropertyBag)
    : m_featureAccess(featureAccess), m_driverPropertyBag(driverPropertyBag)
{}

PrintInstructionGenerator::~PrintInstructionGenerator() = default;

std::vector<tagValueEnum>
PrintInstructionGenerator::CalculateCppsFinishingsValuesFromIFilterFeatureAccess(IFilterFeatureAccess& featureAccess)
{
    const JobSettings job(featureAccess);
    // This setting overrules staples, punches and all other finishing, so it is tested before they
    // are read.
    if (job.Option(FEAT_FINISHING_UNSPECIFIED) == VAL_FINISHING_UNSPECIFIED_ON)
    {
        return {};
    }

    const Staple staple = ReadStaple(job);
    const Punch punch = ReadPunch(job);
    Dimension width;
    Dimension height;
    featureAccess.GetOutputSize(width, height);

    return JcptImportAndExport::CalculateCpssFinishingsValuesFromDriverFeaturesAndDocSettings(
        staple.value, staple.isFromSubFeature, punch.count, punch.position, job.Option(FEAT_FINISHING_FOLD),
        job.Option(FEAT_FINISHING_BIND), job.Option(FEAT_FINISHING_BOOKLET), job.Option(FEAT_FINISHING_COIL_PUNCH),
        width, height, featureAccess.GetEffectiveOrientation(), job.Option(FEAT_FINISHING_BINDING_EDGE),
        job.Option(FEAT_SIDES_IMAGED), false, VAL_UNSPECIFIED, VAL_UNSPECIFIED, false);
}

bool PrintInstructionGenerator::GuessCreatorNamePdlFromDocumentName(const CXString& documentName, CXString& creatorName)
{
    const std::wstring_view name = documentName.View();
    for (const CreatorRule& rule : kCreatorRules)
    {
        if (name.starts_with(rule.prefix) && name.ends_with(rule.suffix))
        {
            creatorName = rule.creator;
            return true;
        }
    }
    creatorName = L"unknown-application";
    return false;
}

CXString PrintInstructionGenerator::GenerateSPARInformationComments(PrintInstructionCommentType type) const
{
    // The enum is based on int and can hold other numbers; those get no text rather than a wrong
    // prefix.
    if (type != PJL_COMMENT && type != POSTSCRIPT_COMMENT)
    {
        return {};
    }
    const wchar_t* prefix = type == PJL_COMMENT ? L"@PJL COMMENT " : L"%%";
    const JobSettings job(m_featureAccess);

    CXString comments;
    if (const CXString version = job.Text(FEAT_CREATOR_VERSION_ATTRIBUTES); !version.IsEmpty())
    {
        comments += FormatLine("%sNoravVersion: %s\n", prefix, version);
    }
    if (const CXString name = job.Text(FEAT_CREATOR_NAME_PDL); !name.IsEmpty())
    {
        // The application's version is written only beside its name. The name winword with the
        // version 16.0 gives "winword 16.0"; without a version no trailing space is left.
        const CXString version = job.Text(FEAT_CREATOR_VERSION_PDL);
        comments += FormatLine("%sNrvPrintingApp: %s\n", prefix, version.IsEmpty() ? name : name + L" " + version);
    }
    return comments;
}

CXString PrintInstructionGenerator::GetProductSpecificPDLForFeature(const CXString& feature, const CXString& option,
                                                                    tagValueEnum pdl)
{
    return GetProductSpecificPDLForFeature(feature, option, CXString(), pdl);
}

CXString PrintInstructionGenerator::GetProductSpecificPDLForFeature(const CXString& feature, const CXString& option,
                                                                    const CXString& section, tagValueEnum pdl)
{
    return GetProductSpecificPDLForFeature(feature, option, section, CXString(), pdl);
}

CXString PrintInstructionGenerator::GetProductSpecificPDLForFeature(const CXString& feature, const CXString& option,
                                                                    const CXString& section, const CXString& subSection,
                                                                    tagValueEnum pdl)
{
    try
    {
        // One successful fetch serves all later calls. A fetch that throws, or that answers an
        // empty text, leaves the member empty, so the next call tries again.
        if (m_productPdlData.isEmpty())
        {
            m_productPdlData = m_driverPropertyBag.GetProductPdlDataXml();
        }
        // The order must follow the fields of the struct: all four are strings, so a swapped pair
        // would still compile but search for the wrong tags.
        const ProductCommandName name{Platform::ToUtf8(feature.View()), Platform::ToUtf8(option.View()),
                                      Platform::ToUtf8(section.View()), Platform::ToUtf8(subSection.View())};
        return CXString(FindProductCommand(m_productPdlData.View(), name, pdl));
    }
    catch (const std::exception&)
    {
        // The job is better printed without the product's command than not at all.
        return {};
    }
}

CXString PrintInstructionGenerator::GetProductPrintQualityPostScript(tagValueEnum quality)
{
    // A quality without an option name ends here, before the product's data is fetched or
    // searched.
    const CXString option = TextFor(kPrintQualities, quality);
    return option.IsEmpty() ? CXString()
                            : GetProductSpecificPDLForFeature(L"print-quality-level", option, VAL_PDL_POSTSCRIPT);
}
