// A job for the tests of AnnotationPrintTicketSettings: its two carried forms, and the settings that are read from
// them.
#pragma once

#include "annotations/AnnotationPrintTicketSettings.h"
#include "featureaccess/PrintTicketNoravPublicDocSettingsReaderWriter.h"
#include "host/Spooler.h"
#include "support/CarriedSettings.h"
#include "support/SchemaXml.h"

#include <string>
#include <vector>

// In UTC: a Tuesday, five past two in Berlin.
constexpr SYSTEMTIME kJulyNoon{2023, 7, 2, 4, 12, 5, 9, 0};

inline std::string Member(const std::string& name, const std::string& content)
{
    return "<" + name + ">" + content + "</" + name + ">";
}

// The public form of a definition, from the members of each of its elements.
inline std::string Definition(const std::vector<std::string>& elements)
{
    std::string values;
    for (const std::string& members : elements)
    {
        values += Member("value", members);
    }
    return Member("annotation-col-api", Member("annotation-element-col-api", values));
}

inline std::string TextElement(const std::string& text)
{
    return Member("type-api", "type-text") + Member("text-api", text);
}

inline std::string TimestampElement(const std::string& fields = {})
{
    return Member("type-api", "type-timestamp") + Member("time-stamp-format-fields-api", fields);
}

// A definition in the attribute bytes, from the members of each of its elements.
inline AttributeBytesValue DefinitionBytes(const std::vector<AttributeBytesIndexedList>& elements)
{
    AttributeBytesIndexedList list;
    for (const AttributeBytesIndexedList& members : elements)
    {
        list.Append(DataModelIds::FEAT_ANNOTATION_ELEMENT_COL, AttributeBytesValue::Collection(members));
    }
    return AttributeBytesValue::Collection(
        {{DataModelIds::FEAT_ANNOTATION_ELEMENT_COL, AttributeBytesValue::Collection(list)}});
}

struct AnnotatedJob
{
    explicit AnnotatedJob(const std::string& publicElements = {}, AttributeBytesIndexedList attributeBytes = {})
        : ticket(SchemaXml::LoadTicket(CarriedSettings::PublicSettings(publicElements))),
          attributes(std::move(attributeBytes))
    {}

    HRESULT Initialize(DataModelIds::tagValueEnum jobIdentification = DataModelIds::VAL_UNSPECIFIED)
    {
        return settings.Initialize({pageWidth, 1056}, publicSettings, attributes, 42, false, jobIdentification);
    }

    // As a job that the spooler got at that time.
    HRESULT FillTimestamps(SYSTEMTIME submitted, bool refresh = false, const CXString& user = L"ann",
                           const CXString& document = L"report.txt")
    {
        PlatformHost::ScopedPrinter printer({});
        return settings.InitializeAllTimeStampAnnotationElementsBasedOnJobStartTime(
            printer.Handle(), printer.AddJob({.submitted = submitted}), refresh, user, document);
    }

    AnnotationPrintTicketSettings& Select(int index)
    {
        settings.SelectAnnotationElement(index);
        return settings;
    }

    std::vector<CXString> Texts()
    {
        std::vector<CXString> texts;
        for (int index = 0; index < settings.GetNumberOfAnnotationElements(); ++index)
        {
            texts.push_back(Select(index).GetText());
        }
        return texts;
    }

    PrintTicketXmlDocument ticket;
    PrintTicketNoravPublicDocSettingsReaderWriter publicSettings{&ticket};
    AttributeBytesIndexedList attributes;
    float pageWidth = 816;
    AnnotationPrintTicketSettings settings;
};
