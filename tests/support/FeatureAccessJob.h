// A job's documents, loaded into the real classes, and the feature access over them:
//
//     const FeatureAccessJob job({.ticket = Feature("psk:DocumentCollate", Option("psk:Collated")),
//                                 .capabilities = Feature("psk:DocumentCollate"),
//                                 .device = R"(<Feature name="booklet-api" default="booklet-off"/>)"});
//     job.access.GetOptionValue(FEAT_COLLATION);
#pragma once

#include "Device/SimpleDcapParser.h"
#include "featureaccess/DataModelLessFeatureAccess.h"
#include "featureaccess/NativeComPrintTicketAccess.h"
#include "featureaccess/PrintTicketAttributeBytesReaderWriter.h"
#include "support/SchemaXml.h"

struct FeatureAccessJob
{
    // What the three root elements hold.
    struct Documents
    {
        std::string ticket = {};
        std::string capabilities = {};
        std::string device = {};
    };

    // The output is A4 unless it is given, in millimetres.
    explicit FeatureAccessJob(const Documents& documents, double width = 210, double height = 297,
                              void* printer = nullptr)
        : ticket(SchemaXml::LoadTicket(documents.ticket)),
          capabilities(SchemaXml::LoadCapabilities(documents.capabilities)),
          device("<DeviceCapabilities>" + documents.device + "</DeviceCapabilities>"),
          access(L"Report", L"ada", L"LAB", printer, {width, Dimension::Millimetre}, {height, Dimension::Millimetre},
                 device, ticketAccess, attributeBytes)
    {}

    PrintTicketXmlDocument ticket;
    PrintCapabilitiesXmlDocument capabilities;
    SimpleDcapParser device;
    NativeComPrintTicketAccess ticketAccess{ticket, capabilities};
    PrintTicketAttributeBytesReaderWriter attributeBytes{&ticket, NullAttributeBytesDebugDisplayHelper(), false};
    DataModelLessFeatureAccess access;
};
