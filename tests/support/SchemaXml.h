// Writes the XML of tickets and capabilities, element by element, in the form in which a document saves it:
//
//     PrintTicketXmlDocument ticket = LoadTicket(Feature("psk:PageOrientation", Option("psk:Landscape")));
//     ...
//     EXPECT_EQ(BodyOf(ticket), Feature("psk:PageOrientation", Option("psk:Portrait")));
//
// Texts are UTF-8 and names carry their prefix. The roots declare psf, psk, psk11, xsi, xsd and nk.
#pragma once

#include "printschema/PrintCapabilitiesXmlDocument.h"
#include "printschema/PrintTicketXmlDocument.h"

#include <string>

namespace SchemaXml
{

// ` xmlns:prefix="uri"`
std::string Declaration(const std::string& prefix, const wchar_t* uri);
// The declarations of psf, psk, xsi and xsd, and those of all six prefixes.
std::string PublicDeclarations();
std::string AllDeclarations();

std::string Ticket(const std::string& body = {}, const std::string& declarations = AllDeclarations());
std::string Capabilities(const std::string& body = {}, const std::string& declarations = AllDeclarations());
PrintTicketXmlDocument LoadTicket(const std::string& body = {}, const std::string& declarations = AllDeclarations());
PrintCapabilitiesXmlDocument LoadCapabilities(const std::string& body = {},
                                              const std::string& declarations = AllDeclarations());

// An empty name leaves the name attribute out.
std::string Feature(const std::string& name, const std::string& body = {});
std::string Option(const std::string& name, const std::string& body = {});
std::string ConstrainedOption(const std::string& name, const std::string& constraint, const std::string& body = {});
std::string Property(const std::string& name, const std::string& body = {});
std::string ScoredProperty(const std::string& name, const std::string& body = {});
std::string ParameterDef(const std::string& name, const std::string& body = {});
std::string ParameterInit(const std::string& name, const std::string& body = {});
std::string ParameterRef(const std::string& name);

// The text is escaped.
std::string Value(const std::string& text, const std::string& type = "string");
std::string Value(int number);

std::string DisplayName(const std::string& text);
// The scored properties of a media size in micrometres.
std::string MediaSize(int width, int height);
// A PageMediaSize feature that selects CustomMediaSize, after the two parameters that hold the size.
std::string CustomMediaSize(int width, int height);

// What the root element holds.
std::string BodyOf(const PrintSchemaXmlDocument& document);

} // namespace SchemaXml
