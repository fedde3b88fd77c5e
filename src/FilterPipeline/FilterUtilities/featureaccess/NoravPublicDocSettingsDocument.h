// The public document settings: a small XML document inside the print ticket, with one element per setting, named by
// its CPSS name. docs/public-document-settings.md has the format.
//
// The first query or edit parses the ticket's text, after giving the empty document to a ticket that has none. Edits
// change the parsed copy only. A text that is not well formed holds no settings and takes no edits.
// An HRESULT is S_OK, S_FALSE when there is nothing to read or to write to, or a failure of the document, not thrown.
// A derived class says how the ticket's text is reached.
#pragma once

#include "LowLevelFacilities/DumpArgs.h"
#include "Strings/CPString.h"
#include "Strings/CXString.h"
#include "foundation/Export.h"
#include "kernel/Errors.h"

#include <memory>

class MicrosoftXmlParser;
class XmlDomNode;

class NV_FILTER_UTILITIES_API NoravPublicDocSettingsDocument
{
public:
    virtual ~NoravPublicDocSettingsDocument();

    virtual void Dump(DumpArgs args) const;

    // A setting is sought at any depth; at job level, among the children of the root only.
    bool IsNoravPublicDocSettingsFeaturePresent(const CXString& name) const;
    bool IsNoravPublicDocSettingsFeaturePresentAtJobLevel(const CXString& name) const;

    // S_OK for every setting that is present, specified or not.
    HRESULT GetCurrentValueAsStringForNoravPublicDocSettingsFeature(const CXString& name, bool& specified,
                                                                    CXString& value) const;
    HRESULT GetCurrentValueAsStringForJobLevelNoravPublicDocSettingsFeature(const CXString& name, bool& specified,
                                                                            CXString& value) const;
    HRESULT GetNumberOfChildrenForNoravPublicDocSettingsFeature(const CXString& name, bool& specified,
                                                                unsigned int& count) const;

    // A member of one entry of a collection. S_OK, and the value written, only for a specified member.
    // E_INVALIDARG when the collection is not specified.
    HRESULT GetCurrentValueAsStringForNoravPublicDocSettingsFeature(const CXString& name, unsigned int index,
                                                                    const CXString& member, bool& specified,
                                                                    CXString& value) const;

    // Where the string getter answers S_OK with a blank or unspecified text, these answer S_FALSE with the default.
    // Its other answers are passed on and leave the value alone.
    HRESULT GetCurrentValueAsIntForNoravPublicDocSettingsFeature(const CXString& name, bool& specified, int& value,
                                                                 int defaultValue) const;
    HRESULT GetCurrentValueAsIntForNoravPublicDocSettingsFeature(const CXString& name, unsigned int index,
                                                                 const CXString& member, bool& specified, int& value,
                                                                 int defaultValue) const;

    // The syntax word is written only into an element that has to be created.
    HRESULT SetCurrentValueAsStringForNoravPublicDocSettingsFeature(const CXString& name, const CXString& syntax,
                                                                    bool specified, const CXString& value);
    HRESULT SetCurrentValueAsIntForNoravPublicDocSettingsFeature(const CXString& name, const CXString& syntax,
                                                                 bool specified, int value);

    // These create a member, but never the collection or its entry. E_INVALIDARG when the collection is not specified.
    HRESULT SetCurrentValueAsStringForNoravPublicDocSettingsFeature(const CXString& name, unsigned int index,
                                                                    const CXString& member, const CXString& syntax,
                                                                    bool specified, const CXString& value);
    HRESULT SetCurrentValueAsInitForNoravPublicDocSettingsFeature(const CXString& name, unsigned int index,
                                                                  const CXString& member, const CXString& syntax,
                                                                  bool specified, int value);

    // Replaces the setting by an element that the caller built. The caller keeps its node object, and may go on
    // adding entries through it.
    HRESULT SetCurrentValueForNoravPublicDocSettingsFeatureWithXmlDomNode(const CXString& name, const XmlDomNode* node);

    // Removes a setting at job level; a member of a collection stays.
    HRESULT DeleteNoravPublicDocSettingsFeature(const CXString& name);

protected:
    NoravPublicDocSettingsDocument();

    // No attribute, or no element, reads as empty and as specified.
    static CXString GetAttributeAsString(const XmlDomNode* element, const wchar_t* attribute);
    static bool IsSpecified(const XmlDomNode* element);

    virtual void GetJobNoravPublicDocSettingsXml(CPString& xml) const = 0;
    virtual HRESULT SetJobNoravPublicDocSettingsXml(const CPString& xml) const = 0;

    // Null when the ticket's text cannot be parsed; the next call then tries again.
    MicrosoftXmlParser* GetDomWithNoravPublicDocSettingsInitOnFirstUse() const;
    MicrosoftXmlParser* GetDomIfParsed() const { return m_parser.get(); }

private:
    struct Collection;

    void InitializeNoravPublicDocSettingsInitOnFirstUse() const;
    static HRESULT ReadSetting(const XmlDomNode& element, bool& specified, CXString& value);
    void WriteSetting(XmlDomNode& parent, const CXString& name, const CXString& syntax, bool specified,
                      const CXString& value);
    HRESULT FindCollectionEntry(const XmlDomNode& root, const CXString& name, unsigned int index,
                                XmlDomNode& entry) const;

    template <typename Operation>
    HRESULT WithRoot(const CXString& name, Operation operation) const;

    mutable std::unique_ptr<MicrosoftXmlParser> m_parser;
    // Callers read a collection member by member, and walking it anew for each would take quadratic time.
    mutable std::unique_ptr<Collection> m_lastCollection;
};
