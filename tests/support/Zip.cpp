/*
 * Writes an archive from strings, with zlib for compression and checksums, and reads one back with
 * libzip. MakeZip goes through the entries once, growing the local records and the directory side
 * by side, then joins them and lets EndRecords close the archive. The options alter single fields,
 * so that tests can make unusual or contradictory archives, whereas ReadZip throws on the
 * inconsistencies that libzip finds.
 */
#include "support/Zip.h"

#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace
{

// All ones in a field of four bytes sends a reader to the zip64 data for the value. Cut to two
// bytes by Little, it becomes 0xFFFF, the same mark for the count of entries.
constexpr std::uint64_t kInZip64Field = 0xFFFFFFFF;

// A zlib stream is the raw data between a header of two bytes and a checksum of four.
std::string Deflated(const std::string& content)
{
    // An upper bound for the buffer; compress then sets size to the length that it wrote.
    uLongf size = compressBound(content.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
             content.size());
    return packed.substr(2, size - 6);
}

std::string Checksum(const std::string& content)
{
    return Little(crc32_z(0, reinterpret_cast<const Bytef*>(content.data()), content.size()), 4);
}

// The field that gives a name in UTF-8 beside one stored in another code page, which it names by checksum.
std::string UnicodePathField(const std::string& storedName, const std::string& unicodeName)
{
    // The checksum covers the stored name, so a reader can tell whether the field still belongs to
    // it.
    const std::string field = Little(1, 1) + Checksum(storedName) + unicodeName;
    return Little(0x7075, 2) + Little(field.size(), 2) + field;
}

std::string EndRecords(std::uint64_t count, std::uint64_t offset, std::uint64_t size, bool zip64,
                       const std::string& comment)
{
    const std::string disks = Little(0, 4);
    if (!zip64)
    {
        return "PK\5\6" + disks + Little(count, 2) + Little(count, 2) + Little(size, 4) + Little(offset, 4) +
               Little(comment.size(), 2) + comment;
    }
    const std::string record = Little(45, 2) + Little(45, 2) + disks + disks + Little(count, 8) + Little(count, 8) +
                               Little(size, 8) + Little(offset, 8);
    // The record's size, 44, leaves out its signature and the size field itself. The locator
    // behind it points to offset + size, where the directory ends and this record starts. The
    // plain end record still comes last, with its fields marked.
    return "PK\6\6" + Little(record.size(), 8) + record + "PK\6\7" + disks + Little(offset + size, 8) + Little(1, 4) +
           EndRecords(kInZip64Field, kInZip64Field, kInZip64Field, false, comment);
}

} // namespace

std::string Little(std::uint64_t value, int bytes)
{
    std::string text;
    for (; bytes > 0; --bytes, value >>= 8)
    {
        // Keeps the lowest byte, and bytes beyond the requested number are dropped: Little(0x1234,
        // 2) gives 34 12.
        text += char(value);
    }
    return text;
}

std::string MakeZip(const ZipEntries& entries, const ZipOptions& options)
{
    std::string body;
    std::string directory;
    for (const auto& [name, content] : entries)
    {
        const std::string data = options.deflate ? Deflated(content) : content;
        // A false size changes the claim alone: the data, its packed size and the checksum remain
        // those of the real content.
        const std::uint64_t size = options.falseSizes.contains(name) ? options.falseSizes.at(name) : content.size();
        const std::string checksum = Checksum(content);
        const std::string sizes =
            Little(options.zip64 ? kInZip64Field : data.size(), 4) + Little(options.zip64 ? kInZip64Field : size, 4);
        const std::string extra =
            (options.zip64 ? Little(1, 2) + Little(16, 2) + Little(size, 8) + Little(data.size(), 8) : "") +
            (options.unicodePaths.contains(name) ? UnicodePathField(name, options.unicodePaths.at(name)) : "");
        const std::string versionToDate =
            Little(options.zip64 ? 45 : 20, 2) +
            Little((options.dataDescriptors ? 8 : 0) | (options.namedInUtf8 ? 0x800 : 0), 2) +
            Little(options.deflate ? 8 : 0, 2) + Little(0x00210000, 4);
        const std::string lengths = Little(name.size(), 2) + Little(extra.size(), 2);
        const std::string localName = options.localNames.contains(name) ? options.localNames.at(name) : name;

        // Must come before the body grows, while body.size() is still where this entry's local
        // header will start.
        directory += "PK\1\2" + Little(45, 2) + versionToDate + checksum + sizes + lengths + Little(0, 10) +
                     Little(options.offset + body.size(), 4) + name + extra;
        // With descriptors, the checksum and both sizes are zero here and follow the data instead.
        // "\10" is octal, the byte 8.
        body += "PK\3\4" + versionToDate + (options.dataDescriptors ? Little(0, 12) : checksum + sizes) +
                Little(localName.size(), 2) + Little(extra.size(), 2) + localName + extra + data +
                (options.dataDescriptors ? "PK\7\10" + checksum + sizes : "");
    }
    return body + directory +
           EndRecords(entries.size(), options.offset + body.size(), directory.size(), options.zip64, options.comment);
}

ZipEntries ReadZip(const std::filesystem::path& file)
{
    const auto require = [&](bool condition) {
        if (!condition)
        {
            throw std::runtime_error(file.string() + " is no sound archive");
        }
    };

    const std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, nullptr),
                                                           zip_discard);
    require(archive != nullptr);

    ZipEntries entries;
    zip_stat_t entry;
    for (zip_uint64_t index = 0; zip_stat_index(archive.get(), index, ZIP_FL_ENC_RAW, &entry) == 0; ++index)
    {
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> source(zip_fopen_index(archive.get(), index, 0),
                                                                       zip_fclose);
        std::string& content = entries[entry.name];
        content.resize(entry.size);
        char beyondTheEnd = 0;
        // The extra read must find the end, so an entry longer than its stated size fails.
        // Reaching the end also makes libzip compare the checksum.
        require(source && zip_fread(source.get(), content.data(), entry.size) == zip_int64_t(entry.size) &&
                zip_fread(source.get(), &beyondTheEnd, 1) == 0);
    }
    return entries;
}
