// A queue's property bag with the two access objects over it, and the pieces of its documents.
#pragma once

#include "featureaccess/NativeComPrinterPropertyBagAccess.h"
#include "featureaccess/NativeComQueuePropertyBagAccess.h"
#include "host/Spooler.h"

#include <string>

// A <Feature> of an XML configuration; without a behaviour the attribute is left out.
inline std::string Configured(const std::string& feature, const std::string& setting, const char* behavior = nullptr)
{
    const std::string attribute = behavior ? " Behavior='" + std::string(behavior) + "'" : "";
    return "<Feature Name='" + feature + "'><Setting Name='" + setting + "'" + attribute + "/></Feature>";
}

// A queue-properties document that holds these two documents.
inline std::string QueueProperties(const std::string& configuration, const std::string& deviceSettings = {})
{
    return "<Queue><NoravQueuePrePostConfiguration><![CDATA[" + configuration + "]]></NoravQueuePrePostConfiguration>" +
           "<NoravDeviceSettings><![CDATA[" + deviceSettings + "]]></NoravDeviceSettings></Queue>";
}

// The same, for a configuration of these <Feature> elements.
inline std::string QueueConfiguring(const std::string& features, const std::string& deviceSettings = {})
{
    return QueueProperties("<Configuration>" + features + "</Configuration>", deviceSettings);
}

struct QueueBag
{
    explicit QueueBag(const std::string& properties = {}, const std::vector<CXString>& installableOptions = {})
        : queue(L"Office", installableOptions, values)
    {
        if (!properties.empty())
        {
            Set(L"NoravQueueProperties", CXString(properties));
        }
    }

    void Set(const CXString& key, const CXString& value) { values.SetPrinterPropertyBagString(key, value); }

    CXString Get(const CXString& key) const
    {
        CXString value;
        values.GetPrinterPropertyBagString(key, value);
        return value;
    }

    const CComPtr<IPrinterPropertyBag> bag = PlatformHost::CreatePrinterPropertyBag();
    NativeComPrinterPropertyBagAccess values{*bag, NativeComPrinterPropertyBagAccess::NEVER_ASSERT};
    NativeComQueuePropertyBagAccess queue;
};
