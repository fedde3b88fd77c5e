#include "datamodel/NativeXmlConfigFeatureEntry.h"

#include "Strings/CPStringUtils.h"

NativeXmlConfigFeatureEntry::NativeXmlConfigFeatureEntry(DataModelIds::tagFeatureEnum id, CPString idName,
                                                         ModeEnum modeEnum, SyntaxEnum syntaxEnum, const CPString& cpss,
                                                         const CPString& xmlConfig, SourceEnum sourceEnum,
                                                         const CXString& printTicket)
    : featureEnum(id), featureEnumName(std::move(idName)), mode(modeEnum), syntax(syntaxEnum), cpssName(cpss),
      cpssNameWide(CPStringUtils::widenTo_wstring(cpss)), xmlConfigName(xmlConfig), source(sourceEnum),
      printTicketName(printTicket), printTicketNameNarrow(CPStringUtils::narrow(printTicket.View()))
{}

NativeXmlConfigFeatureEntry::NativeXmlConfigFeatureEntry(DataModelIds::tagFeatureEnum id, CPString idName,
                                                         ModeEnum modeEnum, SyntaxEnum syntaxEnum, const CPString& cpss,
                                                         const CPString& xmlConfig, SourceEnum sourceEnum,
                                                         const CXString& printTicket,
                                                         DataModelIds::tagFeatureEnum parent)
    : NativeXmlConfigFeatureEntry(id, std::move(idName), modeEnum, syntaxEnum, cpss, xmlConfig, sourceEnum, printTicket)
{
    parents.push_back(parent);
}
