// The root of every print filter: the life cycle that the pipeline drives, the standard pipeline properties,
// cancellation, and the turning of every failure into an HRESULT. Filters derive from StreamFilterBase, XpsFilterBase
// or XpsInStreamOutFilterBase.
//
// The pipeline calls InitializeFilter and then StartOperation on one thread. ShutdownOperation, RequestShutdown and
// IsAlive may be called on any thread at any time.
#pragma once

#include "LowLevelFacilities/NrvPtr.h"
#include "Strings/CXString.h"
#include "com/CComPtr.h"
#include "filters/FilterLiveness.h"
#include "foundation/CUnknown.h"
#include "pipeline/PipelineFilter.h"

#include <mutex>

class NativeComPrinterPropertyBagAccess;
class NoravDriverPropertyBag;
class PrintTicketManager;

class NV_FILTER_UTILITIES_API MsRenderFilterBase : public CUnknown<IPrintPipelineFilter>
{
public:
    enum OuputDestinationEnum : std::int32_t
    {
        OUTPUT_DEST_UNDETERMINED = -1,
        OUTPUT_DEST_NO_PORT = 0,
        OUTPUT_DEST_PORT = 2,
        OUTPUT_DEST_NUL = 3,
        OUTPUT_DEST_FILE_PORT = 4, // this and the rest are files
        OUTPUT_DEST_PATH_PORT = 5,
        OUTPUT_DEST_OUTPUT_FILE = 6,
    };

    MsRenderFilterBase();
    ~MsRenderFilterBase() override;

    HRESULT InitializeFilter(IInterFilterCommunicator* communicator, IPrintPipelinePropertyBag* propertyBag,
                             IPrintPipelineManagerControl* managerControl) override;
    HRESULT ShutdownOperation() override;
    HRESULT StartOperation() override;

    BOOL IsAlive() const { return m_liveness->IsAlive(); }
    void RequestShutdown(HRESULT reason);

    // E_PENDING before InitializeFilter.
    HRESULT GetFromPrintPipelinePropertyBag(const wchar_t* name, VARIANT* value) const;
    IPrintPipelinePropertyBag* GetIPrintPipelinePropertyBagPtr() const { return m_propertyBag; }

    // The XPS filter bases have a manager while their part loop runs.
    PrintTicketManager* GetPTManagerPtr() const { return m_printTicketManager.get(); }
    HRESULT InitializePrintTicketManager();
    void UnInitializePrintTicketManager();

    // The first call determines the destination and the file name that the next two answer.
    bool IsJobDefinitelyBeingPrintedToFile();
    OuputDestinationEnum GetOutputDestinationEnum() const { return m_outputDestination; }
    CXString GetOutputFilenameIfKnown() const { return m_outputFileName; }

    // Empty when the pipeline has no such bag.
    NrvUniquePtr<NativeComPrinterPropertyBagAccess> GetDriverPropertyBagAccess() const;
    NrvUniquePtr<NativeComPrinterPropertyBagAccess> GetQueuePropertyBagAccess() const;

    // Owned by the filter; null while the pipeline has no driver property bag.
    NoravDriverPropertyBag* GetOrCreateNoravDriverPropertyBagOnFirstUse();

protected:
    void InitializeFilter_throws(const CComPtr<IInterFilterCommunicator>& communicator,
                                 const CComPtr<IPrintPipelinePropertyBag>& propertyBag);

    // Here all four fail with E_NOTIMPL. CloseWriter follows every run, however it ended.
    virtual void InitializeIO_throws(const CComPtr<IInterFilterCommunicator>& communicator);
    virtual void CloseWriter();
    virtual HRESULT OnInitializeFilter();
    virtual void StartOperation_throws();

    // Takes the reader and the writer from the communicator, then asks each whether it is of the expected kind.
    template <typename Reader, typename Writer>
    static HRESULT RequestReaderAndWriter(IInterFilterCommunicator& communicator, CComPtr<IUnknown>& reader,
                                          CComPtr<IUnknown>& writer)
    {
        RETURN_IF_FAILED(communicator.RequestReader(reinterpret_cast<void**>(&reader)));
        RETURN_IF_FAILED(communicator.RequestWriter(reinterpret_cast<void**>(&writer)));
        RETURN_IF_FAILED(reader.QueryInterface(&CComPtr<Reader>()));
        return writer.QueryInterface(&CComPtr<Writer>());
    }

    const CXString& GetPrinterName() const { return m_printerName; }
    HANDLE GetPrinterHandle() const { return m_printerHandle; }
    HANDLE GetUserSecurityToken() const { return m_userSecurityToken; }
    DWORD GetPrintJobId() const { return m_printJobId; }
    FilterLiveness& GetLiveness() const { return *m_liveness; }

private:
    template <typename Interface>
    CComPtr<Interface> CopyUnderLock(const CComPtr<Interface>& pointer)
    {
        const std::scoped_lock lock(m_pipelineMutex);
        return pointer;
    }

    OuputDestinationEnum DetermineOutputDestination();
    NrvUniquePtr<NativeComPrinterPropertyBagAccess> GetPropertyBagAccess(const wchar_t* propertyName) const;

    CXString m_printerName;
    HANDLE m_printerHandle;
    HANDLE m_userSecurityToken;
    DWORD m_printJobId = 0;
    std::mutex m_pipelineMutex; // taken to store the next two, and to read them on another thread
    CComPtr<IPrintPipelinePropertyBag> m_propertyBag;
    CComPtr<IPrintPipelineManagerControl> m_managerControl;
    const std::unique_ptr<FilterLiveness> m_liveness;
    CComPtr<IInterFilterCommunicator> m_communicator;
    std::unique_ptr<PrintTicketManager> m_printTicketManager;
    NrvUniquePtr<NativeComPrinterPropertyBagAccess> m_driverPropertyBagAccess;
    std::unique_ptr<NoravDriverPropertyBag> m_driverPropertyBag; // refers to the access, so it is destroyed first
    CXString m_outputFileName;
    OuputDestinationEnum m_outputDestination = OUTPUT_DEST_UNDETERMINED;
};
