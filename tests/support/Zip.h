// ZIP archives for tests. They are written byte by byte, so they owe nothing to the code that reads them.
#pragma once

#include <cstdint>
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
    std::map<std::string, unsigned> falseSizes = {};      // what these entries claim to inflate to
    std::map<std::string, std::string> unicodePaths = {}; // the UTF-8 names that these entries' extra fields give
    std::string comment = {};                             // the archive's, at most 65,535 bytes
    std::uint64_t offset = 0;                             // where the archive stands in a file that holds it
    bool namedInUtf8 = false;                             // whether every entry is flagged as named in UTF-8
    std::map<std::string, std::string> localNames = {};   // the names that these entries' local headers give instead
};

std::string MakeZip(const ZipEntries& entries, const ZipOptions& options = {});

// A field of an archive: the value in so many bytes, lowest first.
std::string Little(std::uint64_t value, int bytes);

// Throws for an archive that is not sound.
ZipEntries ReadZip(const std::filesystem::path& file);
