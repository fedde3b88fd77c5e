/*
 * Answers the getters from the rows: Has compares the start of a path, the others a whole path and
 * a type, and the results are put into the forms that the interface asks for.
 */
#include "support/TableFeatureAccess.h"

#include <algorithm>

TableFeatureAccess& TableFeatureAccess::Add(const Rows& rows)
{
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    return *this;
}

CXString TableFeatureAccess::GetPrintJobDocumentName() const
{
    CXString name;
    Get(DataModelIds::FEAT_JOB_NAME, name);
    return name;
}

bool TableFeatureAccess::GetOutputSize(Dimension& width, Dimension& height) const
{
    width = outputSize.width;
    height = outputSize.height;
    return true;
}

bool TableFeatureAccess::Has(const Path& path) const
{
    // True when path runs out first: {a, b} matches a row {a, b, c}, but not the reverse.
    return std::ranges::any_of(m_rows, [&path](const Row& row) {
        return std::ranges::mismatch(path.steps, row.path.steps).in1 == path.steps.end();
    });
}

SimpleOptionValue TableFeatureAccess::Option(const Path& path) const
{
    DataModelIds::tagValueEnum value = DataModelIds::VAL_UNSPECIFIED;
    SimpleOptionValue option;
    if (Get(path, value))
    {
        option.SetValue(value);
    }
    // Comes second, so a SimpleOptionValue row wins over an enum row, even one added later.
    Get(path, option);
    return option;
}

bool TableFeatureAccess::GetSize(const Path& path, Dimension& width, Dimension& height) const
{
    // Starts from the caller's values, so a miss leaves them unchanged.
    Size size{width, height};
    const bool found = Get(path, size);
    width = size.width;
    height = size.height;
    return found;
}

bool TableFeatureAccess::Get(const Path& path, ByteBuffer& value) const
{
    Bytes bytes;
    const bool found = Get(path, bytes);
    // A miss empties value, since bytes is then still empty.
    value.assign(bytes.text.begin(), bytes.text.end());
    return found;
}
