// What neither example can work with gives exit status 1, one line that names the file at fault, and no output.
#include "opc/Package.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/SchemaXml.h"
#include "support/XpsJob.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <set>

namespace fs = std::filesystem;

namespace
{

const std::string kDocument = "Documents/1/Document.fdoc";
const std::string kLastPage = "Documents/1/Pages/2.fpage";

ZipEntries SoundJob()
{
    return XpsJob::WithPages(2).Entries();
}

std::string JobWithPart(const std::string& name, const std::string& content)
{
    ZipEntries entries = SoundJob();
    entries[name] = content;
    return MakeZip(entries);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    return text.replace(text.rfind(from), from.size(), to);
}

std::string JobWithEdit(const std::string& name, const std::string& from, const std::string& to)
{
    return JobWithPart(name, Replaced(SoundJob().at(name), from, to));
}

// Each part claims to be as large as a part may be.
std::string JobThatInflates()
{
    ZipEntries entries = SoundJob();
    ZipOptions options;
    for (const char* name : {"a.bin", "b.bin", "c.bin", "d.bin", "e.bin"})
    {
        entries[name] = "0";
        options.falseSizes[name] = 256U << 20;
    }
    return MakeZip(entries, options);
}

class BadInput : public testing::Test
{
protected:
    BadInput() { create_directory(m_folder / "out"); }

    // Runs in the test's folder, after some shell commands.
    void ExpectFailure(const std::string& program, const std::string& arguments, const std::string& message,
                       const std::string& preparation = {})
    {
        SCOPED_TRACE(program + " " + arguments);
        const std::set<fs::path> before = Files();
        const CommandResult result = RunCommand("cd '" + m_folder.Path().string() + "'; " + preparation +
                                                "timeout 600 '" NV_PROGRAMS "'" + program + " " + arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.output + result.errors, program + ": " + message + "\n");
        EXPECT_EQ(Files(), before);
    }

    // Both are to stamp `input` and write out/job.xps.
    void ExpectBothToFail(const std::string& input, const std::string& message, const std::string& preparation = {})
    {
        ExpectFailure("print-job", "--in " + input + " --out out --stamp A", message, preparation);
        ExpectFailure("stamp-xps", input + " out/job.xps --text A", message, preparation);
    }

    void MakePipe(const fs::path& name) { ASSERT_EQ(mkfifo((m_folder / name).c_str(), S_IRWXU), 0); }

    std::set<fs::path> Files() const { return {fs::recursive_directory_iterator(m_folder.Path()), {}}; }

    const TemporaryFolder m_folder;
    const fs::path m_input = m_folder / "in.xps";
};

} // namespace

TEST_F(BadInput, APackageThatIsCutCyclicOversizedOrNoXps)
{
    const std::string sound = MakeZip(SoundJob(), {.deflate = false});
    const std::pair<std::string, std::string> cases[] = {
        {"", "not a ZIP archive, or cut short"},
        {sound.substr(0, sound.size() - 1), "not a ZIP archive, or cut short"},
        {sound.substr(40), "the ZIP archive is damaged (its end records do not agree with its directory)"},
        {Replaced(sound, "816", "817"), "the part /" + kLastPage + " is damaged (CRC error)"},
        {JobWithEdit(kDocument, "2.fpage", "3.fpage"), "the part /Documents/1/Pages/3.fpage is missing"},
        {JobWithPart("Documents/1/Pages/_rels/2.fpage.rels", ""),
         "the part /Documents/1/Pages/_rels/2.fpage.rels is not well-formed XML (The text is not XML)"},

        {JobWithEdit("Job.fdseq", kDocument, "Job.fdseq"), "the part /Job.fdseq is used more than once"},
        {JobWithEdit(kDocument, "Pages/2.fpage", "/Job.fdseq"), "the part /Job.fdseq is used more than once"},

        {MakeZip(SoundJob(), {.falseSizes = {{kLastPage, 1U << 30}}}),
         "the part /" + kLastPage + " is larger than 256 MiB"},
        {JobThatInflates(), "the parts inflate out of all proportion to the file"},

        {"%PDF-1.7\n", "not a ZIP archive, or cut short"},
        {MakeZip({{"readme.txt", "hello"}}), "not an XPS package: it has no [Content_Types].xml"},
        {JobWithEdit("_rels/.rels", "fixedrepresentation", "other"), "not an XPS package: it has no document sequence"},
    };
    for (const auto& [bytes, reason] : cases)
    {
        WriteFile(m_input, bytes);
        ExpectBothToFail("in.xps", "in.xps: " + reason);
    }

    XpsJob().Document().WriteTo(m_input);
    ExpectFailure("print-job", "--in in.xps --out out", "in.xps: the job has no pages");
    ExpectFailure("stamp-xps", "in.xps out/job.xps --text A", "in.xps: the first document has no pages");
}

