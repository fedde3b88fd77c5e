// stamp-xps: puts a text, a picture or both in the top left corner of the pages of an XPS file.

#include "annotations/GDIPlus.h"
#include "annotations/GdiDeviceContext.h"
#include "annotations/XpsObjectModelWrapper.h"
#include "annotations/XpsUnits.h"
#include "common/ExampleProgram.h"
#include "common/FileError.h"
#include "foundation/Diagnostics.h"
#include "host/MemoryWatch.h"
#include "host/ObjectModel.h"
#include "host/OpenFilesWatch.h"
#include "host/OutputFiles.h"
#include "imaging/Gdiplus.h"

namespace
{

constexpr XPS_POINT kTextOrigin = {48, 48};
constexpr XPS_COLOR kTextColor = {XPS_COLOR_TYPE_SRGB, {.sRGB = {0xFF, 0xC0, 0x20, 0x20}}};
constexpr int kTextPoints = 18;
constexpr XPS_POINT kPictureCorner = {48, 60};
constexpr float kPictureSide = 96; // of the square that the picture is fitted into

const CLI::Validator kSomeText(
    [](const std::string& text) { return text.empty() ? std::string("an empty text stamps nothing") : std::string(); },
    "", "SomeText");

struct Request
{
    std::string input;
    std::string output;
    std::string text;
    std::string picture;
    bool firstPageOnly = false;
};

// Names are random, so that a stamped file can be stamped again.
CXString NewPartName(const CXString& folder)
{
    return L"/Resources/" + folder + L"/" + XGenerateRandomGuidAsString();
}

bool StampText(XpsObjectModelWrapper& package, const CXString& text, bool firstPageOnly)
{
    const CXString face = GdiDeviceContext().FindBestFontForDisplayingString(text, L"Arial");
    return package.AddTextToPages(NewPartName(L"Fonts") + L".odttf", text, kTextOrigin, kTextColor, face,
                                  DEFAULT_CHARSET, kTextPoints, firstPageOnly);
}

// In XPS units. A picture that names no resolution has 96 dots per inch, one pixel a unit, as readers take it.
XPS_SIZE SizeOf(const std::string& picture)
{
    const GDIPlus gdiPlus;
    const Gdiplus::Bitmap bitmap(CXString(picture).GetString());
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
    {
        throw FileError(picture, "cannot be read as a PNG, JPEG, GIF, BMP or TIFF picture");
    }
    const auto length = [](UINT pixels, float dpi) { return float(pixels) * kXpsUnitsPerInch / dpi; };
    return {length(bitmap.GetWidth(), bitmap.GetHorizontalResolution()),
            length(bitmap.GetHeight(), bitmap.GetVerticalResolution())};
}

bool StampPicture(XpsObjectModelWrapper& package, const std::string& picture, bool firstPageOnly)
{
    const auto [width, height] = SizeOf(picture);
    const float scale = kPictureSide / std::max(width, height);

    // The outline has to hold both the picture at its own size and its place on the page. Either it or the viewport
    // ends where the picture does, for some readers paint black what lies beyond.
    const auto [x, y] = kPictureCorner;
    const XPS_RECT outline = {0, 0, std::max(width, x + width * scale), std::max(height, y + height * scale)};
    const XPS_RECT viewport = {x, y, outline.width * scale, outline.height * scale};
    return package.AddImageToPages(NewPartName(L"Images"), CXString(picture), outline, viewport, 1, firstPageOnly);
}

// The wrapper answers only false. The object model under it may know why, and which of the two files is to blame.
std::optional<FileError> PackageFault(const Request& request)
{
    const std::optional<Platform::PackageError> error = PlatformHost::TakeLastPackageError();
    if (!error)
    {
        return std::nullopt;
    }
    return FileError(error->Where() == Platform::PackageError::Side::Reading ? request.input : request.output,
                     error->what());
}

FileError Explain(const Request& request, const FileError& otherwise)
{
    return PackageFault(request).value_or(otherwise);
}

// A damaged page fails a stamp as a stamp that no page can take does. One that fails on a blank page is at fault.
template <typename Stamp>
FileError ExplainFailedStamp(const Request& request, const FileError& stampAtFault, Stamp&& stamp)
{
    if (std::optional<FileError> fault = PackageFault(request))
    {
        return *fault;
    }
    XpsObjectModelWrapper blank;
    CComPtr<IXpsOMPage> page;
    const bool failsAlone = !blank.CreateEmptyPackage() ||
                            blank.AddEmptyPage(&page, L"en-US", kPictureSide, kPictureSide) == 0 || !stamp(blank);
    PlatformHost::TakeLastPackageError();
    return failsAlone ? stampAtFault : FileError(request.input, "a page is damaged");
}

std::filesystem::path TemporaryFileFor(PlatformHost::OutputFiles& outputs, const std::string& output)
{
    try
    {
        return outputs.Add(output);
    }
    catch (const Platform::PackageError& error)
    {
        throw FileError(output, error.what());
    }
}

void Stamp(const Request& request)
{
    const auto& [input, output, text, picture, firstPageOnly] = request;
    const PlatformHost::MemoryWatch memory;
    const PlatformHost::OpenFilesWatch openFiles;
    XpsObjectModelWrapper package;
    if (FAILED(package.ReadPackageFromFile(CXString(input))))
    {
        throw Explain(request, {input, "cannot be read as an XPS package"});
    }
    if (package.GetTotalNumberOfPages() == 0)
    {
        throw FileError(input, "the first document has no pages");
    }
    if (!picture.empty() && !StampPicture(package, picture, firstPageOnly))
    {
        throw ExplainFailedStamp(request, {picture, "cannot be converted"}, [&](XpsObjectModelWrapper& blank) {
            return StampPicture(blank, request.picture, false);
        });
    }
    if (!text.empty() && !StampText(package, CXString(text), firstPageOnly))
    {
        throw ExplainFailedStamp(
            request, {"--text", "holds a character that XML does not allow, or no font can set it"},
            [&](XpsObjectModelWrapper& blank) { return StampText(blank, CXString(request.text), false); });
    }

    // The search for a font passes over one that it had no memory to look at, or could not open.
    if (memory.HasRunOut())
    {
        throw std::bad_alloc();
    }
    if (openFiles.HasRunOut())
    {
        throw std::runtime_error(OpenFilesShortage(openFiles));
    }

    // The output appears only when it is whole, and a stop signal that comes before it does leaves none.
    PlatformHost::OutputFiles outputs;
    if (!package.WritePackageToFile(CXString(TemporaryFileFor(outputs, output).native())))
    {
        throw Explain(request, {output, "cannot be written"});
    }
    if (const PlatformHost::PipelineResult placed = outputs.Commit(); FAILED(placed.status))
    {
        // The output, or its folder where that cannot be locked.
        throw FileError(placed.file, placed.reason, placed.leavesOutputsChanged);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Request request;
    CLI::App app("Stamps the pages of the first document of an XPS file.", "stamp-xps");
    app.add_option("IN", request.input, "The XPS or OpenXPS file to read")->check(kFileName)->required();
    app.add_option("OUT", request.output, "The file to write; it may be the same")->check(kFileName)->required();

    // A run that stamps nothing would only copy its input.
    CLI::Option_group* stamps = app.add_option_group("Stamps", "What to stamp");
    stamps->add_option("--text", request.text, "One line of text to stamp")->type_name("TEXT")->check(kSomeText);
    stamps->add_option("--picture", request.picture, "A PNG, JPEG, GIF, BMP or TIFF picture to stamp")
        ->type_name("FILE")
        ->check(kFileName);
    stamps->require_option();
    app.add_flag("--first-page", request.firstPageOnly, "Stamp the first page only");

    return RunExample(app, argc, argv, [&](std::ostream&) { Stamp(request); });
}
