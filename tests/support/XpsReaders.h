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
