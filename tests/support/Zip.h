// ZIP archives for tests. They are written byte by byte, so they owe nothing to the code that reads them.
#pragma once

#include <filesystem>
#include <map>
#include <string>

// From an entry's name, which has no leading slash, to its content.
using ZipEntries = std::map<std::string, std::string>;

struct ZipOptions
{
    bool deflate = true;
    bool dataDescriptors = false;
    bool zip64 = false;
    std::map<std::string, unsigned> falseSizes = {}; // what these entries claim to inflate to
};

std::string MakeZip(const ZipEntries& entries, const ZipOptions& options = {});

// Throws for an archive that is not sound.
ZipEntries ReadZip(const std::filesystem::path& file);
