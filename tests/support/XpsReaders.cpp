/*
 * Runs the command-line tools mutool and xpstopdf on a file and turns their output into strings
 * that tests can compare. Drawing and text extraction share one path, which writes numbered files
 * to a temporary folder and reads them back in order. RenderedPage parses one drawn page and maps
 * XPS units to its pixels.
 */
#include "support/XpsReaders.h"

#include "support/Files.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace
{

// An XPS unit is 1/96 inch and DrawPages draws at 48 dots an inch: 96 / 48 = 2. The two must
// change together.
constexpr int kUnitsPerPixel = 2;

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
    // mutool puts the page's number in place of %d, counted from 1, so the first missing number
    // ends the list.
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
    // A tool that fails without a message still yields text here, so an empty answer also means
    // success.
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

std::vector<std::string> JoinedTextOfPages(const std::filesystem::path& file)
{
    std::vector<std::string> pages = TextOfPages(file);
    for (std::string& page : pages)
    {
        std::erase_if(page, [](char character) { return character == '\n' || character == '\f'; });
    }
    return pages;
}

RenderedPage::RenderedPage(const std::filesystem::path& file, std::size_t page)
{
    std::istringstream ppm(RenderPages(file).at(page - 1));
    std::string format;
    int maximum = 0;
    ppm >> format >> m_width >> m_height >> maximum;
    // One whitespace byte parts the header from the pixels. Skipping whitespace with >> could
    // swallow pixel bytes that look like it.
    m_rgb = ppm.str().substr(std::size_t(ppm.tellg()) + 1);
}

std::string RenderedPage::ColorAt(int x, int y) const
{
    const std::string_view rgb = PixelAt(x, y);
    char text[sizeof "#RRGGBB"];
    // Where char is signed, 0xFF would print as FFFFFFFF without the mask.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
    return text;
}

RenderedPage::Area RenderedPage::DifferenceFrom(const RenderedPage& other) const
{
    // Starts inside out, so that the first difference sets all four edges. A difference makes
    // bottom at least 2, so 0 means none. A single differing pixel at 10,20 gives 10, 20, 12, 22.
    Area area = {m_width * kUnitsPerPixel, m_height * kUnitsPerPixel, 0, 0};
    for (int y = 0; y < m_height * kUnitsPerPixel; y += kUnitsPerPixel)
    {
        for (int x = 0; x < m_width * kUnitsPerPixel; x += kUnitsPerPixel)
        {
            if (PixelAt(x, y) != other.PixelAt(x, y))
            {
                area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + kUnitsPerPixel),
                        y + kUnitsPerPixel};
            }
        }
    }
    return area.bottom == 0 ? Area{} : area;
}

std::string_view RenderedPage::PixelAt(int x, int y) const
{
    // With 408 pixels in a row, position 101,4 is pixel 2 * 408 + 50 = 866, whose three bytes
    // start at 2598.
    return std::string_view(m_rgb).substr(std::size_t(y / kUnitsPerPixel * m_width + x / kUnitsPerPixel) * 3, 3);
}
