#include "host/CallHooks.h"
#include "host/StopSignals.h"
#include "kernel/Unicode.h"
#include "opc/PackageError.h"
#include "opc/PackageWriter.h"
#include "opc/XpsStructure.h"
#include "support/Files.h"
#include "support/XpsJob.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <map>
#include <optional>
#include <thread>
#include <vector>

using namespace Platform;

namespace
{

constexpr char kDocument[] = "Documents/1/Document.fdoc";
constexpr char kFirstPage[] = "Documents/1/Pages/1.fpage";

std::string DocumentOf(const std::string& children)
{
    return "<FixedDocument xmlns='http://schemas.microsoft.com/xps/2005/06'>" + children + "</FixedDocument>";
}

// A job of two pages, with some entries replaced or added, and one removed.
ZipEntries Job(ZipEntries changes = {}, const std::string& removed = {})
{
    changes.merge(XpsJob::WithPages(2).Entries());
    changes.erase(removed);
    return changes;
}

std::string Text(const std::vector<BYTE>& bytes)
{
    return std::string(AsText(bytes));
}

constexpr std::size_t kEndRecordLength = 22;

ZipEntries WithSmallParts(int count, ZipEntries entries = {})
{
    for (int part = 0; part < count; ++part)
    {
        entries["Small part " + std::to_string(part) + ".bin"] = "";
    }
    return Job(entries);
}

// The fields of an archive's end record that give the number of entries, and the size and place of the directory.
std::string TrueDirectoryOf(const std::string& archive)
{
    return archive.substr(archive.size() - kEndRecordLength + 8, 12);
}

// A comment that is all end records, each claiming a directory by these fields.
std::string EndRecords(const std::string& claim)
{
    std::string comment;
    while (comment.size() + kEndRecordLength <= 0xFFFF)
    {
        comment += "PK\5\6" + Little(0, 4) + claim + Little(0, 2);
    }
    return comment;
}

// The package format's own rules for the content types, among them the characters that a part name and an extension
// may hold and that a segment ends in no dot.
constexpr char kContentTypesSchema[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
    xmlns="http://schemas.openxmlformats.org/package/2006/content-types"
    targetNamespace="http://schemas.openxmlformats.org/package/2006/content-types" elementFormDefault="qualified">
  <xs:simpleType name="Extension"><xs:restriction base="xs:string">
    <xs:pattern value="([!$&amp;'\(\)\*\+,:=]|(%[0-9a-fA-F][0-9a-fA-F])|[:@]|[a-zA-Z0-9\-\._~])+"/>
  </xs:restriction></xs:simpleType>
  <xs:simpleType name="PartName"><xs:restriction base="xs:anyURI">
    <xs:pattern value="(/([a-zA-Z0-9\-._~!$&amp;'()*+,;=:@]|%[0-9A-Fa-f]{2})*([a-zA-Z0-9\-_~!$&amp;'()*+,;=:@]|%[0-9A-Fa-f]{2}))+"/>
  </xs:restriction></xs:simpleType>
  <xs:element name="Types"><xs:complexType><xs:choice minOccurs="0" maxOccurs="unbounded">
    <xs:element name="Default"><xs:complexType>
      <xs:attribute name="Extension" type="Extension" use="required"/>
      <xs:attribute name="ContentType" type="xs:string" use="required"/>
    </xs:complexType></xs:element>
    <xs:element name="Override"><xs:complexType>
      <xs:attribute name="PartName" type="PartName" use="required"/>
      <xs:attribute name="ContentType" type="xs:string" use="required"/>
    </xs:complexType></xs:element>
  </xs:choice></xs:complexType></xs:element>
</xs:schema>)";

// What xmllint finds wrong with the content types of a package; empty when they follow the schema.
std::string ComplaintsAboutContentTypes(const std::filesystem::path& package)
{
    const TemporaryFolder folder;
    WriteFile(folder / "types.xsd", kContentTypesSchema);
    WriteFile(folder / "types.xml", ReadZip(package).at("[Content_Types].xml"));
    const CommandResult result = RunCommand("xmllint --noout --schema " + (folder / "types.xsd").string() + " " +
                                            (folder / "types.xml").string());
    return result.status == 0 ? "" : result.errors;
}

// Counts the reads of an archive's file while it lives. libzip reads every directory that it weighs and the local
// headers that it weighs them by, so the work that planted end records would cost shows in reads, which a slow machine
// does not change as it changes time. Reads past a bound fail, so that where that work is done a test still ends soon.
class ReadCount
{
public:
    int Reads() const { return m_reads; }

private:
    static constexpr int kMostReads = 100000;
    int m_reads = 0;
    const PlatformHost::ScopedCallHook m_hook{"ReadFile", [this] { return ++m_reads > kMostReads ? E_FAIL : S_OK; }};
};

class PackageTest : public testing::Test
{
protected:
    const std::filesystem::path& Store(const std::string& archive)
    {
        WriteFile(m_file, archive);
        return m_file;
    }

    // Reads and copies all of the package.
    std::string ReasonForRefusing(const std::string& archive)
    {
        try
        {
            const Package package(Store(archive));
            ReadXpsStructure(package);
            PackageWriter(m_copy).CopyRemaining(package);
            return "accepted";
        }
        catch (const PackageError& error)
        {
            return error.what();
        }
    }

