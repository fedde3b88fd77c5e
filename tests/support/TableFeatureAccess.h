// An IFilterFeatureAccess that answers from a table, also for the settings that no ticket can carry:
//
//     TableFeatureAccess job({{FEAT_COPIES, 2}, {{FEAT_MEDIA_COL, FEAT_INPUT_TRAY}, VAL_INPUT_TRAY_2}});
//
// A getter finds the last row that has its path and its type.
#pragma once

#include "featureaccess/IFilterFeatureAccess.h"

#include <variant>
#include <vector>

// Keeps settings as a flat list of rows and answers most getters by searching it. Such a getter
// turns its arguments into a Path and passes it to Has, Option, GetSize or Get, which compare it
// with the paths of the rows. Add and the setters append rows and never change old ones, so a
// later row hides an earlier one of the same path and type. The user, domain, orientation and
// default output size are plain fields that no row affects.
class TableFeatureAccess : public IFilterFeatureAccess
{
public:
    // Features, and among them any index, in the order of a getter's arguments.
    struct Path
    {
        // The braces matter: they make one step that holds the feature, where parentheses would
        // make that many zeros.
        Path(Feature feature) : steps{feature} {}
        Path(std::initializer_list<long> list) : steps(list) {}

        // An index is a plain number here, just like a feature, so {a, 0, b} is matched by
        // position and value alone.
        std::vector<long> steps;
    };

    // A password or other bytes, given as UTF-8.
    struct Bytes
    {
        std::string text;
    };

    struct Size
    {
        Dimension width;
        Dimension height;
    };

    using Value =
        std::variant<DataModelIds::tagValueEnum, SimpleOptionValue, int, bool, CXString, Bytes, UtcTime, Size>;

    // The type of the value is part of the key: {FEAT_COPIES, 2} holds an int, which
    // GetIntegerValue finds and GetStringValue does not.
    struct Row
    {
        Path path;
        Value value;
    };
    using Rows = std::vector<Row>;

    explicit TableFeatureAccess(Rows rows = {}) : m_rows(std::move(rows)) {}
    TableFeatureAccess& Add(const Rows& rows);

    CXString userName = L"ada";
    CXString domainName = L"LAB";
    DataModelIds::tagValueEnum orientation = DataModelIds::VAL_MS_ORIENTATION_PORTRAIT;
    // Answers the GetOutputSize that takes no feature; the ones with a feature look for a Size
    // row.
    Size outputSize{{8.5, Dimension::Inch}, {11, Dimension::Inch}};

    // A longer path counts too: a row {a, b, c} makes a and {a, b} supported as well, whatever the
    // type of its value.
    bool IsSupportedFeature(Feature a, Feature b, Feature c) const override { return Has({a, b, c}); }
    bool IsSupportedFeature(Feature a, Feature b) const override { return Has({a, b}); }
    bool IsSupportedFeature(Feature a) const override { return Has(a); }

    CXString GetPrintJobDocumentName() const override;
    CXString GetPrintJobUserName() const override { return userName; }
    CXString GetPrintJobUserDomainName() const override { return domainName; }

    // Reads Bytes rows, as GetBytesValue does, so a password row answers both.
    bool GetUnencodedPassword(ByteBuffer& v, Feature a, Feature b, Feature c) const override
    {
        return Get({a, b, c}, v);
    }
    bool GetUnencodedPassword(ByteBuffer& v, Feature a) const override { return Get(a, v); }

    bool GetIntegerValue(Feature a, Feature b, unsigned i, Feature c, int& v) const override
    {
        return Get({a, b, i, c}, v);
    }
    bool GetIntegerValue(Feature a, Feature b, Feature c, int& v) const override { return Get({a, b, c}, v); }
    bool GetIntegerValue(Feature a, Feature b, int& v) const override { return Get({a, b}, v); }
    bool GetIntegerValue(Feature a, int& v) const override { return Get(a, v); }

