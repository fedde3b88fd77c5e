// XPS markup as text: writing new elements, and putting them into a page that is otherwise left byte for byte as it is.
// Internal to the platform. Failures are thrown with their XPS codes.
#pragma once

#include "opc/XpsNames.h"
#include "xps/XpsObjectModel.h"

#include <initializer_list>
#include <span>
#include <string>

namespace Platform::Xps
{

// The numbers with commas between them. Each must be finite.
std::string Numbers(std::initializer_list<FLOAT> numbers);

// UTF-8, not yet escaped. Refuses the characters that XML cannot hold.
std::string MarkupText(LPCWSTR text);

struct Attribute
{
    std::string_view name;
    std::string_view value; // not yet escaped; an attribute without a value is left out
};

std::string Element(std::string_view name, std::initializer_list<Attribute> attributes, std::string_view content = {});

void CheckPageSize(const XPS_SIZE& size);

// These two parse the whole of their untrusted markup.
XPS_SIZE ParsePage(std::span<const BYTE> markup);
void ParseDictionary(std::span<const BYTE> markup);

// A page that has passed ParsePage, in UTF-8, with visuals under and over its own.
std::string AddToPage(std::span<const BYTE> markup, std::string_view under, std::string_view over);

} // namespace Platform::Xps
