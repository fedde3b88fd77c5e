// What the tests of the ticket manager, view and editor share.
#pragma once

#include "filters/PrintTicketManager.h"
#include "filters/XpsFilterPrintTicket.h"
#include "support/SchemaXml.h"

#include <gtest/gtest.h>

inline std::string Choose(const std::string& feature, const std::string& option)
{
    return SchemaXml::Feature("psk:" + feature, SchemaXml::Option("psk:" + option));
}

inline std::string PagesPerSheet(const std::string& feature, int pages)
{
    using namespace SchemaXml;
    return Feature("psk:" + feature, Option("", ScoredProperty("psk:PagesPerSheet", Value(pages))));
}

// The local name of a feature's option in one ticket; "-" without it.
inline std::string OptionOf(IXMLDOMDocument2* ticket, LPCWSTR prefix, LPCWSTR feature)
{
    CComBSTR option;
    const HRESULT hr = PrintTicketXmlDocument(ticket).GetFeatureOption(prefix, feature, &option);
    return hr == S_OK ? std::string(option.View().begin(), option.View().end()) : "-";
}

struct TicketView : XpsFilterPrintTicket
{
    explicit TicketView(PrintTicketManager* manager = nullptr)
        : XpsFilterPrintTicket(manager, NullAttributeBytesDebugDisplayHelper())
    {}

    // From the bodies of the four tickets; a level that is left out has no ticket.
    TicketView& Show(const std::vector<std::string>& bodies)
    {
        std::array<CComPtr<IXMLDOMDocument2>, 4> tickets;
        for (size_t level = 0; level < bodies.size(); ++level)
        {
            tickets[level] = SchemaXml::LoadTicket(bodies[level]).GetDomDocument();
        }
        Initialize(kPTPageScope, tickets[0], tickets[1], tickets[2], tickets[3], L"Printer", nullptr);
        return *this;
    }
};
