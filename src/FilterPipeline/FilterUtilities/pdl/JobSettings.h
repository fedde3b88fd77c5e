// A job's settings as the generators want them: as values, where IFilterFeatureAccess has out arguments and flags.
// A path is a feature, or the collections that lead to one, as IFilterFeatureAccess takes them.
#pragma once

#include "featureaccess/IFilterFeatureAccess.h"

#include <optional>

namespace Pdl
{

class JobSettings
{
public:
    explicit JobSettings(const IFilterFeatureAccess& access) : m_access(access) {}

    // VAL_UNSPECIFIED unless the job specifies the option.
    DataModelIds::tagValueEnum Option(auto... path) const { return ReadOption(path...).GetValuePlusSpecifiedState(); }

    // The option's value even when it is marked as not specified.
    DataModelIds::tagValueEnum StoredOption(auto... path) const { return ReadOption(path...).GetValue(); }

    std::optional<int> FindInteger(auto... path) const
    {
        int value = 0;
        return m_access.GetIntegerValue(path..., value) ? std::optional(value) : std::nullopt;
    }

    std::optional<CXString> FindText(auto... path) const
    {
        CXString text;
        return m_access.GetStringValue(path..., text) ? std::optional(text) : std::nullopt;
    }

    CXString Text(auto... path) const { return FindText(path...).value_or(CXString()); }

    std::optional<CXString> FindBytesAsText(auto... path) const
    {
        ByteBuffer bytes;
        return AsText(m_access.GetBytesValue(path..., bytes), bytes);
    }

    std::optional<CXString> FindPasscode(auto... path) const
    {
        ByteBuffer bytes;
        return AsText(m_access.GetUnencodedPassword(bytes, path...), bytes);
    }

    CXString Passcode(auto... path) const { return FindPasscode(path...).value_or(CXString()); }

    // A default UtcTime when the job has none.
    UtcTime Time(auto... path) const
    {
        UtcTime time;
        m_access.GetDateTimeValue(path..., time);
        return time;
    }

    CXString JobName() const { return Text(DataModelIds::FEAT_JOB_NAME); }
    CXString UserName() const { return m_access.GetPrintJobUserName(); }

    bool IsPortrait() const;
    bool IsGrayscale() const;
    // By the stored value alone, specified or not: collated unless it names another collation.
    bool IsCollated() const;
    bool HasSeparatorPage() const;

    // The settings of a saved job. Without a name of its own it is saved under the job's name.
    CXString SaveName() const;
    DataModelIds::tagValueEnum SavePasswordType() const;
    std::optional<CXString> FindSavePasscode() const;

    DataModelIds::tagValueEnum AccountingSystem() const;

    // The value of FEAT_COVER_OPTIONS, except that a booklet's one cover sheet counts as a front cover.
    DataModelIds::tagValueEnum PrintedCovers() const;
    // The size of a cover's sheet, which is the job's unless the cover has its own.
    void GetCoverSize(DataModelIds::tagFeatureEnum cover, Dimension& width, Dimension& height) const;

private:
    static std::optional<CXString> AsText(bool found, const ByteBuffer& bytes);

    SimpleOptionValue ReadOption(DataModelIds::tagFeatureEnum feature) const
    {
        return m_access.GetOptionValue(feature);
    }

    SimpleOptionValue ReadOption(DataModelIds::tagFeatureEnum collection, auto... members) const
    {
        return m_access.GetOptionValueWithContext(collection, members...);
    }

    const IFilterFeatureAccess& m_access;
};

} // namespace Pdl
