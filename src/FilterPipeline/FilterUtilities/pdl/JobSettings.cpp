#include "pdl/JobSettings.h"

#include "featureaccess/JcptImportAndExport.h"

using namespace DataModelIds;

namespace Pdl
{

bool JobSettings::IsPortrait() const
{
    return m_access.GetEffectiveOrientation() == VAL_MS_ORIENTATION_PORTRAIT;
}

bool JobSettings::IsGrayscale() const
{
    return Option(FEAT_COLOR_EFFECTS) == VAL_COLOR_EFFECTS_GRAYSCALE;
}

bool JobSettings::IsCollated() const
{
    const tagValueEnum collation = StoredOption(FEAT_COLLATION);
    return collation == VAL_COLLATION_COLLATED || collation == VAL_UNSPECIFIED;
}

bool JobSettings::HasSeparatorPage() const
{
    bool isSelected = false;
    return m_access.GetBooleanValue(FEAT_MS_SEPARATOR_PAGE, isSelected) && isSelected;
}

CXString JobSettings::SaveName() const
{
    const CXString name = Text(FEAT_JOB_SAVE_DISPOSITION, FEAT_SAVE_INFO, FEAT_SAVE_NAME);
    return name.IsEmpty() ? JobName() : name;
}

tagValueEnum JobSettings::SavePasswordType() const
{
    return StoredOption(FEAT_JOB_SAVE_DISPOSITION, FEAT_SAVE_INFO, FEAT_SAVE_PASSWORD_TYPE);
}

std::optional<CXString> JobSettings::FindSavePasscode() const
{
    return FindPasscode(FEAT_JOB_SAVE_DISPOSITION, FEAT_SAVE_INFO, FEAT_SAVE_PASSWORD);
}

tagValueEnum JobSettings::AccountingSystem() const
{
    return Option(FEAT_DEV_INSTALLABLE_OPTIONS, FEAT_DEV_INSTALLABLE_JOB_ACCT_SYSTEM_ACTUAL);
}

tagValueEnum JobSettings::PrintedCovers() const
{
    const tagValueEnum covers = Option(FEAT_COVER_OPTIONS);
    if (covers != VAL_COVER_BOTH_SAME && covers != VAL_COVER_BOTH_DIFFERENT)
    {
        return covers;
    }
    const bool isBooklet = JcptImportAndExport::BackCoverShouldBeSuppressedDueToFinishingAndLayout(
        Option(FEAT_FINISHING_FOLD), Option(FEAT_FINISHING_BOOKLET), Option(FEAT_BOOKLET),
        Option(FEAT_FINISHINGS_COLLECTION, FEAT_BOOKLET_MAKING, FEAT_BOOKLET_MAKING_TYPE));
    return isBooklet ? VAL_COVER_FRONT_ONLY : covers;
}

void JobSettings::GetCoverSize(tagFeatureEnum cover, Dimension& width, Dimension& height) const
{
    if (!m_access.GetOutputSize(cover, width, height))
    {
        m_access.GetOutputSize(width, height);
    }
}

std::optional<CXString> JobSettings::AsText(bool found, const ByteBuffer& bytes)
{
    return found ? std::optional(bytes.getAsCXStringFromUtf8Buffer()) : std::nullopt;
}

} // namespace Pdl
