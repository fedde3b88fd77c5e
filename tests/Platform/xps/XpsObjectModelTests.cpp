#include "kernel/Unicode.h"
#include "opc/PackageError.h"
#include "support/Files.h"
#include "support/Streams.h"
#include "support/XpsJob.h"
#include "xps/XpsObjectModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

const std::string kRoot = "<FixedPage xmlns='http://schemas.microsoft.com/xps/2005/06' Width='816' Height='1056'";
const std::string kFontBytes(40, 'f');
constexpr LPCWSTR kFontName = L"/Fonts/00112233-4455-6677-8899-AABBCCDDEEFF.odttf";

class XpsObjectModel : public testing::Test
{
protected:
    XpsObjectModel() { EXPECT_EQ(factory.CoCreateInstance(CLSID_XpsOMObjectFactory), S_OK); }

    CComPtr<IOpcPartUri> Uri(LPCWSTR name)
    {
        CComPtr<IOpcPartUri> uri;
        EXPECT_EQ(factory->CreatePartUri(name, &uri), S_OK);
        return uri;
    }

    HRESULT LoadPage(const std::string& markup, IXpsOMPartResources* resources = nullptr)
    {
        RETURN_IF_FAILED(
            factory->CreatePageFromStream(MakeStream(markup), Uri(L"/new.fpage"), resources, FALSE, &page));
        return page->GetVisuals(&visuals);
    }

    std::string PageMarkup()
    {
        const CComPtr<IStream> stream = MakeStream();
        EXPECT_EQ(page->Write(stream, FALSE), S_OK);
        return ReadStream(stream);
    }

    CComPtr<IXpsOMPath> Path(LPCWSTR description)
    {
        CComPtr<IXpsOMPath> path;
        EXPECT_EQ(factory->CreatePath(&path), S_OK);
        EXPECT_EQ(path->SetAccessibilityShortDescription(description), S_OK);
        return path;
    }

    CComPtr<IXpsOMFontResource> Font(const std::string& bytes, XPS_FONT_EMBEDDING embedding)
    {
        CComPtr<IXpsOMFontResource> font;
        EXPECT_EQ(factory->CreateFontResource(MakeStream(bytes), embedding, Uri(kFontName), FALSE, &font), S_OK);
        return font;
    }

    HRESULT AddGlyphs(LPCWSTR text, const std::string& fontBytes = kFontBytes)
    {
        CComPtr<IXpsOMGlyphsEditor> editor;
        RETURN_IF_FAILED(factory->CreateGlyphs(Font(fontBytes, XPS_FONT_EMBEDDING_OBFUSCATED), &glyphs));
        RETURN_IF_FAILED(glyphs->GetGlyphsEditor(&editor));
        RETURN_IF_FAILED(editor->SetUnicodeString(text));
        RETURN_IF_FAILED(editor->ApplyEdits());
        return visuals->Append(glyphs);
    }

    // Reads the job, appends `page` to its first document and writes it to `output`.
    HRESULT SaveWith(const XpsJob& job)
    {
        CComPtr<IXpsOMDocumentCollection> documents;
        CComPtr<IXpsOMDocument> document;
        CComPtr<IXpsOMPageReferenceCollection> references;
        CComPtr<IXpsOMPageReference> reference;
        const XPS_SIZE size = {816, 1056};
        RETURN_IF_FAILED(
            factory->CreatePackageFromFile(job.WriteTo(folder / "in.xps").wstring().c_str(), TRUE, &package));
        RETURN_IF_FAILED(package->GetDocumentSequence(&sequence));
        RETURN_IF_FAILED(sequence->GetDocuments(&documents));
        RETURN_IF_FAILED(documents->GetAt(0, &document));
        RETURN_IF_FAILED(document->GetPageReferences(&references));
        RETURN_IF_FAILED(factory->CreatePageReference(&size, &reference));
        RETURN_IF_FAILED(reference->SetPage(page));
        RETURN_IF_FAILED(references->Append(reference));
        return Save();
    }

    HRESULT Save() { return package->WriteToFile(output.wstring().c_str(), nullptr, FILE_ATTRIBUTE_NORMAL, FALSE); }

    const TemporaryFolder folder;
    const std::filesystem::path output = folder / "out.xps";
    CComPtr<IXpsOMObjectFactory> factory;
    CComPtr<IXpsOMPackage> package;
    CComPtr<IXpsOMDocumentSequence> sequence;
    CComPtr<IXpsOMPage> page;
    CComPtr<IXpsOMVisualCollection> visuals;
    CComPtr<IXpsOMGlyphs> glyphs;
};

} // namespace