    const TemporaryFolder m_folder;
    const std::filesystem::path m_file = m_folder / "in.xps";
    const std::filesystem::path m_copy = m_folder / "out.xps";
};

// A little-endian field of a record.
std::uint64_t FieldAt(const std::string& bytes, std::size_t at, int length)
{
    std::uint64_t value = 0;
    for (int i = length - 1; i >= 0; --i)
    {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The directory of an archive that has no comment, which stands just before its end record.
std::string DirectoryOf(const std::string& archive)
{
    const std::uint64_t size = FieldAt(archive, archive.size() - 10, 4);
    return archive.substr(archive.size() - kEndRecordLength - size, size);
}

// The entries of a directory in its order, each by its name, with its record.
std::vector<std::pair<std::string, std::string>> EntriesOf(const std::string& directory)
{
    constexpr std::size_t kEntryLength = 46;
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::size_t at = 0; at < directory.size();)
    {
        const std::uint64_t nameLength = FieldAt(directory, at + 28, 2);
        const std::size_t length =
            kEntryLength + nameLength + FieldAt(directory, at + 30, 2) + FieldAt(directory, at + 32, 2);
        entries.emplace_back(directory.substr(at + kEntryLength, nameLength), directory.substr(at, length));
        at += length;
    }
    return entries;
}

// An end record that claims a directory of so many entries, of that size, at that place.
std::string EndRecordOf(std::uint64_t entries, std::uint64_t size, std::uint64_t offset)
{
    return "PK\5\6" + Little(0, 4) + Little(entries, 2) + Little(entries, 2) + Little(size, 4) + Little(offset, 4) +
           Little(0, 2);
}

// An archive of `parts` and "pad.bin", the last, which holds a second archive of `planted` and then end records that
// claim the second one's directory, all before the true directory.
std::string WithEndRecordsBeforeItsDirectory(const ZipEntries& parts, const ZipEntries& planted, std::size_t records)
{
    const auto pad = [&](std::uint64_t offset) {
        const std::string second = MakeZip(planted, {.deflate = false, .offset = offset});
        const std::string directory = DirectoryOf(second);
        const std::string record =
            EndRecordOf(planted.size(), directory.size(), offset + second.size() - kEndRecordLength - directory.size());
        std::string content = second.substr(0, second.size() - kEndRecordLength);
        for (std::size_t count = 0; count < records; ++count)
        {
            content += record;
        }
        return content;
    };
    ZipEntries entries = parts;
    entries["pad.bin"] = pad(0); // which has the same size wherever it stands
    const std::string directory = DirectoryOf(MakeZip(entries, {.deflate = false}));
    const std::size_t padRecord = directory.rfind("PK\1\2"); // the pad's name comes last
    constexpr std::size_t kLocalHeaderLength = 30;
    entries["pad.bin"] = pad(FieldAt(directory, padRecord + 42, 4) + kLocalHeaderLength + std::size("pad.bin") - 1);
    return MakeZip(entries, {.deflate = false});
}

// A comment of Zip64 end records, each claiming all of the file before the true end record as a directory of as many
// entries as it could hold: libzip would set up that many for each.
std::string Zip64EndRecords(const std::string& plain)
{
    const std::uint64_t directoryEnd = plain.size() - kEndRecordLength;
    constexpr std::uint64_t kShortestDirectoryEntry = 46;
    const std::uint64_t claimedEntries = directoryEnd / kShortestDirectoryEntry;
    std::string comment = "PK\6\6" + Little(44, 8) + Little(45, 2) + Little(45, 2) + Little(0, 8) +
                          Little(claimedEntries, 8) + Little(claimedEntries, 8) + Little(directoryEnd, 8) +
                          Little(0, 8);
    const std::string record =
        "PK\6\7" + Little(0, 4) + Little(plain.size(), 8) + Little(1, 4) + EndRecordOf(0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    while (comment.size() + record.size() <= 0xFFFF)
    {
        comment += record;
    }
    return comment;
}

// A job with "A.bin" and "B.bin", whose directory entry for "A.bin" claims extra fields and a comment of 0x4B50 and
// 0x0605 bytes, which read as an end record's signature. Every reader takes B's entry after that comment; only where
// the signature's first byte is altered do the extra fields end 80 bytes sooner, and an entry for "Smuggled.bin",
// whose local header lies among the others, begins 80 bytes before B's and covers it with its comment.
std::string WithAnEntryBehindLengthsThatReadAsAnEndRecord()
{
    const std::string archive = MakeZip(
        Job({{"A.bin", "a"}, {"B.bin", "b"}, {"Smuggled.bin", "what no other reader shows"}}), {.deflate = false});
    const std::string all = DirectoryOf(archive);
    const std::uint64_t dataEnd = archive.size() - kEndRecordLength - all.size();
    const std::vector<std::pair<std::string, std::string>> order = EntriesOf(all);
    std::map<std::string, std::string> entries(order.begin(), order.end());
    constexpr std::size_t kShift = 0x50;
    const std::string& b = entries["B.bin"];
    std::string hidden = entries["Smuggled.bin"];
    hidden.replace(32, 2, Little(kShift - hidden.size() + b.size(), 2));
    hidden += std::string(kShift - hidden.size(), '\0');
    std::string a = entries["A.bin"];
    const std::string fields = Little(0xCAFE, 2) + Little(0x4B00 - 4, 2) + std::string(0x4B00 - 4, '\0') +
                               Little(0xCAFF, 2) + Little(kShift - 4, 2) + std::string(kShift - 4, '\0');
    a.replace(30, 4, "PK\5\6");
    a += fields + std::string(0x0605 - kShift, 'c') + hidden;
    std::string directory;
    std::size_t count = 0;
    for (const auto& [name, entry] : order)
    {
        if (name != "Smuggled.bin")
        {
            directory += name == "A.bin" ? a : entry;
            ++count;
        }
    }
    return archive.substr(0, dataEnd) + directory + EndRecordOf(count, directory.size(), dataEnd);
}

// A job with "Z.bin", whose directory, where the Zip64 end record before it says, begins at 0x06054B50, so that the
// record's offset field reads as an end record's signature. Only where that signature's first byte is altered does the
// directory begin 80 bytes sooner, with an entry for "Smuggled.bin" in place of the last, that of "Z.bin".
std::string WithAZip64EndRecordBeforeItsDirectoryWhoseOffsetReadsAsASignature()
{
    const std::string archive =
        MakeZip(Job({{"Z.bin", "z"}, {"Smuggled.bin", "what no other reader shows"}}), {.deflate = false});
    const std::string all = DirectoryOf(archive);
    const std::uint64_t dataEnd = archive.size() - kEndRecordLength - all.size();
    constexpr std::size_t kShift = 0x50;
    constexpr std::uint64_t kDirectory = 0x06054B50;
    std::string shown;
    std::string hidden;
    std::string last;
    std::size_t count = 0;
    for (auto [name, entry] : EntriesOf(all))
    {
        if (name == "Z.bin" || name == "Smuggled.bin")
        {
            const std::size_t length = entry.size();
            entry.replace(32, 2, Little(FieldAt(entry, 32, 2) + kShift - length, 2));
            entry += std::string(kShift - length, '\0');
        }
        (name == "Smuggled.bin" ? hidden : name == "Z.bin" ? last : shown) += entry;
        count += name != "Smuggled.bin";
    }
    shown += last;
    const std::uint64_t zip64End = kDirectory - kShift - 56;
    std::string file = archive.substr(0, dataEnd);
    file.resize(zip64End, '\0');
    file += "PK\6\6" + Little(44, 8) + Little(45, 2) + Little(45, 2) + Little(0, 8) + Little(count, 8) +
            Little(count, 8) + Little(shown.size(), 8) + Little(kDirectory, 8);
    file += hidden + shown;
    file += "PK\6\7" + Little(0, 4) + Little(zip64End, 8) + Little(1, 4) + EndRecordOf(0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    return file;
}

// A job, and before it a copy with a part more, whose directory the job's end record claims by its place in the file.
// Other readers take the job's directory, which ends where the record begins, and the copy for bytes in front of it.
std::string WithACopyInFrontWhoseDirectoryItsEndRecordClaims()
{
    const std::string copy = MakeZip(Job({{"Smuggled.bin", "what no other reader shows"}}), {.deflate = false});
    const std::string copyDirectory = DirectoryOf(copy);
    const std::string job = MakeZip(Job(), {.deflate = false, .offset = copy.size() - kEndRecordLength});
    const std::size_t copyEntries = Job().size() + 1;
    return copy.substr(0, copy.size() - kEndRecordLength) + job.substr(0, job.size() - kEndRecordLength) +
           EndRecordOf(copyEntries, copyDirectory.size(), copy.size() - kEndRecordLength - copyDirectory.size());
}

// A job with a part that only an earlier directory names. Both directories name the same first and last local headers,
// so libzip weighs them the same; the last end record claims the one without the part.
std::string WithAnEarlierDirectoryOfTheSameWeight()
{
    const std::string archive = MakeZip(Job({{"Smuggled.bin", "what no other reader shows"}}), {.deflate = false});
    const std::string all = DirectoryOf(archive);
    const std::uint64_t dataEnd = archive.size() - kEndRecordLength - all.size();
    std::string shown;
    std::size_t shownCount = 0;
    std::size_t allCount = 0;
    for (const auto& [name, entry] : EntriesOf(all))
    {
        ++allCount;
        if (name != "Smuggled.bin")
        {
            shown += entry;
            ++shownCount;
        }
    }
    return archive.substr(0, dataEnd) + all + EndRecordOf(allCount, all.size(), dataEnd) + shown +
           EndRecordOf(shownCount, shown.size(), dataEnd + all.size() + kEndRecordLength);
}

} // namespace

TEST_F(PackageTest, CopiesEveryFormOfArchiveUnchanged)
{
    ZipEntries expected = Job({{"Empty.bin", ""}, {"NoExtension", "x"}});
    for (const ZipOptions& options : {ZipOptions(), {.deflate = false}, {.dataDescriptors = true}, {.zip64 = true}})
    {
        const Package package(Store(MakeZip(expected, options)));
        PackageWriter writer(m_copy);
        writer.CopyRemaining(package);
        writer.Commit();

        ZipEntries copy = ReadZip(m_copy);
        copy["[Content_Types].xml"] = expected["[Content_Types].xml"];
        EXPECT_EQ(copy, expected);
        EXPECT_EQ(ReadXpsStructure(Package(m_copy)).documents.at(0).pages.size(), 2u);
    }
}

TEST_F(PackageTest, JoinsPiecesInTheOrderOfTheirNumbers)
{
    ZipEntries entries = Job({}, "[Content_Types].xml");
    const std::string types = Job().at("[Content_Types].xml");
    entries["[Content_Types].xml/[0].piece"] = types.substr(0, 20);
    entries["[content_types].xml/[1].LAST.piece"] = types.substr(20);
    for (int piece = 0; piece < 11; ++piece)
    {
        entries["Long.bin/[" + std::to_string(piece) + "].piece"] = std::string(1, char('a' + piece));
    }
    entries["Long.bin/[11].last.piece"] = "!";

    const Package package(Store(MakeZip(entries)));
    PackageWriter writer(m_copy);
    writer.CopyRemaining(package);
    writer.Commit();
    EXPECT_EQ(package.ContentType(PartName("/Long.bin")), ContentTypes::kUnknown);
    EXPECT_EQ(ReadZip(m_copy).at("Long.bin"), "abcdefghijk!");
}

TEST_F(PackageTest, FindsPagesHoweverTheirNamesAreSpeltInUtf16Markup)
{
    const std::wstring markup = L"\uFEFF" + FromUtf8(DocumentOf(R"(
        <PageContent Source="../1/PAGES/%31.FPage" Width="816"/>
        <PageContent Source="/My page.fpage">
            <PageContent.LinkTargets><LinkTarget Name="A&amp;B"/></PageContent.LinkTargets>
        </PageContent>)"));
    const Package package(Store(MakeZip(Job({{kDocument, Text(ToUtf16LeBytes(markup))}, {"My page.fpage", ""}}))));

    const std::vector<XpsPageEntry> pages = ReadXpsStructure(package).documents.at(0).pages;
    EXPECT_EQ(Text(DocumentMarkup(kOpenXps, pages)),
              R"(<?xml version="1.0" encoding="UTF-8"?><FixedDocument xmlns="http://schemas.openxps.org/oxps/v1.0">)"
              R"(<PageContent Source="/Documents/1/Pages/1.fpage" Width="816"/><PageContent Source="/My%20page.fpage">)"
              R"(<PageContent.LinkTargets><LinkTarget Name="A&amp;B"/></PageContent.LinkTargets></PageContent>)"
              R"(</FixedDocument>)");
}

TEST_F(PackageTest, EntriesThatCouldEscapeAFolderAreNoParts)
{
    const Package package(Store(MakeZip(Job({{"../up.bin", ""}, {"/root.bin", ""}, {"a\\b.bin", ""}, {"Dir/", ""}}))));
    EXPECT_EQ(package.PartNames().size(), 4u);
}

// libzip shows a NUL in a name as a space, which a part name can hold only escaped.
TEST_F(PackageTest, AnEntryWhoseNameNoPartCanHaveIsAPartOnlyWhereItsTypeIsDeclared)
{
    using namespace std::string_literals;
    struct Case
    {
        std::string entry;
        std::string overridden; // a PartName of the input's content types
        const char* part;       // nothing where the entry is no part
    };
    // Escaped, these names are up to three times as long as the limit on a part name allows.
    const std::string spaces = "/Spaces/" + std::string(3000, ' ');
    std::string accents = "/";
    for (int letter = 0; letter < 2000; ++letter)
    {
        accents += "\xC3\xA9";
    }
    const std::string accentsAndSpace = accents + ".b n";
    const Case cases[] = {
        {"Documents/1/Pages/1.fpage\0x"s, "", nullptr},
        {"Documents/1/Pages/page 2.fpage", "", "/Documents/1/Pages/page%202.fpage"},
        {"My page.data", "", nullptr},
        {"My page.data", "/My%20page.data", "/My%20page.data"},
        {"My page.data", "/my PAGE.DATA", "/My%20page.data"},
        {"page.f page", "/page.f%20page", "/page.f%20page"},
        {"page.f page", "", nullptr},
        {"a{b}", "", nullptr},
        {"100%", "", nullptr},
        {"100%", "/100%25", "/100%25"},
        {"Caf\xC3\xA9", "", "/Caf%C3%A9"},
        {"a%41.bin", "", "/aA.bin"},
        {spaces.substr(1), spaces, spaces.c_str()},
        {accentsAndSpace.substr(1), accentsAndSpace, accentsAndSpace.c_str()},
        {accents.substr(1), "", accents.c_str()},
        {"ab.b;n", "", "/ab.b;n"},
    };
    const std::size_t partCount = Package(Store(MakeZip(Job()))).PartNames().size();
    for (const auto& [entry, overridden, part] : cases)
    {
        std::string types = Job().at("[Content_Types].xml");
        if (!overridden.empty())
        {
            types.insert(types.rfind("</"), "<Override PartName='" + overridden + "' ContentType='text/plain'/>");
        }
        const Package package(Store(MakeZip(Job({{entry, "x"}, {"[Content_Types].xml", types}}))));
        EXPECT_EQ(package.PartNames().size(), partCount + (part ? 1 : 0)) << entry;

        PackageWriter writer(m_copy);
        writer.CopyRemaining(package);
        writer.Commit();
        const std::string shown = entry.find('\0') == std::string::npos ? entry : "Documents/1/Pages/1.fpage x";
        EXPECT_EQ(ReadZip(m_copy).contains(shown), part != nullptr) << entry;
        EXPECT_EQ(ComplaintsAboutContentTypes(m_copy), "") << entry;
        if (part)
        {
            const std::string type = package.ContentType(PartName(part));
            EXPECT_EQ(Package(m_copy).ContentType(PartName(part)), type.empty() ? ContentTypes::kUnknown : type);
        }
    }
}

TEST_F(PackageTest, TakesTheNamesOfTheirUnicodePathFields)
{
    const ZipEntries entries = Job({{"Caf\x82.png", ""}, {"My page.fpage", ""}});
    const Package package(Store(MakeZip(entries, {.unicodePaths = {{"Caf\x82.png", "Caf\xC3\xA9.png"}}})));
    EXPECT_TRUE(package.Contains(PartName("/Caf%C3%A9.png")));
    EXPECT_TRUE(package.Contains(PartName("/My%20page.fpage")));

    PackageWriter writer(m_copy);
    writer.CopyRemaining(package);
    writer.Commit();
    EXPECT_TRUE(ReadZip(m_copy).contains("Caf\xC3\xA9.png"));
}

// As libzip reads them, where other readers differ: a Unicode path field counts also beside a name flagged as UTF-8,
// and a local header's name counts for nothing.
TEST_F(PackageTest, TakesNamesFromTheDirectoryAndItsUnicodePathFieldsAlone)
{
    const ZipEntries entries = Job({{"Stored.png", "one"}, {"Central.png", "two"}});
    const Package package(Store(MakeZip(entries, {.unicodePaths = {{"Stored.png", "Field.png"}},
                                                  .namedInUtf8 = true,
                                                  .localNames = {{"Central.png", "Resources/Local name.png"}}})));
    EXPECT_TRUE(package.Contains(PartName("/Field.png")));
    EXPECT_FALSE(package.Contains(PartName("/Stored.png")));
    EXPECT_TRUE(package.Contains(PartName("/Central.png")));
    EXPECT_FALSE(package.Contains(PartName("/Resources/Local%20name.png")));

    PackageWriter writer(m_copy);
    writer.CopyRemaining(package);
    writer.Commit();
    const ZipEntries copied = ReadZip(m_copy);
    EXPECT_EQ(copied.at("Field.png"), "one");
    EXPECT_EQ(copied.at("Central.png"), "two");
}

// libzip would weigh every end record near the end of the file, spend long on records planted there, and keep the
// first of two directories that weigh the same. It is shown the last record alone, which every other reader takes: the
// archive opens with that record's directory in no more reads than one without planted records takes. It is refused
// where that record claims none just before it, and where another stands after the start of that directory, among what
// libzip reads, which the record could not be hidden from without changing it.
TEST_F(PackageTest, TakesTheDirectoryOfTheLastEndRecordAlone)
{
    const ZipEntries large = WithSmallParts(400, {{"Large part.bin", std::string(16 << 20, 'x')}});
    const std::string plain = MakeZip(large, {.deflate = false});
    const std::string wholeFile =
        Little(large.size(), 2) + Little(large.size(), 2) + Little(plain.size() - kEndRecordLength, 4) + Little(0, 4);
    const ZipEntries smuggling = WithSmallParts(100, {{"Smuggled.bin", "what no other reader shows"}});
    ZipEntries smugglingALot = smuggling;
    for (char name = 'a'; name < 'a' + 20; ++name)
    {
        smugglingALot[std::string(60000, name)] = "";
    }
    const std::size_t jobParts = Package(Store(MakeZip(Job()))).PartNames().size();
    std::string zip64Disagreeing = MakeZip(Job(), {.deflate = false, .zip64 = true});
    EXPECT_EQ(Package(Store(zip64Disagreeing)).PartNames().size(), jobParts);
    constexpr std::size_t kEntryCountInEndRecord = 10;
    zip64Disagreeing.replace(zip64Disagreeing.size() - kEndRecordLength + kEntryCountInEndRecord, 2, Little(1, 2));
    std::size_t padded = 0;
    int plainReads = 0;
    {
        const ReadCount count;
        padded = Package(Store(MakeZip(WithSmallParts(100)))).PartNames().size() + 1;
        plainReads = count.Reads();
    }
    ASSERT_GT(plainReads, 0); // a count that saw no read would let every bound below hold

    struct Case
    {
        const char* records;
        std::string archive;
        std::optional<std::size_t> parts; // none where it is refused
    };
    const Case cases[] = {
        {"filling the comment, each claiming the true directory",
         MakeZip(large, {.deflate = false, .comment = EndRecords(TrueDirectoryOf(plain))}), std::nullopt},
        {"filling the comment, each claiming the whole file",
         MakeZip(large, {.deflate = false, .comment = EndRecords(wholeFile)}), std::nullopt},
        {"filling the comment, each a Zip64 one claiming the whole file",
         MakeZip(large, {.deflate = false, .comment = Zip64EndRecords(plain)}), std::nullopt},
        {"many before the true one, claiming a small directory",
         WithEndRecordsBeforeItsDirectory(WithSmallParts(100), smuggling, 1500), padded},
        {"a few before the true one, claiming a large directory",
         WithEndRecordsBeforeItsDirectory(WithSmallParts(100), smugglingALot, 8), padded},
        {"one before the true one, claiming a directory that weighs the same", WithAnEarlierDirectoryOfTheSameWeight(),
         jobParts},
        {"none but the true one, whose directory holds the signature in an entry's lengths",
         WithAnEntryBehindLengthsThatReadAsAnEndRecord(), std::nullopt},
        {"none but a Zip64 one, whose Zip64 end record before its directory holds the signature",
         WithAZip64EndRecordBeforeItsDirectoryWhoseOffsetReadsAsASignature(), std::nullopt},
        {"none but one that claims the directory of a copy in front of the archive",
         WithACopyInFrontWhoseDirectoryItsEndRecordClaims(), std::nullopt},
        {"none but a Zip64 one that gives another number of entries than its Zip64 end record", zip64Disagreeing,
         std::nullopt},
    };
    for (const auto& [records, archive, parts] : cases)
    {
        SCOPED_TRACE(records);
        Store(archive);
        const ReadCount count;
        if (parts)
        {
            const Package package(m_file);
            EXPECT_EQ(package.PartNames().size(), *parts);
            EXPECT_FALSE(package.Contains(PartName("/Smuggled.bin")));
        }
        else
        {
            EXPECT_THROW(Package{m_file}, PackageError);
        }
        EXPECT_LE(count.Reads(), plainReads);
    }
}

// libzip reads a local header's extra fields only to weigh directories against each other, comparing each field with
// all before it, so headers of many fields would hold it for seconds: an archive that it would weigh two directories
// of is refused before it reads a local header, in no more reads than the archive of one end record takes.
TEST_F(PackageTest, OpensOrRefusesSoonAnArchiveWhoseLocalHeadersHoldManyExtraFields)
{
    std::string fields;
    for (unsigned id = 0x2000; fields.size() + 4 <= 0xFFFF; ++id)
    {
        fields += Little(id, 2) + Little(0, 2);
    }
    std::string archive;
    std::string directory;
    constexpr int kEntries = 16;
    for (int entry = 0; entry < kEntries; ++entry)
    {
        const std::string name = "Small part " + std::to_string(entry) + ".bin";
        const std::string common = Little(0, 2) + Little(0, 2) + Little(0x21, 4) + Little(0, 4) + Little(0, 4) +
                                   Little(0, 4) + Little(name.size(), 2);
        directory += "PK\1\2" + Little(20, 2) + Little(20, 2) + common + Little(4, 2) + Little(0, 2) + Little(0, 2) +
                     Little(0, 2) + Little(0, 4) + Little(archive.size(), 4) + name + Little(0x1000, 2) + Little(0, 2);
        archive += "PK\3\4" + Little(20, 2) + common + Little(fields.size(), 2) + name + fields;
    }
    const std::string record = EndRecordOf(kEntries, directory.size(), archive.size());
    int oneRecordReads = 0;
    {
        const ReadCount count;
        // Opened, then refused as it holds no package.
        EXPECT_EQ(ReasonForRefusing(archive + directory + record), "not an XPS package: it has no [Content_Types].xml");
        oneRecordReads = count.Reads();
    }
    ASSERT_GT(oneRecordReads, 0);
    Store(archive + directory + record + record);
    const ReadCount count;
    try
    {
        const Package package(m_file);
        ADD_FAILURE() << "an archive of two end records, one in its directory, opened";
    }
    catch (const PackageError& error)
    {
        EXPECT_EQ(error.Code(), OPC_E_ZIP_CORRUPTED_ARCHIVE);
    }
    EXPECT_LE(count.Reads(), oneRecordReads);
}

// The signal is looked for every so many reads, and after a while without one, as libzip may work long between two.
TEST_F(PackageTest, AStopSignalEndsTheOpeningOfAnArchive)
{
    Store(MakeZip(WithSmallParts(2000), {.deflate = false}));
    struct Case
    {
        int stoppingRead;
        std::chrono::milliseconds eachRead;
        int latestRead;
    };
    const Case cases[] = {
        {1000, std::chrono::milliseconds(0), 1000 + 1024},
        {1, std::chrono::milliseconds(11), 2},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.stoppingRead);
        const PlatformHost::StopSignals signals;
        int reads = 0;
        const PlatformHost::ScopedCallHook stop("ReadFile", [&] {
            if (++reads == test.stoppingRead)
            {
                raise(SIGTERM);
            }
            std::this_thread::sleep_for(test.eachRead);
            return S_OK;
        });
        try
        {
            const Package package(m_file);
            ADD_FAILURE() << "the archive opened";
        }
        catch (const PackageError& error)
        {
            EXPECT_EQ(error.Code(), E_ABORT);
            EXPECT_STREQ(error.what(), "was stopped while it was being opened");
        }
        EXPECT_EQ(signals.Received(), SIGTERM);
        EXPECT_LE(reads, test.latestRead);
    }
}

// A stop signal fails the next part that is written or copied, or the reads of Commit, and leaves the file as it was.
TEST_F(PackageTest, AStopSignalEndsTheWritingOfAPackage)
{
    const std::string original = MakeZip(Job());
    const Package package(Store(original));
    enum class Step
    {
        Add,
        Copy,
        Commit,
    };
    for (const Step stopping : {Step::Add, Step::Copy, Step::Commit})
    {
        SCOPED_TRACE(static_cast<int>(stopping));
        const PlatformHost::StopSignals signals;
        // As another process sends it, so that the watching thread takes it.
        const auto stopAt = [&](Step step) {
            if (step == stopping && signals.Received() == 0)
            {
                kill(getpid(), SIGTERM);
                while (signals.Received() == 0)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
        };
        const PlatformHost::ScopedCallHook stopWhileCommitting("ReadFile", [&] {
            stopAt(Step::Commit);
            return S_OK;
        });
        try
        {
            PackageWriter writer(m_file);
            stopAt(Step::Add);
            writer.Add(PartName("/extra.bin"), ContentTypes::kUnknown, AsBytes("extra"));
            stopAt(Step::Copy);
            writer.CopyRemaining(package);
            writer.Commit();
            ADD_FAILURE() << "the package was written";
        }
        catch (const PackageError& error)
        {
            EXPECT_EQ(error.Code(), E_ABORT);
            EXPECT_STREQ(error.what(), "was stopped while it was being written");
        }
        EXPECT_EQ(ReadFile(m_file), original);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}), 1);
    }
}

TEST_F(PackageTest, RefusesHostileAndBrokenPackagesWithAReason)
{
    const std::string sound = MakeZip(Job(), {.deflate = false});
    std::string flipped = sound;
    flipped[flipped.find("#336699")] = '!';
    const std::string page = "the part /Documents/1/Pages/1.fpage ";
    const std::string document = "the part /Documents/1/Document.fdoc ";
    ZipEntries manyParts;
    ZipOptions manyLargeParts;
    for (const char* name : {"a", "b"})
    {
        manyParts[name] = "";
        manyLargeParts.falseSizes[name] = kMaxPartSize;
    }

    const std::pair<std::string, std::string> cases[] = {
        {"%PDF-1.7 and more than twenty-two bytes", "not a ZIP archive, or cut short"},
        {sound.substr(0, sound.size() / 2), "not a ZIP archive, or cut short"},
        {flipped, page + "is damaged (CRC error)"},
        {MakeZip(Job(), {.falseSizes = {{kFirstPage, 10}}}),
         page + "is damaged (it inflates beyond its declared size)"},
        {MakeZip(Job(), {.falseSizes = {{kFirstPage, 9999}}}), page + "is damaged (it is cut short)"},
        {MakeZip(Job(), {.falseSizes = {{kFirstPage, kMaxPartSize + 1}}}), page + "is larger than 256 MiB"},
        {MakeZip(Job(), {.falseSizes = {{kDocument, kMaxStructurePartSize + 1}}}), document + "is larger than 16 MiB"},
        {MakeZip(Job(manyParts), manyLargeParts), "the parts inflate out of all proportion to the file"},
        {MakeZip(Job({}, "[Content_Types].xml")), "not an XPS package: it has no [Content_Types].xml"},
        {MakeZip(Job({}, "_rels/.rels")), "not an XPS package: it has no document sequence"},
        {MakeZip(Job({}, kFirstPage)), page + "is missing"},
        {MakeZip(Job({{"documents/1/pages/1.FPAGE", ""}})), page + "occurs twice"},
        {MakeZip(Job({{"a/[0].piece", ""}, {"a/[2].last.piece", ""}})), "a piece of the part /a is missing"},
        {MakeZip(Job({{"a/[0].piece", ""}})), "a piece of the part /a is missing"},
        {MakeZip(Job({{kDocument, "<FixedDocument/>"}})), document + "holds no FixedDocument element"},
        {MakeZip(Job({{kDocument, "<!DOCTYPE a [<!ENTITY e 'e'>]>" + DocumentOf("&e;")}})),
         document + "is not well-formed"},
        {MakeZip(Job({{kDocument, "<?xml version='1.0' encoding='ISO-8859-1'?>" + DocumentOf("<!-- \xE9 -->")}})),
         document + "is not well-formed XML (The text is not UTF-8 or UTF-16)"},
        {MakeZip(Job({{kDocument, "<?xml version='1.0' encoding='ISO-8859-1'?>" + DocumentOf("<!-- \xC3\xA9 -->")}})),
         document + "is not well-formed XML (The text is not UTF-8 or UTF-16)"},
        {MakeZip(Job({{kDocument, "<?xml version='1.0' encoding='UTF-7'?>" + DocumentOf("<!-- +AOk- -->")}})),
         document + "is not well-formed XML (The text is not UTF-8 or UTF-16)"},
        {MakeZip(Job({{kDocument, "<?xml version='1.0' encoding='ISO-8859-1'?>" + Job().at(kDocument)}})), "accepted"},
        {MakeZip(Job({{kDocument, "<?xml version='1.0' encoding='Shift_JIS'?>" + DocumentOf("<!-- C:\\cafe~1 -->")}})),
         "accepted"}, // as ICU reads it, with a backslash and a tilde
        {MakeZip(Job({{kDocument, "<?xml version='1.0' encoding='IBM864'?>" + DocumentOf("<!-- 50% -->")}})),
         "accepted"},
        {MakeZip(Job({{kDocument, "<?xml version='1.0' encoding='no-such-encoding'?>" + Job().at(kDocument)}})),
         document + "is not well-formed XML (The text declares the encoding \"no-such-encoding\", which is not known)"},
        {MakeZip(Job({{kDocument, Text(ToUtf16LeBytes(FromUtf8(Job().at(kDocument)))) + "X"}})),
         document + "is not well-formed XML (The text is not UTF-16)"},
        {MakeZip(Job({{"[Content_Types].xml", Text(ToUtf16LeBytes(FromUtf8(Job().at("[Content_Types].xml")))) + "X"}})),
         "the part [Content_Types].xml is not well-formed XML (The text is not UTF-16)"},
        {MakeZip(Job({{kDocument, DocumentOf("<PageContent/>")}})), document + "refers to no part name"},
        {MakeZip(Job({{kDocument, DocumentOf("<PageContent Source='Document.fdoc'/>")}})),
         document + "is used more than once"},
        {MakeZip(Job({{kDocument, DocumentOf("<PageContent Source='/a.png'/>")}, {"a.png", ""}})),
         "the part /a.png is no page"},
    };
    for (const auto& [archive, reason] : cases)
    {
        EXPECT_EQ(ReasonForRefusing(archive).substr(0, reason.size()), reason);
    }
}

TEST(Relationships, ShortTargetsInALongFolderCannotFillTheMemory)
{
    const PartName source("/" + std::string(4000, 'x') + "/1.fpage");
    std::string targets;
    for (int count = 0; count < 4200; ++count)
    {
        targets += "<Relationship Target='a'/>";
    }
    const std::string markup = "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>" +
                               targets + "</Relationships>";
    EXPECT_EQ(Relationships(PartName("/1.fpage"), AsBytes(markup)).Entries().size(), 4200U);
    EXPECT_THROW(Relationships(source, AsBytes(markup)), PackageError);
}

TEST_F(PackageTest, WritesContentTypesAndRelationshipsThatReadBack)
{
    const PartName page("/P/1.xml");
    Relationships relationships(page, AsBytes(R"(<Relationships
        xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
        <Relationship Id="R2" Type="link" Target="a?b&amp;c" TargetMode="External"/>
        <Relationship Id="X" Type="font" Target="../F"/></Relationships>)"));
    relationships.Add("font", PartName("/f"));
    EXPECT_FALSE(relationships.IsModified());
    relationships.Add("ticket", PartName("/T.XML"));
    relationships.Remove("ticket");
    relationships.Add("ticket", PartName("/T.XML"));
    relationships.Add("ticket", PartName("/t.xml"));
    relationships.Add("image", PartName("/Caf\xC3\xA9 1.x y"));

    PackageWriter writer(m_copy);
    writer.Add(page, ContentTypes::kPage, AsBytes("page"));
    writer.Add(PartName("/T.XML"), ContentTypes::kPrintTicket, AsBytes("ticket"));
    writer.Add(PartName("/F"), ContentTypes::kFont, {});
    writer.Add(PartName("/Caf\xC3\xA9 1.x y"), ContentTypes::kPng, {});
    writer.AddRelationships(page, relationships);
    EXPECT_THROW(writer.Add(PartName("/t.xml"), ContentTypes::kPrintTicket, {}), PackageError);
    EXPECT_EQ(Text(writer.ReadBack(PartName("/t.xml"))), "ticket");
    writer.Commit();

    const Package package(m_copy);
    EXPECT_EQ(package.ContentType(page), ContentTypes::kPage);
    EXPECT_EQ(package.ContentType(PartName("/T.XML")), ContentTypes::kPrintTicket);
    EXPECT_EQ(package.ContentType(PartName("/F")), ContentTypes::kFont);
    EXPECT_EQ(package.ContentType(PartName("/Caf%C3%A9%201.x%20y")), ContentTypes::kPng);
    EXPECT_EQ(ComplaintsAboutContentTypes(m_copy), "");
    EXPECT_EQ(Text(package.RelationshipsOf(page).Markup()),
              R"(<?xml version="1.0" encoding="UTF-8"?>)"
              R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
              R"(<Relationship Id="R2" Type="link" Target="a?b&amp;c" TargetMode="External"/>)"
              R"(<Relationship Id="X" Type="font" Target="../F"/>)"
              R"(<Relationship Id="R3" Type="ticket" Target="/T.XML"/>)"
              R"(<Relationship Id="R4" Type="image" Target="/Caf%C3%A9%201.x%20y"/></Relationships>)");
    EXPECT_EQ(package.RelationshipsOf(page).FirstTarget("image"), PartName("/Caf\xC3\xA9 1.x y"));
}

TEST_F(PackageTest, ReplacesTheFileThatItReadsOnlyWhenAllIsWritten)
{
    const std::string original = MakeZip(Job());
    const Package package(Store(original));
    const auto rewrite = [&] {
        PackageWriter writer(m_file);
        writer.CopyRemaining(package);
        writer.Commit();
    };
    {
        const PlatformHost::ScopedCallFailure fullDisk("WriteFile", HRESULT_FROM_WIN32(ERROR_DISK_FULL));
        EXPECT_THROW(rewrite(), PackageError);
    }
    EXPECT_EQ(ReadFile(m_file), original);

    rewrite();
    EXPECT_NE(ReadFile(m_file), original);
    EXPECT_EQ(Text(package.Read(PartName(kFirstPage))), ReadZip(m_file).at(kFirstPage));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}), 1);
}
