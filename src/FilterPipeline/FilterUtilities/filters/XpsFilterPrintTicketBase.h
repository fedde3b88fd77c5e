// A filter's view of the tickets that apply to the part in hand: its own copies of the default, job, document and
// page tickets, and the vendor settings that they carry.
//
// Construct it once, and fill it with PrintTicketManager::GetSnapshotOfCurrentMergedPartPrintTicket whenever the
// part changes. What it hands out is its own until the next snapshot, and no change to that reaches the manager.
#pragma once

#include "featureaccess/PrintTicketAttributeBytesReaderWriter.h"
#include "featureaccess/PrintTicketNoravPublicDocSettingsReaderWriter.h"
#include "kernel/Handles.h"
#include "printschema/PrintTicketXmlDocument.h"
#include "tickets/PrintTicketProvider.h"

#include <array>

class PrintTicketManager;

class NV_FILTER_UTILITIES_API XpsFilterPrintTicketBase : public PrintTicketAttributeBytesReaderWriter
{
public:
    enum EFilterPtScope : int
    {
        kBaseScope,
        kJobScope,
        kDocumentScope,
        kPageScope,
    };

    class PtChangeCounter
    {
    public:
        void Reset() { m_count = kNotInitialized; }
        void Increment() { ++m_count; }
        void Set(int count) { m_count = count; }
        int Get() const { return m_count; }
        bool IsInitialized() const { return m_count != kNotInitialized; }
        bool operator==(const PtChangeCounter&) const = default;

    private:
        static constexpr int kNotInitialized = -1;

        int m_count = kNotInitialized;
    };

    // The manager may be null. Otherwise it must outlive the view.
    XpsFilterPrintTicketBase(PrintTicketManager* manager, const IAttributeBytesDebugDisplayHelper& displayHelper);
    ~XpsFilterPrintTicketBase() override;

    // Takes a snapshot; any ticket may be null. A ticket that cannot be copied throws CPComException.
    void Initialize(EPrintTicketScope scope, IXMLDOMDocument2* base, IXMLDOMDocument2* job, IXMLDOMDocument2* document,
                    IXMLDOMDocument2* page, const CXString& printerName, void* userToken);

    void SetScope(EPrintTicketScope scope);
    static EFilterPtScope MsEPrintTicketScopeToEFilterPtScope(EPrintTicketScope scope);
    // "Page..." and "Document..." name their levels; any other feature is the job's.
    static EFilterPtScope GetFeatureScopeFromName(const CXString& featureName);

    // Null for a level without a copy.
    PrintTicketXmlDocument* GetCopyOfPtrToPrintTicketXmlDocumentForReading(EFilterPtScope scope) const;
    // The settings of the job copy; without one, a reader that finds nothing.
    PrintTicketNoravPublicDocSettingsReaderWriter& GetNoravPublicDocSettingsReaderWriterRef() const;

    // The prefixes of the base copy; null without one.
    CComBSTR GetFrameworkNsPrefix() const;
    CComBSTR GetKeywordsNsPrefix() const;
    CComBSTR GetKeywordsV11NsPrefix() const;
    CComBSTR GetUserKeywordsNsPrefix() const;

    // These look from the feature's own level down to the base copy. E_ELEMENT_NOT_FOUND when no copy has it.
    HRESULT XpsFilterGetFeatureOption(LPCWSTR featurePrefix, LPCWSTR featureName, BSTR* optionName,
                                      BSTR* optionPrefix = nullptr) const;
    HRESULT XpsFilterGetScoredPropertyValue(LPCWSTR featureName, bool featureIsPublic, LPCWSTR propertyName,
                                            int* value) const;

    // The blob of the job copy, or else of the base copy; when neither has one, the last blob that the view saw.
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override;
    using PrintTicketAttributeBytesReaderWriter::GetAttributeBytesIndexedListRef;

    // Both write nothing.
    void Dump(DumpArgs args) const override;
    HRESULT DebugDumpToBstr(BSTR* dump) const;

protected:
    EPrintTicketScope m_scope = kPTJobScope;
    EFilterPtScope m_filterScope = kJobScope;
    std::array<std::unique_ptr<PrintTicketXmlDocument>, kPageScope + 1> m_tickets;
    std::unique_ptr<PrintTicketNoravPublicDocSettingsReaderWriter> m_publicSettings;
    PtChangeCounter m_changeCounter;
    PtChangeCounter m_listCounter;
    CXString m_printerName;
    void* m_userToken = INVALID_HANDLE_VALUE;
    PrintTicketManager* m_manager;

private:
    template <typename Lookup>
    HRESULT Cascade(LPCWSTR featureName, Lookup lookup) const;
    CComBSTR PrefixOfBaseCopy(CComBSTR (PrintSchemaXmlDocument::*getter)() const) const;
    void TakeCarriedSettings();
};