TEST_F(XpsObjectModel, NewVisualsGoUnderAndOverMarkupThatStaysAsItWas)
{
    const std::string under = "<Path AutomationProperties.Name=\"under\"/>";
    const std::string over = "<Path AutomationProperties.Name=\"over\"/>";
    const std::string resources = "<!-- a --><FixedPage.Resources><ResourceDictionary/></FixedPage.Resources>";
    const std::string tricky = "\r\n<x:Y xmlns:x='urn:x' a='/>' b=\"'>\"><![CDATA[</FixedPage>]]><FixedPage.Resources/>"
                               "</x:Y><?pi </FixedPage>?><!--></FixedPage>-->";
    const std::string prefixed = "<p:FixedPage xmlns:p='http://schemas.openxps.org/oxps/v1.0' Width='1' Height='1'";
    const std::string canvas = "<Canvas xmlns=\"http://schemas.openxps.org/oxps/v1.0\">";
    const std::vector<BYTE> utf16 = Platform::ToUtf16LeBytes(
        Platform::FromUtf8("\uFEFF<?xml version='1.0' encoding='UTF-16'?>" + kRoot + " Name='é'></FixedPage>"));
    // ASCII that these two encodings read alike, as ICU's tables have them.
    const std::string path = kRoot + "><!-- C:\\cafe~1 50% --></FixedPage>";
    const std::string pathWithVisuals = kRoot + ">" + under + "<!-- C:\\cafe~1 50% -->" + over + "</FixedPage>";

    const std::pair<std::string, std::string> cases[] = {
        {kRoot + " /><!--/>-->", kRoot + " >" + under + over + "</FixedPage><!--/>-->"},
        {kRoot + ">" + resources + tricky + "</FixedPage >\n",
         kRoot + ">" + resources + under + tricky + over + "</FixedPage >\n"},
        {prefixed + "/>", prefixed + ">" + canvas + under + "</Canvas>" + canvas + over + "</Canvas></p:FixedPage>"},
        {std::string(Platform::AsText(utf16)), kRoot + " Name='é'>" + under + over + "</FixedPage>"},
        {"<?xml version='1.0' encoding='Shift_JIS'?>" + path, pathWithVisuals},
        {"<?xml version='1.0' encoding='IBM864'?>" + path, pathWithVisuals},
    };
    for (const auto& [markup, expected] : cases)
    {
        ASSERT_EQ(LoadPage(markup), S_OK) << markup;
        EXPECT_EQ(PageMarkup(), markup);
        EXPECT_EQ(visuals->Append(Path(L"over")), S_OK);
        EXPECT_EQ(visuals->InsertAt(0, Path(L"under")), S_OK);
        EXPECT_EQ(PageMarkup(), expected);
    }
}

TEST_F(XpsObjectModel, WhatIsNoPageIsRefused)
{
    const std::string open = "<FixedPage xmlns='http://schemas.microsoft.com/xps/2005/06' ";
    const std::pair<std::string, HRESULT> cases[] = {
        {"", XPS_E_INVALID_MARKUP},
        {kRoot + "><Path></FixedPage>", XPS_E_INVALID_MARKUP},
        {"<!DOCTYPE FixedPage [<!ENTITY e 'x'>]>" + kRoot + "/>", XPS_E_INVALID_MARKUP},
        {"<FixedPage Width='1' Height='1'/>", XPS_E_INVALID_MARKUP},
        {"<?xml version='1.0' encoding='Shift_JIS'?>" + kRoot + "><!-- \x82\xA0 --></FixedPage>", XPS_E_INVALID_MARKUP},
        {"<?xml version='1.0' encoding='no-such-encoding'?>" + kRoot + "/>", XPS_E_INVALID_MARKUP},
        {open + "Width='1'/>", XPS_E_INVALID_PAGE_SIZE},
        {open + "Width='1' Height='inf'/>", XPS_E_INVALID_PAGE_SIZE},
        {open + "Width='1' Height='2cm'/>", XPS_E_INVALID_PAGE_SIZE},
        {open + "Width=' +8.16e2 ' Height='1'/>", S_OK},
    };
    for (const auto& [markup, status] : cases)
    {
        EXPECT_EQ(LoadPage(markup), status) << markup;
    }
}

