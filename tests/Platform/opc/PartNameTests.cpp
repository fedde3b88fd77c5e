/*
 * Checks how references resolve to part names, how names compare, how they are spelt in markup,
 * and how a font's name supplies the mask for its first bytes. Several tests walk a table of
 * inputs and expected results, so a new case is mostly a new row. No state passes from one test to
 * another. A refused reference gives an empty optional, whereas a font name or size that cannot be
 * used throws a PackageError.
 */
#include "opc/FontObfuscation.h"
#include "opc/Opc.h"
#include "opc/PackageError.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(PartName, ResolvesReferencesFromAPart)
{
    // The last segment of the base is dropped first, so ".." takes Pages away and leaves
    // /Documents/1/Resources. Steps above the root stop at the root, a fragment is cut off, and
    // escapes stay as written.
    const std::pair<const char*, const char*> cases[] = {
        {"2.fpage", "/Documents/1/Pages/2.fpage"},
        {"./2.fpage#Chapter", "/Documents/1/Pages/2.fpage"},
        {"../Resources/a%20b.png", "/Documents/1/Resources/a%20b.png"},
        {"/Top.xml", "/Top.xml"},
        {"../../../../../etc/passwd", "/etc/passwd"},
        {"image[1].png", "/Documents/1/Pages/image[1].png"},
        {"/Caf\xC3\xA9/a:b", "/Caf\xC3\xA9/a:b"},
    };
    for (const auto& [reference, expected] : cases)
    {
        EXPECT_EQ(PartName("/Documents/1/Pages/1.fpage").Resolve(reference).value_or(PartName()).Text(), expected);
    }
}

TEST(PartName, RefusesWhatIsNoPartName)
{
    // Escapes count as what they stand for: %2F and %5c hide separators, %2e%2e a parent step. In
    // "file:a" the colon comes before any slash and so ends a scheme, unlike in "/a:b".
    for (const char* reference :
         {"", "/", "#x", "a/", "a//b", "a/..", "a.", "a\\b", "a%2Fb", "a%5cb", "%2e%2e/b", "a\nb", "a%00",
          "http://host/a", "file:a", "//host/a", "[Content_Types].xml", "\xFF.png"})
    {
        EXPECT_FALSE(PartName("/a/b").Resolve(reference)) << reference;
    }
}

TEST(PartName, IgnoresCaseAndPercentEncoding)
{
    EXPECT_TRUE(PartName("/Fonts/My%20Font%C3%A9.TTF") == PartName("fonts/my font\xC3\xA9.ttf"));
    // "%2." is no escape, as a dot is no hexadecimal digit, so the percent sign belongs to the
    // name.
    EXPECT_FALSE(PartName("/a%2.png") == PartName("/a2.png"));
    EXPECT_EQ(PartName("/a.b/C.Odttf").Extension(), "odttf");
    EXPECT_EQ(PartName("/a.b/c").Extension(), "");
}

// A space or a letter outside ASCII may stand in an archive's entry name, and only escaped in the package's markup.
TEST(PartName, IsSpeltAsAUriInMarkup)
{
    struct Case
    {
        const char* name;
        const char* uri;
        // False for a character that even an IRI must escape, such as a space, a bracket or a lone
        // percent sign; "\xC3\xA9" is allowed.
        bool hasOnlyIriCharacters;
        // False where the extension is missing, or holds an escape or a semicolon.
        bool hasPlainExtension;
    };
    const Case cases[] = {
        {"/Documents/1/Pages/1.fpage", "/Documents/1/Pages/1.fpage", true, true},
        {"/My page.fpage", "/My%20page.fpage", false, true},
        {"/My%20page.f%20page", "/My%20page.f%20page", true, false},
        {"/Caf\xC3\xA9.png", "/Caf%C3%A9.png", true, true},
        {"/a.%C3%a9", "/a.%C3%A9", true, false},
        {"/%41%7e%2D%21.x", "/A~-%21.x", true, true},
        {"/100%.a:b", "/100%25.a:b", false, true},
        {"/a%2.a@b", "/a%252.a@b", false, true},
        {"/image[1]{2}|^`\"<>.png", "/image%5B1%5D%7B2%7D%7C%5E%60%22%3C%3E.png", false, true},
        {"/!$&'()*+,;=", "/!$&'()*+,;=", true, false},
        {"/a.b/c", "/a.b/c", true, false},
        {"/a.b;c", "/a.b;c", true, false}, // a default's extension holds every sub-delimiter but ";"
    };
    for (const auto& [name, uri, hasOnlyIriCharacters, hasPlainExtension] : cases)
    {
        const PartName part(name);
        EXPECT_EQ(part.Uri(), uri);
        EXPECT_EQ(part.HasOnlyIriCharacters(), hasOnlyIriCharacters) << name;
        EXPECT_EQ(part.HasPlainExtension(), hasPlainExtension) << name;
        EXPECT_TRUE(PartName(part.Uri()) == part) << name;
    }
}

TEST(PartName, KnowsItsRelationshipsPart)
{
    // The empty name stands for the package itself.
    EXPECT_EQ(PartName().RelationshipsPart().Text(), "/_rels/.rels");
    EXPECT_EQ(PartName("/A/1.fpage").RelationshipsPart().Text(), "/A/_rels/1.fpage.rels");
    EXPECT_TRUE(PartName("/A/_RELS/1.fpage.Rels").IsRelationshipsPart());
    EXPECT_FALSE(PartName("/A/1.rels").IsRelationshipsPart());
}

TEST(OpcFactory, MakesPartUris)
{
    CComPtr<IOpcFactory> factory;
    ASSERT_EQ(factory.CoCreateInstance(CLSID_OpcFactory), S_OK);

    CComPtr<IOpcPartUri> uri;
    ASSERT_EQ(factory->CreatePartUri(L"Pages/../\u00E9.fpage", &uri), S_OK);
    EXPECT_EQ(NameOf(*uri).Text(), "/\xC3\xA9.fpage");
    EXPECT_EQ(factory->CreatePartUri(L"/Pages/", &uri), OPC_E_NONCONFORMING_URI);
    EXPECT_FALSE(uri);
}

TEST(FontObfuscation, MasksThirtyTwoBytesWithTheReversedGuid)
{
    const PartName name("/Fonts/00112233-4455-6677-8899-AABBCCDDeeff.odttf");
    // Masking zeros leaves the mask itself: FF, EE and so on down to 00, then FF again at byte 16.
    // The 33rd byte shows where masking stops.
    std::vector<BYTE> font(33);
    ToggleFontObfuscation(name, font);
    for (std::size_t i = 0; i < 32; ++i)
    {
        EXPECT_EQ(font[i], 0xFF - 0x11 * (i % 16));
    }
    EXPECT_EQ(font[32], 0);

    EXPECT_THROW(ToggleFontObfuscation(name, std::span(font).first(31)), PackageError);
    EXPECT_THROW(ToggleFontObfuscation(PartName("/0011223G-4455-6677-8899-AABBCCDDEEFF.odttf"), font), PackageError);
    EXPECT_THROW(ToggleFontObfuscation(PartName("/font.odttf"), font), PackageError);
}
