#include "support/XpsReaders.h"

#include "support/Files.h"

#include <stdexcept>

namespace
{

std::string Quoted(const std::filesystem::path& path)
{
    return " '" + path.string() + "'";
}

std::vector<std::string> DrawPages(const std::filesystem::path& file, const std::string& format)
{
    const TemporaryFolder folder;
    const CommandResult result =
        RunCommand("mutool draw -q -r 48 -F " + format + " -o" + Quoted(folder / "%d") + Quoted(file));
    if (result.status != 0)
    {
        throw std::runtime_error(result.errors);
    }

    std::vector<std::string> pages;
    while (exists(folder / std::to_string(pages.size() + 1)))
    {
        pages.push_back(ReadFile(folder / std::to_string(pages.size() + 1)));
    }
    return pages;
}

std::string ComplaintsOf(const std::string& command)
{
    CommandResult result = RunCommand(command);

    // Debian's MuPDF says this of every file.
    const std::string noise = "warning: ICC support is not available\n";
    for (std::size_t at = 0; (at = result.errors.find(noise)) != std::string::npos;)
    {
        result.errors.erase(at, noise.size());
    }
    return result.errors + (result.status == 0 ? "" : command + " failed\n");
}

} // namespace

std::vector<std::string> RenderPages(const std::filesystem::path& file)
{
    return DrawPages(file, "ppm");
}

std::vector<std::string> TextOfPages(const std::filesystem::path& file)
{
    return DrawPages(file, "txt");
}

std::string ComplaintsAbout(const std::filesystem::path& file)
{
    const TemporaryFolder folder;
    return ComplaintsOf("mutool draw -q -r 12 -o" + Quoted(folder / "%d.ppm") + Quoted(file)) +
           ComplaintsOf("xpstopdf" + Quoted(file) + Quoted(folder / "out.pdf"));
}