TEST_F(XpsObjectModel, GlyphTextIsEscapedOrRefused)
{
    ASSERT_EQ(LoadPage(kRoot + "/>"), S_OK);
    EXPECT_EQ(AddGlyphs(L""), XPS_E_MISSING_GLYPHS);
    EXPECT_EQ(AddGlyphs(L"bell\a"), E_INVALIDARG);
    ASSERT_EQ(AddGlyphs(L"{<\"&\U0001F5A8"), S_OK);

    const XPS_POINT nowhere = {1, NAN};
    const XPS_COLOR color = {XPS_COLOR_TYPE_SCRGB, {.scRGB = {1, 0.5F, 0, 0}}};
    CComPtr<IXpsOMSolidColorBrush> brush;
    ASSERT_EQ(factory->CreateSolidColorBrush(&color, nullptr, &brush), S_OK);
    EXPECT_EQ(glyphs->SetOrigin(&nowhere), XPS_E_INVALID_FLOAT);
    EXPECT_EQ(glyphs->SetFillBrushLocal(brush), S_OK);
    EXPECT_EQ(brush->SetOpacity(1.5F), E_INVALIDARG);
    EXPECT_EQ(brush->SetOpacity(0.25F), S_OK);

    EXPECT_EQ(PageMarkup(), kRoot + "><Glyphs FontUri=\"" + Platform::ToUtf8(kFontName) +
                                "\" FontRenderingEmSize=\"10\" OriginX=\"0\" OriginY=\"0\" "
                                "UnicodeString=\"{}{&lt;&quot;&amp;\U0001F5A8\"><Glyphs.Fill><SolidColorBrush "
                                "Color=\"sc#1,0.5,0,0\" Opacity=\"0.25\"/></Glyphs.Fill></Glyphs></FixedPage>");
}

TEST_F(XpsObjectModel, APageFromAStreamTakesItsResourcesIntoThePackage)
{
    CComPtr<IXpsOMPartResources> resources;
    CComPtr<IXpsOMFontResourceCollection> fonts;
    ASSERT_EQ(factory->CreatePartResources(&resources), S_OK);
    ASSERT_EQ(resources->GetFontResources(&fonts), S_OK);
    ASSERT_EQ(fonts->Append(Font(std::string(40, '\0'), XPS_FONT_EMBEDDING_RESTRICTED)), S_OK);
    ASSERT_EQ(LoadPage(kRoot + "/>", resources), S_OK);
    ASSERT_EQ(SaveWith(XpsJob::WithPages(1)), S_OK);

    ZipEntries entries = ReadZip(output);
    const std::string font = Platform::ToUtf8(kFontName);
    const std::string mask("\xFF\xEE\xDD\xCC\xBB\xAA\x99\x88\x77\x66\x55\x44\x33\x22\x11\x00", 16);
    EXPECT_EQ(entries[font.substr(1)], mask + mask + std::string(8, '\0'));
    EXPECT_NE(entries["_rels/new.fpage.rels"].find("required-resource\" Target=\"" + font), std::string::npos);
    EXPECT_NE(entries["Documents/1/_rels/Document.fdoc.rels"].find("restricted-font\" Target=\"" + font),
              std::string::npos);
}

TEST_F(XpsObjectModel, ADictionaryBringsTheResourcesThatItWasMadeWith)
{
    CComPtr<IXpsOMPartResources> ofDictionary;
    CComPtr<IXpsOMFontResourceCollection> fonts;
    CComPtr<IXpsOMRemoteDictionaryResource> dictionary;
    ASSERT_EQ(factory->CreatePartResources(&ofDictionary), S_OK);
    ASSERT_EQ(ofDictionary->GetFontResources(&fonts), S_OK);
    ASSERT_EQ(fonts->Append(Font(kFontBytes, XPS_FONT_EMBEDDING_NORMAL)), S_OK);
    ASSERT_EQ(factory->CreateRemoteDictionaryResourceFromStream(
                  MakeStream("<ResourceDictionary xmlns='http://schemas.microsoft.com/xps/2005/06'/>"), Uri(L"/a.dict"),
                  ofDictionary, &dictionary),
              S_OK);

    CComPtr<IXpsOMPartResources> ofPage;
    CComPtr<IXpsOMRemoteDictionaryResourceCollection> dictionaries;
    ASSERT_EQ(factory->CreatePartResources(&ofPage), S_OK);
    ASSERT_EQ(ofPage->GetRemoteDictionaryResources(&dictionaries), S_OK);
    ASSERT_EQ(dictionaries->Append(dictionary), S_OK);
    ASSERT_EQ(LoadPage(kRoot + "/>", ofPage), S_OK);
    ASSERT_EQ(SaveWith(XpsJob::WithPages(1)), S_OK);

    ZipEntries entries = ReadZip(output);
    for (const std::string& name : {Platform::ToUtf8(kFontName), std::string("/a.dict")})
    {
        EXPECT_TRUE(entries.contains(name.substr(1))) << name;
        EXPECT_NE(entries["_rels/new.fpage.rels"].find(name), std::string::npos) << name;
    }
}

