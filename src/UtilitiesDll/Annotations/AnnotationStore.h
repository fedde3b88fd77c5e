// A user's annotation definitions, by name. A definition is the "annotation-col-api" element that a ticket's public
// document settings would carry. docs/annotation-data.md has the format of the store's XML.
//
// Names are compared exactly. The store keeps copies of what it is given, and hands out copies.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "Strings/CXString.h"
#include "Xml/XmlDomNode.h"

#include <map>

struct AnnotationDefinition
{
    CXString name;
    CXString xml;
};

class NV_UTILITIES_API AnnotationStore
{
public:
    AnnotationStore() = default;

    // A text that is not a store's XML gives an empty store, or with `throwIfDamaged` a CPComException.
    AnnotationStore(const CXString& xml, bool throwIfDamaged);

    // A name that the store does not hold answers an empty definition, or an invalid node.
    AnnotationDefinition GetAnnotationDefinitionByName(const CXString& name) const;
    XmlDomNode GetAnnotationDefinitionByNameAsXmlDomNode(const CXString& name) const;

    // False, and nothing changed, when the name is blank or the XML is not an "annotation-col-api" element.
    bool AddOrReplaceAnnotationDefinition(const AnnotationDefinition& definition);

    CXString GetAnnotationStoreXml() const;

private:
    std::map<CXString, CXString> m_xmlByName;
};