// The markup of a page is read only to stamp it.
TEST_F(BadInput, APageThatIsCutCyclicOrNoPage)
{
    const std::string page = SoundJob().at(kLastPage);
    for (const std::string& markup :
         {page.substr(0, page.size() / 2), "<!DOCTYPE a [<!ENTITY a '&a;&a;'>]>" + page, std::string("<html/>"),
          "<?xml version='1.0' encoding='ISO-8859-1'?><!-- \xE9 -->" + page})
    {
        WriteFile(m_input, JobWithPart(kLastPage, markup));
        ExpectFailure("print-job", "--in in.xps --out out --stamp A", "in.xps: page 2 cannot be stamped");
        ExpectFailure("stamp-xps", "in.xps out/job.xps --text A", "in.xps: a page is damaged");
        ExpectFailure("stamp-xps", "in.xps out/job.xps --picture '" + PicturePath("24.bmp").string() + "'",
                      "in.xps: a page is damaged");
    }
}

// What the user adds to a sound job is named when the job cannot carry it, and the next filter takes what the first
// has.
TEST_F(BadInput, AStampPictureOrTicketThatNoJobCanCarry)
{
    XpsJob::WithPages(1).WriteTo(m_input);
    const std::string control = "\"$(printf 'a\\001b')\"";
    const std::string tooLong(Platform::kMaxTicketSize + 1, ' ');
    WriteFile(m_folder / "large.xml", tooLong);
    // Each ">" is written out as "&gt;".
    const std::string growing(Platform::kMaxTicketSize / 4 + 1, '>');
    WriteFile(m_folder / "growing.xml",
              SchemaXml::Ticket(SchemaXml::ParameterInit("psk:JobComment", "<psf:Value xsi:type='xsd:string'>" +
                                                                               growing + "</psf:Value>")));

    const std::string stampReason =
        "--stamp: too long for the job's settings, or holds a character that XML does not allow";
    ExpectFailure("print-job", "--out out --stamp " + control, stampReason);
    ExpectFailure("print-job", "--in in.xps --out out --stamp " + std::string(20000, 'x'), stampReason);
    ExpectFailure("print-job", "--in in.xps --out out --ticket large.xml",
                  "large.xml: larger than the 16 MiB that a job's ticket may have");
    ExpectFailure("print-job", "--in in.xps --out out --ticket growing.xml",
                  "growing.xml: larger than 16 MiB once written into the job");

    ExpectFailure("stamp-xps", "in.xps out/job.xps --text " + control,
                  "--text: holds a character that XML does not allow, or no font can set it");
    const std::string picture = PicturePath("two-frames.gif").string();
    ExpectFailure("stamp-xps", "in.xps out/job.xps --picture '" + picture + "'", picture + ": cannot be converted");
}

TEST_F(BadInput, WhatIsNoFileOrHasNoEnd)
{
    XpsJob::WithPages(1).WriteTo(m_input);
    fs::create_symlink("loop", m_folder / "loop");
    MakePipe("pipe");

    ExpectBothToFail("none", "none: no such file or directory");
    ExpectBothToFail("out", "out: is a folder");
    ExpectFailure("stamp-xps", "in.xps out --text A", "out: is a folder");
    ExpectBothToFail("loop", "loop: too many levels of symbolic links");
    ExpectBothToFail("pipe", "pipe: operation not supported");
    for (const std::string file : {"pipe", "/dev/zero"})
    {
        ExpectFailure("print-job", "--in in.xps --out out --ticket " + file, file + ": not a regular file");
    }
    for (const std::string file : {"pipe", "in.xps"})
    {
        ExpectFailure("stamp-xps", "in.xps out/job.xps --picture " + file,
                      file + ": cannot be read as a PNG, JPEG, GIF, BMP or TIFF picture");
    }
}

