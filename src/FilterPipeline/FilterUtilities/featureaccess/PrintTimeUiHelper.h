// What the print-time user interface asks of a queue's settings before it offers its controls. Every query reads the
// bag afresh. The queue bag may be null; that, and settings that are missing or broken, give each query its default.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "Strings/CXString.h"
#include "foundation/Export.h"

struct IPrinterPropertyBag;

class NV_FILTER_UTILITIES_API PrintTimeUiHelper
{
public:
    virtual ~PrintTimeUiHelper();
    // No class implements this: only the static members are of use.
    virtual void OffersOnlyStaticQueries() = 0;

    // The mode of bidirectional communication, which the XML configuration can force off, and in manual mode the
    // device's address. An output that the queue says nothing of stays as it was. Answers whether the queue has device
    // settings. A misspelt "DeviceCommunication" setting throws CPExceptionUnknownKeyRequest.
    static bool GetBidiSettingsFromQueueSettings(IPrinterPropertyBag* queueBag, CXString& mode, CXString& address);

    // A value of FEAT_DEV_ACCT_PROMPT_OPTION: never without an accounting system, and every job when there is one but
    // the queue has no device settings.
    static DataModelIds::tagValueEnum GetPrintTimeAccountingPromptOption(IPrinterPropertyBag* queueBag);
    static bool IsPrintTimeAccountingPromptEnabledByQueueSettings(IPrinterPropertyBag* queueBag);

    // True by default.
    static bool PrintTimePromptToggleEnabled(IPrinterPropertyBag* queueBag);
    static bool BlackAndWhiteOnlyToggleEnabled(IPrinterPropertyBag* queueBag);

    // False by default.
    static bool IsSecurePrintOnlyEnabled(IPrinterPropertyBag* queueBag);
    static bool IsSecurePrintViaLoginEnabled(IPrinterPropertyBag* queueBag);
    static bool IsFaxEnabledByQueueSettings(IPrinterPropertyBag* queueBag);

    // True until the user has switched every notification off.
    static bool IsJobTrackerEnabledByUserPreferences(IPrinterPropertyBag& userBag);
};