TEST_F(XpsObjectModel, OneNameNeverStandsForTwoDifferentParts)
{
    const std::string font = Platform::ToUtf8(kFontName);
    const std::string_view thumbnail =
        "http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail";
    ASSERT_EQ(LoadPage(kRoot + "/>"), S_OK);
    ASSERT_EQ(AddGlyphs(L"a"), S_OK);
    ASSERT_EQ(AddGlyphs(L"b"), S_OK);
    EXPECT_EQ(SaveWith(XpsJob::WithPages(1).Part("/NEW.fpage", "other").Relate("/", thumbnail, "/NEW.fpage")),
              OPC_E_DUPLICATE_PART);
    EXPECT_EQ(SaveWith(XpsJob::WithPages(1)
                           .Part(font, "other")
                           .Relate("/Documents/1/Pages/1.fpage", Platform::kXps.requiredResource, font)),
              OPC_E_DUPLICATE_PART);
    EXPECT_FALSE(exists(output));
    EXPECT_EQ(SaveWith(XpsJob::WithPages(1)), S_OK);

    ASSERT_EQ(AddGlyphs(L"c", std::string(40, 'g')), S_OK);
    EXPECT_EQ(Save(), OPC_E_DUPLICATE_PART);
}

TEST_F(XpsObjectModel, ARemovedTicketLeavesThePackageUnlessItIsShared)
{
    const XpsJob job = XpsJob().Part("/Job.xml", "<t/>").JobTicket("/Job.xml");
    const std::pair<XpsJob, bool> cases[] = {
        {XpsJob(job).Document().Page(), false},
        {XpsJob(job).Document("/Job.xml").Page(), true},
        {XpsJob(job).Document().Page().Document().Page("/JOB.xml"), true},
    };
    for (const auto& [input, isShared] : cases)
    {
        ASSERT_EQ(LoadPage(kRoot + "/>"), S_OK);
        ASSERT_EQ(SaveWith(input), S_OK);
        EXPECT_NE(ReadZip(output)["_rels/Job.fdseq.rels"].find("Job.xml"), std::string::npos);

        ASSERT_EQ(sequence->SetPrintTicketResource(nullptr), S_OK);
        ASSERT_EQ(Save(), S_OK);
        EXPECT_EQ(ReadZip(output)["_rels/Job.fdseq.rels"].find("Job.xml"), std::string::npos);
        EXPECT_EQ(ReadZip(output).contains("Job.xml"), isShared);
    }
}

TEST_F(XpsObjectModel, ANewPartTakesTheNameOfAPartThatNothingRelatesTo)
{
    const std::string font = Platform::ToUtf8(kFontName);
    ASSERT_EQ(LoadPage(kRoot + "/>"), S_OK);
    ASSERT_EQ(AddGlyphs(L"a"), S_OK);
    const XpsJob input = XpsJob::WithPages(1)
                             .Part("/NEW.fpage", "other page")
                             .Relate("/NEW.fpage", Platform::kXps.requiredResource, "/Documents/1/Pages/1.fpage")
                             .Part(font, "other font")
                             .Part("/x.bin", "x")
                             .Part("/_rels/x.bin.rels", "no markup");
    ASSERT_EQ(SaveWith(input), S_OK);

    ZipEntries written = ReadZip(output);
    EXPECT_FALSE(written.contains("NEW.fpage"));
    EXPECT_NE(written["new.fpage"].find("<FixedPage"), std::string::npos);
    EXPECT_EQ(written["_rels/new.fpage.rels"].find("1.fpage"), std::string::npos);
    EXPECT_EQ(written[font.substr(1)].size(), kFontBytes.size());
    EXPECT_NE(written[font.substr(1)], "other font");

    // What the package now holds takes the same treatment again.
    ASSERT_EQ(factory->CreatePackageFromFile(output.wstring().c_str(), TRUE, &package), S_OK);
    EXPECT_EQ(Save(), S_OK);
}