// The limit itself, which would end a program that does not ignore SIGXFSZ, fails each writer of the outputs as a full
// disk does: the spool of a package's new parts, the ZIP library's writing of the package, the instructions and the
// copy of the built-in job. sh counts the limit in blocks of 512 bytes.
TEST_F(BadInput, AFileSizeLimitFailsTheRunThatWritesBeyondIt)
{
    XpsJob::WithPages(300).WriteTo(m_input); // its job.prn is twice the size of its job.xps
    std::mt19937 random(7);
    std::string noise(64 << 10, '\0');
    std::generate(noise.begin(), noise.end(), [&] { return static_cast<char>(random()); });
    XpsJob().Part("/noise.bin", noise).Document().Page().WriteTo(m_folder / "noisy.xps"); // copied as it is
    struct Case
    {
        std::string blocks;
        std::string program;
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"1", "stamp-xps", "in.xps out/job.xps --text A", "out/job.xps: file too large"},     // the spool of new parts
        {"64", "stamp-xps", "noisy.xps out/job.xps --text A", "out/job.xps: file too large"}, // the ZIP library
        {"1", "print-job", "--in in.xps --out out --stamp A", "out/job.xps: file too large"},
        {"64", "print-job", "--in noisy.xps --out out", "out/job.xps: file too large"},
        {"300", "print-job", "--in in.xps --out out", "out/job.prn: file too large"},
        // The copy of the built-in job that it prints from, which is written first, fails the job that it is for.
        {"1", "print-job", "--out out", "out/job.xps: file too large"},
        {"100", "print-job", "--out new/deeper", "new/deeper/job.xps: file too large"},
        {"420", "print-job", "--out out/", "out/job.xps: file too large"},
        {"800", "print-job", "--out ./out", "./out/job.xps: file too large"},
    };
    for (const auto& [blocks, program, arguments, message] : cases)
    {
        SCOPED_TRACE(blocks + " blocks");
        ExpectFailure(program, arguments, message, "ulimit -f " + blocks + "; ");
    }
}

// A limit on the size of files stands in for the disk.
TEST_F(BadInput, AFullDiskOrAnOutputThatIsNoFile)
{
    const std::string fullDisk = "trap '' XFSZ; ulimit -f 8; ";
    const std::string job = ReadFile(XpsJob::WithPages(100).WriteTo(m_input));
    ExpectBothToFail("in.xps", "out/job.xps: file too large", fullDisk);
    ExpectFailure("print-job", "--out out", "out/job.xps: file too large", fullDisk);
    ExpectFailure("stamp-xps", "in.xps in.xps --text A", "in.xps: file too large", fullDisk);
    EXPECT_EQ(ReadFile(m_input), job);

    XpsJob::WithPages(1).WriteTo(m_input);
    ExpectFailure("print-job", "--in in.xps --out in.xps/out", "in.xps/out: cannot make the folder (Not a directory)");
    ExpectFailure("stamp-xps", "in.xps none/job.xps --text A", "none/job.xps: no such file or directory");
    MakePipe("out/job.prn");
    ExpectFailure("print-job", "--in in.xps --out out", "out/job.prn: not a regular file");
    MakePipe("out/job.xps");
    ExpectBothToFail("in.xps", "out/job.xps: not a regular file");
}

// Both files are in place, but what the run reports cannot be said: that is a failure too.
TEST_F(BadInput, AReportThatCannotBeWrittenFailsTheRun)
{
    XpsJob::WithPages(1).WriteTo(m_input);
    const CommandResult result =
        RunCommand("cd '" + m_folder.Path().string() +
                   "'; timeout 600 '" NV_PROGRAMS "print-job' --in in.xps --out out >/dev/full");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, "print-job: standard output: no space left on device\n");
    EXPECT_TRUE(exists(m_folder / "out/job.xps") && exists(m_folder / "out/job.prn"));
}
