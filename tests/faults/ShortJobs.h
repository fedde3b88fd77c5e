// Two short jobs that go the whole road in this process, each in a temporary folder of its own.
#pragma once

#include "print-job/Options.h"
#include "support/Files.h"

#include <map>

class ShortJob
{
public:
    // From a name to its bytes. A package stands as its entries, and what is random in them is blanked.
    using Output = std::map<std::string, std::string>;

    virtual ~ShortJob() = default;

    // A failure is answered or thrown.
    virtual bool Run() = 0;

    // Every file that the last run left, hidden ones too. They are removed.
    Output TakeOutput() const;

protected:
    ShortJob();

    const TemporaryFolder m_folder;
    const std::filesystem::path m_input = m_folder / "in.xps";
    const std::filesystem::path m_outputFolder = m_folder / "out";
};

// Both filters of print-job, with a stamp, on one page that has a ticket at every level. The job is locked with a
// passcode and asks for one side, and the queue enforces two.
class PrintedJob final : public ShortJob
{
public:
    PrintedJob();
    bool Run() override;

private:
    Options m_options;
};

// The package wrapper reads a package, edits its job ticket, stamps a text and a picture, and writes it.
class StampedJob final : public ShortJob
{
public:
    StampedJob();
    bool Run() override;
};
