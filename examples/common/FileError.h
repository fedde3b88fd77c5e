// Why an example cannot go on: a file, and what is wrong with it.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

class FileError : public std::runtime_error
{
public:
    FileError(const std::filesystem::path& file, const std::string& reason)
        : std::runtime_error(file.string() + ": " + reason)
    {}
};
