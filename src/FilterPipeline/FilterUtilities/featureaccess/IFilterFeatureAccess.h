// The settings of one job by data-model identifier, wherever they are stored.
//
// A getter with an out argument answers whether it found a value; none reports an error. Where an operation takes
// several identifiers, they lead from a collection down to one of its members, and an index picks one element of a
// collection that holds several of a kind.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "Numbers/Dimension.h"
#include "Numbers/UtcTime.h"
#include "Strings/ByteBuffer.h"
#include "Strings/CPString.h"
#include "Strings/CXString.h"
#include "datamodel/SimpleOptionValue.h"
#include "foundation/Export.h"

class NV_FILTER_UTILITIES_API IFilterFeatureAccess
{
public:
    using Feature = DataModelIds::tagFeatureEnum;

    IFilterFeatureAccess() = default;
    virtual ~IFilterFeatureAccess() = default;

    virtual bool IsSupportedFeature(Feature collection, Feature member, Feature innerMember) const = 0;
    virtual bool IsSupportedFeature(Feature collection, Feature member) const = 0;
    virtual bool IsSupportedFeature(Feature feature) const = 0;

    virtual CXString GetPrintJobDocumentName() const = 0;
    virtual CXString GetPrintJobUserName() const = 0;
    virtual CXString GetPrintJobUserDomainName() const = 0;

    virtual bool GetUnencodedPassword(ByteBuffer& password, Feature collection, Feature member,
                                      Feature innerMember) const = 0;
    virtual bool GetUnencodedPassword(ByteBuffer& password, Feature feature) const = 0;

    virtual bool GetDimensionValue(Feature feature, Dimension& value) const = 0;

    virtual bool GetIntegerValue(Feature collection, Feature member, unsigned int index, Feature innerMember,
                                 int& value) const = 0;
    virtual bool GetIntegerValue(Feature collection, Feature member, Feature innerMember, int& value) const = 0;
    virtual bool GetIntegerValue(Feature collection, Feature member, int& value) const = 0;
    virtual bool GetIntegerValue(Feature feature, int& value) const = 0;

    virtual bool GetStringValue(Feature collection, Feature member, unsigned int index, Feature innerMember,
                                CXString& value) const = 0;
    virtual bool GetStringValue(Feature collection, unsigned int index, Feature member, CXString& value) const = 0;
    virtual bool GetStringValue(Feature collection, Feature member, CXString& value) const = 0;
    virtual bool GetStringValue(Feature collection, Feature member, Feature innerMember, CXString& value) const = 0;
    virtual bool GetStringValue(Feature feature, CXString& value) const = 0;

    virtual SimpleOptionValue GetOptionValue(Feature feature) const = 0;
    virtual SimpleOptionValue GetOptionValueWithContext(Feature collection, Feature member,
                                                        Feature innerMember) const = 0;
    virtual SimpleOptionValue GetOptionValueWithContext(Feature collection, Feature member) const = 0;

    virtual bool GetBooleanValue(Feature feature, bool& value) const = 0;

    virtual bool GetDateTimeValue(Feature collection, Feature member, UtcTime& value) const = 0;
    virtual bool GetDateTimeValue(Feature feature, UtcTime& value) const = 0;

    virtual bool IsCollectionSpecified(Feature collection, Feature member, Feature innerMember) const = 0;
    virtual bool IsCollectionSpecified(Feature collection, Feature member) const = 0;
    virtual bool IsCollectionSpecified(Feature collection) const = 0;

    virtual bool GetBytesValue(Feature collection, Feature member, Feature innerMember, ByteBuffer& value) const = 0;
    virtual bool GetBytesValue(Feature collection, Feature member, ByteBuffer& value) const = 0;
    virtual bool GetBytesValue(Feature feature, ByteBuffer& value) const = 0;

    // The orientation of the printed sheet, which booklets and some N-up layouts turn.
    virtual DataModelIds::tagValueEnum GetEffectiveOrientation() const = 0;

    virtual bool GetOutputSize(Feature context, unsigned int index, Dimension& width, Dimension& height) const = 0;
    virtual bool GetOutputSize(Feature context, Dimension& width, Dimension& height) const = 0;
    virtual bool GetOutputSize(Dimension& width, Dimension& height) const = 0;

    virtual unsigned int GetCountOfSpecified1SetOfCollectionElements(Feature collection, Feature member) const = 0;
    virtual unsigned int GetCountOfSpecified1SetOfCollectionElements(Feature collection) const = 0;

    virtual SimpleOptionValue GetFactoryDefaultOptionValue(Feature feature) const = 0;
    virtual bool GetFactoryDefaultIntegerValue(Feature feature, int& value) const = 0;
    virtual bool GetFactoryDefaultDimensionValue(Feature feature, Dimension& value) const = 0;

    virtual void SetStringValue(Feature feature, const CXString& value, bool specified) = 0;
    virtual void SetOptionValue(Feature feature, const SimpleOptionValue& value) = 0;

    virtual CPString GetDumpDisplayString(const SimpleOptionValue& value) const = 0;
};
