// What readers that we did not write make of an XPS file. Its name must end in ".xps" or ".oxps".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Each page as MuPDF draws it at 48 dots an inch, in the PPM format. Throws if MuPDF fails.
std::vector<std::string> RenderPages(const std::filesystem::path& file);

// The text that MuPDF finds on each page, in UTF-8. Throws if MuPDF fails.
std::vector<std::string> TextOfPages(const std::filesystem::path& file);

// The errors and warnings of MuPDF and libgxps; empty when both take the file as it is.
std::string ComplaintsAbout(const std::filesystem::path& file);

// TextOfPages without the ends of lines and pages.
std::vector<std::string> JoinedTextOfPages(const std::filesystem::path& file);

// One page of RenderPages, counted from 1. Positions are in XPS units.
class RenderedPage
{
public:
    struct Area
    {
        int left, top, right, bottom;
    };

    RenderedPage(const std::filesystem::path& file, std::size_t page);

    // "#RRGGBB"
    std::string ColorAt(int x, int y) const;

    // The smallest area that holds every differing pixel; all 0 when there is none.
    Area DifferenceFrom(const RenderedPage& other) const;

private:
    std::string_view PixelAt(int x, int y) const;

    int m_width = 0;
    int m_height = 0;
    std::string m_rgb;
};
