// IPrinterPropertyBagAccess over a printer property bag of the platform. Nothing is cached.
// The object takes no reference on the bag: its creator keeps the bag alive.
#pragma once

#include "Device/IPrinterPropertyBagAccess.h"
#include "LowLevelFacilities/NrvPtr.h"
#include "com/CComPtr.h"
#include "com/Stream.h"
#include "foundation/Export.h"

struct IPrinterPropertyBag;
struct IPrintPipelinePropertyBag;

class NV_FILTER_UTILITIES_API NativeComPrinterPropertyBagAccess final : public IPrinterPropertyBagAccess
{
public:
    enum tagNativeComPrinterPropertyBagAccessAssertionPolicy : std::int32_t
    {
        NEVER_ASSERT = 1, // a failure of the bag is neither traced nor shown
    };

    NativeComPrinterPropertyBagAccess(IPrinterPropertyBag& bag,
                                      tagNativeComPrinterPropertyBagAccessAssertionPolicy assertionPolicy);

    // Over the bag that a pipeline property holds, and keeps alive; empty when the property is missing or is no bag.
    static NrvUniquePtr<NativeComPrinterPropertyBagAccess>
    CreateFromPipelineProperty(IPrintPipelinePropertyBag& pipelineProperties, const wchar_t* propertyName);

    bool GetPrinterPropertyBagBool(const CXString& key) const override;
    int GetPrinterPropertyBagInteger(const CXString& key) const override;
    void GetPrinterPropertyBagString(const CXString& key, CXString& value) const override;
    void GetPrinterPropertyBagBytes(const CXString& key, ByteBuffer& value) const override;
    void GetPrinterPropertyBagStreamBuffer(const CXString& key, ByteBuffer& value) const override;
    void GetPrinterPropertyBagStreamAsCPString(const CXString& key, CPString& value) const override;
    void GetPrinterPropertyBagCompressedStreamBuffer(const CXString& key, ByteBuffer& value) const override;

    void SetPrinterPropertyBagBool(const CXString& key, bool value) override;
    void SetPrinterPropertyBagInteger(const CXString& key, int value) override;
    void SetPrinterPropertyBagString(const CXString& key, const CXString& value) override;
    void SetPrinterPropertyBagBytes(const CXString& key, const ByteBuffer& value) override;
    void SetPrinterPropertyBagStreamBuffer(const CXString& key, const ByteBuffer& value) override;

private:
    bool IsPropertyBagNull() const override;

    CComPtr<IStream> OpenForReading(const CXString& key) const;
    static ByteBuffer ConvertStreamToByteBuffer(const CComPtr<IStream>& stream);
    static CPString ConvertStreamToCPString(const CComPtr<IStream>& stream);

    IPrinterPropertyBag& m_bag;
    [[maybe_unused]] tagNativeComPrinterPropertyBagAccessAssertionPolicy m_assertionPolicy;
};
