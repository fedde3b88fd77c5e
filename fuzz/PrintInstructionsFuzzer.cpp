// The input stands in every text setting of a job and of a page. Whatever it is, it must not add a line to a PJL
// header, end a quoted field, or put anything but a string into the PostScript.

#include "com/Activation.h"
#include "pdl/PostScriptPageLevelPDLHelper.h"
#include "support/PrintInstructions.h"

#include <cstdlib>

using namespace PrintInstructions;

namespace
{

void Require(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}

std::vector<std::string> StructuresOfJobs(const std::string& text)
{
    static Device device;

    std::vector<std::string> structures;
    for (TableFeatureAccess& job : JobsFilledWith(text))
    {
        for (const Family family : kFamilies)
        {
            structures.push_back(Structure(device.Generate(family, job)));
        }
    }
    return structures;
}

// The program with its strings emptied, read as an interpreter reads them.
std::wstring WithoutStrings(const CXString& program)
{
    std::wstring code;
    int depth = 0;
    bool isEscaped = false;
    for (const wchar_t character : program.View())
    {
        if (isEscaped || (depth > 0 && character == L'\\'))
        {
            isEscaped = !isEscaped;
            continue;
        }
        depth -= character == L')';
        if (depth <= 0)
        {
            code += character;
        }
        depth += character == L'(';
    }
    return code;
}

std::vector<std::wstring> CodeOfPages(const CXString& value)
{
    static const PostScriptPageLevelPDLHelper helper(CPString("<Product><input-tray/><media-color/></Product>"));

    const std::vector<CXString> settings = {L"effective-media-type=" + value, L"media-color=" + value,
                                            L"input-tray=" + value};
    return {WithoutStrings(helper.GenerateJCPTBasedPageLevelPostScript(settings)),
            WithoutStrings(helper.GenerateJCPTAndProductSpecificPDLPageLevelPostScript(settings)),
            WithoutStrings(helper.GeneratePDLFromProductData(settings))};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    [[maybe_unused]] static const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    static const std::vector<std::string> harmlessJobs = StructuresOfJobs("x");
    static const std::vector<std::wstring> harmlessPages = CodeOfPages(L"x");
    static const std::vector<std::wstring> skippedPages = CodeOfPages(L"x=y");

    // The mark keeps the text from being empty or a keyword, either of which would rightly change the output.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string text = "#" + input;
    Require(StructuresOfJobs(text) == harmlessJobs);

    const std::vector<std::wstring> pages = CodeOfPages(CXString(std::string_view(text)));
    Require(pages == harmlessPages || pages == skippedPages);

    const CXString raw{std::string_view(input)};
    PostScriptPageLevelPDLHelper().GenerateJCPTAndProductSpecificPDLPageLevelPostScript({raw, L"media-size=" + raw});
    return 0;
}