    bool GetStringValue(Feature a, Feature b, unsigned i, Feature c, CXString& v) const override
    {
        return Get({a, b, i, c}, v);
    }
    bool GetStringValue(Feature a, unsigned i, Feature b, CXString& v) const override { return Get({a, i, b}, v); }
    bool GetStringValue(Feature a, Feature b, CXString& v) const override { return Get({a, b}, v); }
    bool GetStringValue(Feature a, Feature b, Feature c, CXString& v) const override { return Get({a, b, c}, v); }
    bool GetStringValue(Feature a, CXString& v) const override { return Get(a, v); }

    SimpleOptionValue GetOptionValue(Feature a) const override { return Option(a); }
    SimpleOptionValue GetOptionValueWithContext(Feature a, Feature b, Feature c) const override
    {
        return Option({a, b, c});
    }
    SimpleOptionValue GetOptionValueWithContext(Feature a, Feature b) const override { return Option({a, b}); }

    bool GetBooleanValue(Feature a, bool& v) const override { return Get(a, v); }

    bool GetDateTimeValue(Feature a, Feature b, UtcTime& v) const override { return Get({a, b}, v); }
    bool GetDateTimeValue(Feature a, UtcTime& v) const override { return Get(a, v); }

    bool IsCollectionSpecified(Feature a, Feature b, Feature c) const override { return Has({a, b, c}); }
    bool IsCollectionSpecified(Feature a, Feature b) const override { return Has({a, b}); }
    bool IsCollectionSpecified(Feature a) const override { return Has(a); }

    bool GetBytesValue(Feature a, Feature b, Feature c, ByteBuffer& v) const override { return Get({a, b, c}, v); }
    bool GetBytesValue(Feature a, Feature b, ByteBuffer& v) const override { return Get({a, b}, v); }
    bool GetBytesValue(Feature a, ByteBuffer& v) const override { return Get(a, v); }

    DataModelIds::tagValueEnum GetEffectiveOrientation() const override { return orientation; }

    bool GetOutputSize(Feature a, unsigned i, Dimension& w, Dimension& h) const override
    {
        return GetSize({a, i}, w, h);
    }
    bool GetOutputSize(Feature a, Dimension& w, Dimension& h) const override { return GetSize(a, w, h); }
    bool GetOutputSize(Dimension& width, Dimension& height) const override;

    // The table knows no lengths, counts or factory defaults.
    bool GetDimensionValue(Feature, Dimension&) const override { return false; }
    // Rows with an index do not raise the count, so a caller that loops up to it sees none of
    // them.
    unsigned GetCountOfSpecified1SetOfCollectionElements(Feature, Feature) const override { return 0; }
    unsigned GetCountOfSpecified1SetOfCollectionElements(Feature) const override { return 0; }
    SimpleOptionValue GetFactoryDefaultOptionValue(Feature) const override { return {}; }
    bool GetFactoryDefaultIntegerValue(Feature, int&) const override { return false; }
    bool GetFactoryDefaultDimensionValue(Feature, Dimension&) const override { return false; }
    CPString GetDumpDisplayString(const SimpleOptionValue&) const override { return {}; }

    // Appends a row, which wins over earlier text for the same feature; the flag is ignored.
    void SetStringValue(Feature a, const CXString& v, bool) override { Add({{a, v}}); }
    // Stores a SimpleOptionValue row, which Option prefers to an enum row, so a later Add of an
    // enum does not undo it.
    void SetOptionValue(Feature a, const SimpleOptionValue& v) override { Add({{a, v}}); }

private:
    // Whether any row's path starts so.
    bool Has(const Path& path) const;
    SimpleOptionValue Option(const Path& path) const;
    bool GetSize(const Path& path, Dimension& width, Dimension& height) const;
    // Chosen over the template below for a ByteBuffer, which is not among the types that a Value
    // can hold.
    bool Get(const Path& path, ByteBuffer& value) const;

    // Runs through all the rows instead of stopping at a match, so the last one wins. With no
    // match, value keeps what the caller put in, and only the result tells the difference.
    template <typename Type>
    bool Get(const Path& path, Type& value) const
    {
        bool found = false;
        for (const Row& row : m_rows)
        {
            if (row.path.steps == path.steps && std::holds_alternative<Type>(row.value))
            {
                value = std::get<Type>(row.value);
                found = true;
            }
        }
        return found;
    }

    Rows m_rows;
};
