// Creating parameter definitions, features and options.

#include "printschema/PrintCapabilitiesXmlDocument.h"

#include "LowLevelFacilities/Throw.h"
#include "printschema/SchemaText.h"

using namespace PrintSchema;
using namespace SchemaText;

// The element stays in a smart pointer until it is complete, and Detach then hands its reference
// to the caller. If a step throws, the element is released and the caller's pointer is left as it
// was. Failures leave as exceptions, so S_OK is the only value returned.
HRESULT PrintCapabilitiesXmlDocument::CreateIntegerParameterDef(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR mandatory,
                                                                LPCWSTR displayName, int defaultValue, int minimum,
                                                                int maximum, int multiple, LPCWSTR unit,
                                                                IXMLDOMElement** definition) const
{
    THROW_HR_IF(E_POINTER, !definition);

    CComPtr<IXMLDOMElement> created = NewParameterDef(namePrefix, name, SCHEMA_INTEGER);
    AppendFrameworkProperty(created, DEFAULTVAL_VALUE_NAME, SCHEMA_INTEGER, FromInteger(defaultValue));
    AppendFrameworkProperty(created, MAX_VALUE_NAME, SCHEMA_INTEGER, FromInteger(maximum));
    AppendFrameworkProperty(created, MIN_VALUE_NAME, SCHEMA_INTEGER, FromInteger(minimum));
    AppendMandatoryAndUnit(created, mandatory, unit);
    // Zero or a negative number means that there is no step to declare, and the property is left
    // out. A multiple of 5 is written, a multiple of 0 is not.
    if (multiple > 0)
    {
        AppendFrameworkProperty(created, MULTIPLE_VALUE_NAME, SCHEMA_INTEGER, FromInteger(multiple));
    }
    AppendDisplayName(created, displayName);

    *definition = created.Detach();
    return S_OK;
}

// The two length limits are typed as integers although the parameter itself is a string. Building
// and handing over follow the same pattern as for integers, but there is no multiple, and the
// default comes last.
HRESULT PrintCapabilitiesXmlDocument::CreateStringParameterDef(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR mandatory,
                                                               LPCWSTR displayName, LPCWSTR defaultValue, int minLength,
                                                               int maxLength, LPCWSTR unit,
                                                               IXMLDOMElement** definition) const
{
    THROW_HR_IF(E_POINTER, !definition);

    CComPtr<IXMLDOMElement> created = NewParameterDef(namePrefix, name, SCHEMA_STRING);
    AppendFrameworkProperty(created, MAX_LENGTH_NAME, SCHEMA_INTEGER, FromInteger(maxLength));
    AppendFrameworkProperty(created, MIN_LENGTH_NAME, SCHEMA_INTEGER, FromInteger(minLength));
    AppendMandatoryAndUnit(created, mandatory, unit);
    AppendDisplayName(created, displayName);
    AppendFrameworkProperty(created, DEFAULTVAL_VALUE_NAME, SCHEMA_STRING, defaultValue);

    *definition = created.Detach();
    return S_OK;
}

HRESULT PrintCapabilitiesXmlDocument::CreateRealParameterDef(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR mandatory,
                                                             LPCWSTR displayName, float defaultValue, float minimum,
                                                             float maximum, float multiple, LPCWSTR unit,
                                                             IXMLDOMElement** definition) const
{
    THROW_HR_IF(E_POINTER, !definition);

    CComPtr<IXMLDOMElement> created = NewParameterDef(namePrefix, name, SCHEMA_DECIMAL);
    // Unlike the limits, the default is typed as a string.
    AppendFrameworkProperty(created, DEFAULTVAL_VALUE_NAME, SCHEMA_STRING, FromReal(defaultValue));
    AppendFrameworkProperty(created, MAX_VALUE_NAME, SCHEMA_DECIMAL, FromReal(maximum));
    AppendFrameworkProperty(created, MIN_VALUE_NAME, SCHEMA_DECIMAL, FromReal(minimum));
    AppendMandatoryAndUnit(created, mandatory, unit);
    // The test is on the float itself, so a fraction such as 0.25 still counts as a step and is
    // written.
    if (multiple > 0)
    {
        AppendFrameworkProperty(created, MULTIPLE_VALUE_NAME, SCHEMA_DECIMAL, FromReal(multiple));
    }
    AppendDisplayName(created, displayName);

    *definition = created.Detach();
    return S_OK;
}

// The name always gets the document's keywords prefix, whereas parameter definitions and options
// take their prefix from the caller. The caller owns the reference it receives.
HRESULT PrintCapabilitiesXmlDocument::CreateFeature(LPCWSTR featureName, LPCWSTR displayName,
                                                    IXMLDOMElement** feature) const
{
    THROW_HR_IF(E_POINTER, !feature);

    *feature = NewNamedElement(FEATURE_ELEMENT_NAME, m_keywordsPrefix, featureName).Detach();
    AppendDisplayName(*feature, displayName);
    return S_OK;
}

