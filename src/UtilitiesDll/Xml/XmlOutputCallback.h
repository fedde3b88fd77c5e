// Where a parser writes its document. The text comes as it stands in the document, with no indentation added.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "Strings/CPString.h"
#include "Strings/CXString.h"

class NV_UTILITIES_API XmlOutputCallback
{
public:
    virtual ~XmlOutputCallback() = default;

    virtual void write(const CXString& text) = 0;
};

// Appends the text to a UTF-8 string, which must outlive the callback.
class NV_UTILITIES_API XmlOutputUtf8StringCallback final : public XmlOutputCallback
{
public:
    explicit XmlOutputUtf8StringCallback(CPString& output);

    void write(const CXString& text) override;

private:
    CPString& m_output;
};
