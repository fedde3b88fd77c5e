// Collects the debug output, and so every report, while it lives.
#pragma once

#include "host/DebugOutput.h"

#include <string>
#include <vector>

class DebugOutputCapture
{
public:
    // The sink keeps the address of this object, so a copy or a move would not be followed. The
    // earlier sink comes back from the call and is restored at the end, so nested captures must
    // end in reverse order.
    DebugOutputCapture()
        : m_previous(PlatformHost::SetDebugSink([this](std::string_view text) { m_messages.emplace_back(text); }))
    {}
    DebugOutputCapture(const DebugOutputCapture&) = delete;
    ~DebugOutputCapture() { PlatformHost::SetDebugSink(std::move(m_previous)); }

    const std::vector<std::string>& Messages() const { return m_messages; }

    bool Contains(std::string_view text) const
    {
        for (const std::string& message : m_messages)
        {
            if (message.find(text) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

private:
    // Must stay before m_previous, whose initializer installs the sink that writes here.
    std::vector<std::string> m_messages;
    PlatformHost::DebugSink m_previous;
};