HRESULT PrintCapabilitiesXmlDocument::CreatePickOneFeature(LPCWSTR featureName, LPCWSTR displayName,
                                                           IXMLDOMElement** feature) const
{
    // The result needs no test, because CreateFeature reports failure by throwing. It also rejects
    // a null pointer, which must happen before the pointer is read below.
    CreateFeature(featureName, displayName, feature);
    AppendFrameworkProperty(*feature, SELECTIONTYPE_VALUE_NAME, SCHEMA_QNAME,
                            Qualified(m_keywordsPrefix, PICKONE_VALUE_NAME));
    return S_OK;
}

// Both checks come before anything is created, so a rejected call leaves the caller's pointer
// untouched. The prefix is required even for an option without a name, where it is not used.
HRESULT PrintCapabilitiesXmlDocument::CreateOption(LPCWSTR optionName, LPCWSTR namePrefix, LPCWSTR displayName,
                                                   LPCWSTR constraint, IXMLDOMElement** option) const
{
    THROW_HR_IF(E_POINTER, !option);
    THROW_HR_IF(E_INVALIDARG, IsEmpty(namePrefix));

    CComPtr<IXMLDOMElement> created = NewElement(OPTION_ELEMENT_NAME);
    // An option may be anonymous: with an empty name the element is made without a name attribute.
    if (!IsEmpty(optionName))
    {
        SetName(created, namePrefix, optionName);
    }
    AppendDisplayName(created, displayName);
    // The caller passes the bare keyword, since the prefix is added here. An empty constraint
    // leaves the attribute out.
    if (!IsEmpty(constraint))
    {
        AppendXMLAttribute(created, CONSTRAINED_ATTRIBUTE_NAME, nullptr, Qualified(m_keywordsPrefix, constraint));
    }

    *option = created.Detach();
    return S_OK;
}

// The local pointer gives up its own reference at the end, so the option lives on through its
// parent. An error from creating or appending it reaches the caller as an exception.
void PrintCapabilitiesXmlDocument::CreateAndAppendOption(LPCWSTR optionName, LPCWSTR namePrefix, LPCWSTR displayName,
                                                         LPCWSTR constraint, IXMLDOMElement* parent)
{
    CComPtr<IXMLDOMElement> option;
    CreateOption(optionName, namePrefix, displayName, constraint, &option);
    AppendChild(parent, option);
}

// The shared start of all three kinds of definition, which makes the data type their first
// property. The type's name is qualified with the schema prefix, while keywords such as the
// mandatory value get the keywords prefix; mixing the two would place the name in the wrong
// namespace.
CComPtr<IXMLDOMElement> PrintCapabilitiesXmlDocument::NewParameterDef(LPCWSTR namePrefix, LPCWSTR name,
                                                                      LPCWSTR dataType) const
{
    CComPtr<IXMLDOMElement> definition = NewNamedElement(PARAM_DEF_ELEMENT_NAME, namePrefix, name);
    AppendFrameworkProperty(definition, DATATYPE_VALUE_NAME, SCHEMA_QNAME, Qualified(m_schemaPrefix, dataType));
    return definition;
}

// Fixes the namespace of the property's name to the framework's. The display name does not go
// through here, because its name belongs to the keywords namespace.
void PrintCapabilitiesXmlDocument::AppendFrameworkProperty(IXMLDOMElement* parent, LPCWSTR name, LPCWSTR type,
                                                           LPCWSTR value) const
{
    AppendTypedProperty(parent, FRAMEWORK_NAMESPACE, name, type, value);
}

// The mandatory value must arrive without a prefix, since one is added here. Both properties are
// written on every call, unlike the multiple and the display name, which can be left out.
void PrintCapabilitiesXmlDocument::AppendMandatoryAndUnit(IXMLDOMElement* definition, LPCWSTR mandatory,
                                                          LPCWSTR unit) const
{
    AppendFrameworkProperty(definition, MANDATORY_VALUE_NAME, SCHEMA_QNAME, Qualified(m_keywordsPrefix, mandatory));
    AppendFrameworkProperty(definition, UNITTYPE_VALUE_NAME, SCHEMA_STRING, unit);
}

// An empty display name adds no property at all, rather than one with an empty value, so callers
// can pass their argument on without testing it.
void PrintCapabilitiesXmlDocument::AppendDisplayName(IXMLDOMElement* parent, LPCWSTR displayName) const
{
    if (!IsEmpty(displayName))
    {
        AppendTypedProperty(parent, KEYWORDS_NAMESPACE, DISPLAYNAME_VALUE_NAME, SCHEMA_STRING, displayName);
    }
}
