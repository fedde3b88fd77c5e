/*
 * Converts each text it gets and appends it to the caller's string.
 */
#include "Xml/XmlOutputCallback.h"

XmlOutputUtf8StringCallback::XmlOutputUtf8StringCallback(CPString& output) : m_output(output) {}

void XmlOutputUtf8StringCallback::write(const CXString& text)
{
    m_output += CPString(text);
}
