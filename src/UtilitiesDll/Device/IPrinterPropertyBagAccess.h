// Typed reads and writes of one printer property bag (driver, queue or user), free of COM's calling conventions.
// No operation reports a failure of the bag: a failed read gives false, 0 or an empty output, and a failed write is
// dropped.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "Strings/ByteBuffer.h"
#include "Strings/CPString.h"
#include "Strings/CXString.h"

class NV_UTILITIES_API IPrinterPropertyBagAccess
{
public:
    virtual ~IPrinterPropertyBagAccess() = default;

    virtual bool IsPropertyBagNull() const = 0;

    virtual bool GetPrinterPropertyBagBool(const CXString& key) const = 0;
    virtual int GetPrinterPropertyBagInteger(const CXString& key) const = 0;
    virtual void GetPrinterPropertyBagString(const CXString& key, CXString& value) const = 0;
    virtual void GetPrinterPropertyBagBytes(const CXString& key, ByteBuffer& value) const = 0;
    virtual void GetPrinterPropertyBagStreamBuffer(const CXString& key, ByteBuffer& value) const = 0;
    // Takes the stream's bytes as UTF-8.
    virtual void GetPrinterPropertyBagStreamAsCPString(const CXString& key, CPString& value) const = 0;
    // Gives the bytes as they are stored: compressing and expanding them is the caller's business.
    virtual void GetPrinterPropertyBagCompressedStreamBuffer(const CXString& key, ByteBuffer& value) const = 0;

    virtual void SetPrinterPropertyBagBool(const CXString& key, bool value) = 0;
    virtual void SetPrinterPropertyBagInteger(const CXString& key, int value) = 0;
    virtual void SetPrinterPropertyBagString(const CXString& key, const CXString& value) = 0;
    virtual void SetPrinterPropertyBagBytes(const CXString& key, const ByteBuffer& value) = 0;
    virtual void SetPrinterPropertyBagStreamBuffer(const CXString& key, const ByteBuffer& value) = 0;
};
