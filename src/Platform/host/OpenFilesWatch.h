// Tells whether open files have run out on the calling thread since the watch was made, whatever became of the
// failure, and which file was being opened then.
//
// The library takes a picture, a ticket or a font that it could not open for one that is damaged or that cannot set a
// text, and would blame the job or the user's text for a fault of the system. So a host asks its watch before it says
// what is wrong with its input, and before it keeps any output, as the pipeline does.
//
// A watch sees the files opened by name (SHCreateStreamOnFileW, through which pictures, tickets, a printer's files and
// fonts are read), the font service's configuration and the descriptors of the stop signals. The platform's other
// opens, those of packages, output files and their folders, fail with a PackageError that names its file and says why.
#pragma once

#include "kernel/Types.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace PlatformHost
{

class NV_PLATFORM_API OpenFilesWatch
{
public:
    OpenFilesWatch();

    bool HasRunOut() const;

    // Once they have run out: the file that was being opened the last time, or nothing where no file was, as for the
    // descriptors of the stop signals; and why, as "too many open files".
    std::filesystem::path File() const;
    std::string Reason() const;

private:
    std::size_t m_earlierShortages;
};

} // namespace PlatformHost
