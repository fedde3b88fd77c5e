/*
 * Feeds documents markup and raw bytes and checks what loads, what is refused and why, and that a
 * loaded document can be read back from its own save. Small builders make input that is deep, wide
 * or long enough to cross a bound, and ExpectRefused checks the shape of a failure: an emptied
 * document and a reason holding a given phrase. The encoding tests work around a bound of 64 << 20
 * bytes counted as UTF-8, so some cases take tens of megabytes. The last groups use a document as
 * an IStream, where written bytes are parsed once the writing ends, and run XPath queries for
 * prefixes, order, time and faults.
 */
#include "Dom.h"
#include "support/Streams.h"

#include <ctime>

using namespace Dom;
using namespace std::string_literals;

namespace
{

std::string Repeat(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
    {
        result += text;
    }
    return result;
}

std::string Nested(int depth)
{
    return Repeat("<a>", depth) + Repeat("</a>", depth);
}

// The running number makes the names distinct, as in a0, a1, a2. Equal names would be refused as
// duplicates before a bound on their count came into play.
std::string Numbered(const std::string& before, const std::string& after, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
    {
        result.append(before).append(std::to_string(i)).append(after);
    }
    return result;
}

std::string WithAttributes(int count)
{
    return "<a" + Numbered(" a", "='>'", count) + "/>";
}

// One of the declarations sits on the inner element, so a count of 1025 puts 1024 on the outer one
// and the last on its child. This reaches a bound on the document's total, not on a single
// element.
std::string WithNamespaces(int count)
{
    return "<a" + Numbered(" xmlns:p", "='u'", count - 1) + "><b xmlns:q='u'/></a>";
}

// Writes U+00E9 as 00 E9 in big-endian order and as E9 00 otherwise. No byte order mark is added
// and lone surrogates pass unchanged; callers that want a mark put U+FEFF in front, and the
// refusal cases need the broken units.
std::string Utf16(std::u16string_view text, bool bigEndian)
{
    std::string bytes;
    for (const char16_t unit : text)
    {
        bytes += {static_cast<char>(bigEndian ? unit >> 8 : unit), static_cast<char>(bigEndian ? unit : unit >> 8)};
    }
    return bytes;
}

TEST(DomLoading, SavesWhatItLoaded)
{
    // The comparison is exact, so quotes, the order of attributes and declarations, and the prolog
    // must survive. Tab, newline and carriage return are written as references because a parser
    // would normalize the bare characters.
    for (
        const char* xml : {
            R"(<?xml version="1.0" encoding="UTF-8"?><p:a xmlns:p="u" v="1" xmlns:q="w" q:b="x=y" xmlns="d"><c/></p:a>)",
            R"(<?xml version='1.0' encoding='utf-8' standalone='yes'?><!-- c --><?pi data?><a/>)",
            R"(<a v="&lt;&amp;&quot;'&#9;&#10;">&lt;&amp;&gt;"&#13;<![CDATA[<b>]]> é𝄞 </a>)",
            R"(<a xmlns="u&amp;v"><b xmlns=""/><c xml:space="preserve"> <d> </d></c></a>)",
            R"(<p:a xmlns:p="http://vendor.example/A Printer"/>)",
        })
    {
        EXPECT_EQ(XmlOf(Load(xml)), xml);
    }
}

// The content goes in as raw bytes, so it has to be in the named encoding already, while the
// declaration around it is plain ASCII.
std::string Declared(const std::string& encoding, const std::string& content)
{
    return "<?xml version='1.0' encoding='" + encoding + "'?><a>" + content + "</a>";
}

// The names under which ICU knows ASCII.
constexpr const char* kNamesOfAscii[] = {
    "US-ASCII", "ASCII", "ANSI_X3.4-1968", "ANSI_X3.4-1986", "ISO646-US", "us",     "csASCII",
    "iso-ir-6", "cp367", "ascii7",         "windows-20127",  "ibm-367",   "IBM367",
};

// Three more are no names of an encoding in XML, which start with a letter and hold no colon.
constexpr const char* kNamesOfAsciiThatXmlDoesNotHave[] = {"ISO_646.irv:1991", "iso_646.irv:1983", "646"};

// A stream that is refused leaves the document empty, and its reason says why.
void ExpectRefused(const std::string& bytes, const std::string& reason = {})
{
    // Starts from a document with content, so that an empty result proves that a failed load
    // discards what was there before.
    const Document document = Load("<before/>");
    EXPECT_FALSE(LoadStream(document, MakeStream(bytes))) << bytes.substr(0, 80);
    EXPECT_EQ(XmlOf(document), "");

    CComPtr<IXMLDOMParseError> error;
    CComBSTR text;
    // A failed assertion here leaves this helper alone, so the caller's loop goes on and still
    // ends its capture of stderr.
    ASSERT_EQ(document->get_parseError(&error), S_OK);
    EXPECT_EQ(error->get_reason(&text), S_OK);
    // The reason is matched as a part of the message, which lets callers give a phrase such as
    // "too long". A null string counts as empty text.
    EXPECT_NE(std::wstring_view(text ? text.m_str : L"").find(Platform::FromUtf8(reason)), std::wstring_view::npos)
        << bytes.substr(0, 80);
}

TEST(DomLoading, ReadsUtf8AndUtf16WithOrWithoutMarkWhateverIsDeclared)
{
    const std::u16string text = u"<?xml version='1.0' encoding='UTF-16'?><a>é𝄞</a>";
    const std::string utf8 = "<?xml version='1.0' encoding='UTF-16'?><a>é𝄞</a>";
    // The eight-bit variants declare UTF-16 and still load as UTF-8, since the bytes outweigh the
    // declaration; one ends in a zero, which is accepted. The UTF-16 variants cover both byte
    // orders with and without a mark.
    for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8, utf8 + '\0', Utf16(text, false), Utf16(text, true),
                                     Utf16(u"\uFEFF" + text, false), Utf16(u"\uFEFF" + text, true)})
    {
        const Document document = NewDocument();
        ASSERT_TRUE(LoadStream(document, MakeStream(bytes)));
        EXPECT_EQ(ReadStream(CComQIPtr<IStream>(document)), "<?xml version='1.0' encoding='UTF-8'?><a>é𝄞</a>");
    }
    // A string handed to Load is characters already, so the encoding that it declares changes
    // nothing.
    EXPECT_EQ(TextOf(Load("<?xml version='1.0' encoding='ISO-8859-1'?><a>é</a>")), "é");
}

// 100,000 times "é" in ISO-8859-1 under this name, padded with a comment to exactly the bound as UTF-8.
std::string AtTheBoundAsUtf8(const std::string& latin1)
{
    const std::string head =
        "<?xml version='1.0' encoding='" + latin1 + "'?><a>" + std::string(100'000, '\xE9') + "<!--";
    const std::string tail = "--></a>";
    // The 100,000 letters take one byte here, which head.size() counts, and a second one as UTF-8,
    // which is why they are subtracted again. The save names UTF-8, five letters: under LATIN1,
    // six letters, it ends one byte below the bound, under L1 three bytes above it.
    return head + std::string((64 << 20) - head.size() - 100'000 - tail.size(), 'x') + tail;
}

TEST(DomLoading, ReadsAStreamInTheEncodingThatItDeclares)
{
    // A null text stands for 100,000 times the same letter, which the loop below builds. Bytes
    // that contain a zero need the s suffix, since a plain literal would end there. In CESU-8 a
    // character beyond U+FFFF is two surrogates of three bytes, so ED A0 80 ED B0 80 is U+10000.
    const std::pair<std::string, const char*> cases[] = {
        {"<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>", "é"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?><a>\x80</a>", "€"},
        {"<?xml version='1.0' encoding = 'iso-8859-15'?><a>\xA4</a>", "€"},
        {"<?xml version='1.0' encoding='Shift_JIS'?><a>\x82\xA0</a>", "あ"},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?><a>é</a>", "é"}, // the mark decides
        {"\xEF\xBB\xBF" + Declared("US-ASCII", "é"), "é"},
        // As ICU's tables read them, where the C library's converters read a yen sign and an overline, "Ç", an
        // Arabic percent sign and nothing at all.
        {Declared("Shift_JIS", "C:\\\x82\xA0~1"), "C:\\あ~1"},
        {Declared("turkish8", "\xA1"), "¡"},
        {Declared("IBM864", "50%"), "50%"},
        {Declared("windows-1252", "\x81"), "\u0081"},
        {Declared("x-iscii-pa", "\xC0\xE9"), "ੜ੍ਹ"}, // three letters
        {Declared("ucs-2", "\xC3\xA9"), "é"},       // eight bits are UTF-8 under a name of UTF-16
        {Declared("UTF_8", "\xC3\xA9"), "é"},
        {Declared("UT-F8", "\xC3\xA9"), "é"},
        {Declared("ibm-1208", "\xC3\xA9"), "é"},
        {Declared("utf8", "\xC3\xA9"), "é"},
        {Declared("CESU-8", "\xED\xA0\x80\xED\xB0\x80"), "𐀀"},
        {Declared("SCSU", "\x0E\x00\xE9\x0E\xD8\x00\x0E\xDC\x00"s), "é𐀀"},
        {Declared("IMAP-mailbox-name", "&AOnYANwA-"), "é𐀀"},
        {Declared("UTF-7", "+AOnYANwA-"), "é𐀀"},
        {"<?xml version='1.\x15"
         "0' encoding='SCSU'?><a>x</a>",
         "x"}, // the declaration holds a change of window
        {"<?xml version='1.0' encoding='ISO-8859-1'?><a>" + std::string(100'000, '\xE9') + "</a>",
         nullptr},                             // longer than a piece of the conversion
        {AtTheBoundAsUtf8("LATIN1"), nullptr}, // saved under a shorter name, one byte within the bound
    };
    for (const auto& [bytes, text] : cases)
    {
        const Document document = NewDocument();
        ASSERT_TRUE(LoadStream(document, MakeStream(bytes))) << bytes.substr(0, 80);
        std::string expected;
        for (int i = 0; !text && i < 100'000; ++i)
        {
            expected += "é";
        }
        EXPECT_EQ(TextOf(document), text ? text : expected);

        // What is written declares the encoding that it is written in.
        CComPtr<IStream> markup;
        ASSERT_EQ(document->QueryInterface(IID_PPV_ARGS(&markup)), S_OK);
        const Document reloaded = NewDocument();
        ASSERT_TRUE(LoadStream(reloaded, MakeStream(ReadStream(markup))));
        EXPECT_EQ(TextOf(reloaded), TextOf(document));
    }
    for (const char* ascii : kNamesOfAscii)
    {
        const Document document = NewDocument();
        // The letter outside ASCII comes in as a character reference, which an ASCII stream can
        // carry because the reference itself is ASCII.
        ASSERT_TRUE(LoadStream(document, MakeStream(Declared(ascii, "x&#xE9;")))) << ascii;
        EXPECT_EQ(TextOf(document), "xé");
    }
}

TEST(DomLoading, RefusesAByteThatDoesNotConvertOrALoneSurrogateInEveryEncoding)
{
    const std::string notInEncoding = "The text is not in the encoding that it declares";
    // The second member is a phrase that the reason must hold. The surrogate cases give one half
    // alone or the two halves in the wrong order; in the encodings based on base64, 2AA is U+D800
    // and 3AA is U+DC00. An unknown name is quoted up to 60 characters, so a name of 100,000
    // letters cannot swell the message.
    const std::pair<std::string, std::string> cases[] = {
        {Declared("UTF_8", "x\xFFy\x81z"), "UTF-8"},
        {Declared("UT-F8", "x\xFFy\x81z"), "UTF-8"},
        {Declared("ibm-1208", "x\xFFy\x81z"), "UTF-8"},
        {Declared("utf8", "x\xFFy\x81z"), "UTF-8"},
        {"<?xml version='1.0' encoding='UTF_8'?><a\xFF>x</a>", "UTF-8"}, // would read as <a>
        {Declared("ISO-8859-1", "\xE9") + "\xFF", ""},                   // holds U+00FF, not XML
        {Declared("ISO-8859-3", "\xA5"), notInEncoding},
        {Declared("no-such-encoding", "x"), "The text declares the encoding \"no-such-encoding\", which is not known"},
        {Declared(std::string(100000, 'x'), "x"),
         "The text declares the encoding \"" + std::string(60, 'x') + "...\", which is not known"},
        {Declared("TSCII", "x"),
         "The text declares the encoding \"TSCII\", which is not known"}, // which only the C library has
        {Declared("CESU-8", "\xED\xA0\x80"), notInEncoding},
        {Declared("CESU-8", "\xED\xB0\x80\xED\xA0\x80"), notInEncoding},
        {Declared("CESU-8", "\xF0\x90\x80\x80"), notInEncoding},
        {Declared("SCSU", "\x0E\xD8\x00"s), notInEncoding},
        {Declared("SCSU", "\x0E\xDC\x00\x0E\xD8\x00"s), notInEncoding},
        {Declared("IMAP-mailbox-name", "&2AA-"), notInEncoding},
        {Declared("IMAP-mailbox-name", "&3AA-"), notInEncoding},
        {Declared("UTF-7", "+2AA-"), notInEncoding},
        {Declared("UTF-16", "\xED\xA0\x80"), ""}, // eight bits are UTF-8 under this name
        {Declared("UTF-8", "\xED\xA0\x80"), ""},
        {Utf16(u"<?xml version='1.0' encoding='ISO-8859-1'?><a>\xD800</a>", true), "The text is not UTF-16"},
        {Utf16(u"<a>x</a>", false) + "X", "The text is not UTF-16"}, // half a unit is no character
        {Utf16(u"<a>x</a>", true) + "X", "The text is not UTF-16"},
        {Declared("UTF-7", "x") + "+AAA-", "The text is not XML"}, // a zero that is converted is no terminator
        // What a stream holds is bound as UTF-8, in which its document saves it.
        {Declared("ISO-8859-1", std::string(40 << 20, '\xE9')), "The text is too long"},
        {AtTheBoundAsUtf8("L1"), "The text is too long"}, // as saved, under the longer name "UTF-8"
        {"<a>" + std::string((64 << 20) - 6, ' ') + "</a>", "The text is too long"}, // a byte past the bound
        // What is read up to the bound would parse, without its mark or its zeros, or be shorter as UTF-8.
        {"\xEF\xBB\xBF<a/>" + std::string(64 << 20, ' '), "The text is too long"},
        {"<a/>" + std::string(64 << 20, '\0'), "The text is too long"},
        {Utf16(u"<a/>", false) + Repeat(" \0"s, 32 << 20), "The text is too long"},
    };
    // What the parser prints during the loops is collected here, and the comparison at the end
    // both stops the capture and demands that nothing was written. GoogleTest allows one capture
    // of stderr at a time.
    testing::internal::CaptureStderr();
    for (const auto& [bytes, reason] : cases)
    {
        ExpectRefused(bytes, reason);
    }
    for (const char* ascii : kNamesOfAscii) // which holds no byte above 0x7F, not even one of UTF-8
    {
        ExpectRefused(Declared(ascii, "é"), notInEncoding);
        ExpectRefused(Declared(ascii, "x\x80"), notInEncoding);
    }
    for (const char* ascii : kNamesOfAsciiThatXmlDoesNotHave)
    {
        ExpectRefused(Declared(ascii, "x"));
        ExpectRefused(Declared(ascii, "é"));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A caller can tell a file that holds no XML from one whose bytes are not in their encoding, or are too long once read.
TEST(DomLoading, ItsParseErrorTellsAFaultOfTheBytesFromOneOfTheMarkup)
{
    constexpr HRESULT kNotInEncoding = HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION);
    constexpr HRESULT kTooLong = HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
    // Separates three answers: E_FAIL for faults of the markup, including too much nesting or too
    // many tags, one code for bytes that do not fit their encoding, and one for length. The ISCII
    // case is about 15 million bytes, but its 7,456,540 pairs become nine bytes apiece, four short
    // of the bound, and the tags carry it over. In the next one 16,777,217 signs of four bytes
    // pass the bound as saved.
    const std::pair<std::string, HRESULT> cases[] = {
        {"<a>", E_FAIL},
        {"PK\x03\x04", E_FAIL},
        {Nested(257), E_FAIL},
        {"<a>" + Repeat("<b c=''/>", 250'000) + "</a>", E_FAIL}, // too many tags and attributes, not too long
        {Declared("ISO-8859-3", "\xA5"), kNotInEncoding},
        {Declared("no-such-encoding", "x"), kNotInEncoding},
        {"<?xml version='1.0'><a encoding='no-such-encoding'/>", E_FAIL}, // an element's attribute declares nothing
        {Utf16(u"<a>\xD800</a>", false), kNotInEncoding},
        // Read as UTF-8, which libxml2 would refuse as markup.
        {"<a>\xE9</a>", kNotInEncoding},
        {Declared("UTF-8", "\xC0\xAF"), kNotInEncoding},
        {Declared("UTF-8", "\xED\xA0\x80"), kNotInEncoding},
        {Declared("ucs-2", "\xE9"), kNotInEncoding},
        {Declared("x-iscii-pa", Repeat("\xC0\xE9", (64 << 20) / 9)), kTooLong},
        {"<a>" + std::string((16 << 20) + 1, '>') + "</a>", kTooLong}, // as saved
        {"<a>" + std::string(64 << 20, ' ') + "</a>", kTooLong},       // as read
    };
    for (const auto& [bytes, code] : cases)
    {
        const Document document = NewDocument();
        EXPECT_FALSE(LoadStream(document, MakeStream(bytes)));
        CComPtr<IXMLDOMParseError> error;
        ASSERT_EQ(document->get_parseError(&error), S_OK);
        LONG answer = 0;
        EXPECT_EQ(error->get_errorCode(&answer), S_OK);
        EXPECT_EQ(answer, code) << bytes.substr(0, 80);
    }

    CComPtr<IXMLDOMParseError> none;
    ASSERT_EQ(Load("<a/>")->get_parseError(&none), S_OK);
    // Starts at a failure code, so the zero checked below must have been written by the call.
    // S_FALSE says that there is no error to report.
    LONG answer = E_FAIL;
    EXPECT_EQ(none->get_errorCode(&answer), S_FALSE);
    EXPECT_EQ(answer, 0);
}

// The bound on a stream holds for the document as it converts and as it saves, where one character can take six bytes
// and two bytes, as 0xC0 0xE9 of ISCII in Gurmukhi, three letters: a document that loads also loads from its own save,
// and one whose text or save would be too long is refused.
TEST(DomLoading, ADocumentThatLoadsAlsoLoadsFromItsOwnSave)
{
    constexpr std::size_t kLimit = 64 << 20;
    // Puts the character where saving has to escape it: the greater-than sign in text, where it
    // grows to four bytes, and the double quote in an attribute value, where it grows to six. The
    // value is delimited by apostrophes, so bare quotes are allowed in it.
    const auto escapes = [](char escaped, std::size_t count) {
        return escaped == '>' ? "<a>" + std::string(count, '>') + "</a>" : "<a v='" + std::string(count, '"') + "'/>";
    };
    for (const auto& [escaped, savedLength] : {std::pair{'>', 4}, std::pair{'"', 6}})
    {
        // Leaves room for 64 escaped characters, 256 or 384 bytes, to hold the tags and whatever
        // else the save adds. With those 64 put back, the escapes alone come to 67,108,864 or
        // 67,108,860 bytes, and the tags push the save past the limit.
        const std::size_t fitting = kLimit / savedLength - 64;
        ExpectRefused(escapes(escaped, fitting + 64), "too long");

        const Document document = NewDocument();
        ASSERT_TRUE(LoadStream(document, MakeStream(escapes(escaped, fitting)))) << escaped;
        CComPtr<IStream> markup;
        ASSERT_EQ(document->QueryInterface(IID_PPV_ARGS(&markup)), S_OK);
        const std::string saved = ReadStream(markup);
        // Makes sure that the case really lies near the bound; the room left is at most 384 bytes,
        // so 512 is enough slack.
        EXPECT_GT(saved.size(), kLimit - 512) << escaped;
        const Document reloaded = NewDocument();
        EXPECT_TRUE(LoadStream(reloaded, MakeStream(saved))) << escaped;
    }

    // Three letters of three UTF-8 bytes apiece come from two bytes of input.
    constexpr std::size_t kConvertedLetters = 9;
    ExpectRefused(Declared("x-iscii-pa", Repeat("\xC0\xE9", kLimit / kConvertedLetters)),
                  "The text is too long once converted from x-iscii-pa");
}

TEST(DomLoading, RefusesBadAndHostileXmlSilentlyAndEndsUpEmpty)
{
    // Runs from broken markup through bad bytes and clashing names to input that costs much time
    // or memory. A document type is refused even where it declares nothing, and two attributes
    // clash if their prefixes stand for the same namespace. The zero byte needs the s suffix to
    // stay in the string.
    const std::string cases[] = {"",
                                 "text",
                                 "<a>",
                                 "<a/><b/>",
                                 "<a></b>",
                                 "<p:a/>",
                                 "<a p:b='1'/>",
                                 "<a b='1' b='2'/>",
                                 "<a>&undefined;</a>",
                                 "<a>\xFF</a>",
                                 Utf16(u"<a>\xD800</a>", false),
                                 Utf16(u"<a>\xDC00\xD800</a>", true),
                                 Utf16(u"<a/>\xDBFF", false),
                                 "<?xml version='1.0' encoding='ISO-8859-3'?><a>\xA5</a>",
                                 "<?xml version='1.0' encoding='UTF-32'?><a/>",
                                 "<?xml version='1.0' encoding='no-such-encoding'?><a/>",
                                 "<a>\0</a>"s,
                                 "<a xmlns:p='u' xmlns:q='u' p:b='1' q:b='2'/>",
                                 "<!DOCTYPE a><a/>",
                                 "<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><a>&e;</a>",
                                 "<!DOCTYPE a SYSTEM 'http://192.0.2.1/a.dtd'><a/>",
                                 Nested(257),
                                 Nested(100'000),
                                 WithAttributes(100'000),
                                 WithNamespaces(1025),
                                 "<a xmlns:p='" + std::string(1025, 'u') + "'/>",
                                 "<a xmlns:" + std::string(1025, 'p') + "='u'/>",
                                 "<a>" + Numbered("<a", "/>", 70'000) + "</a>",
                                 "<a>" + Repeat("<b c=''/>", 250'000) + "</a>",
                                 "<a><!--" + Repeat("-- ", 500'000) + "--></a>"};

    testing::internal::CaptureStderr();
    for (const std::string& bytes : cases)
    {
        ExpectRefused(bytes);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A message that quotes a long name is cut between two of its characters, wherever the bound falls in its bytes.
    for (const std::string& name : {Repeat("é", 200), "x" + Repeat("é", 200)})
    {
        ExpectRefused("<" + name + "></b>", "é...");
    }

    // The depth of 256 and the 1024 declarations are the counterparts of the 257 and 1025 refused
    // above, so moving either bound by one breaks this test.
    Load(Nested(256));
    Load(WithAttributes(1024));
    Load(WithNamespaces(1024));
    Load("<a><![CDATA[" + Repeat(R"("word", )", 2000) + "]]></a>");
}

TEST(DomLoading, ALongDocumentReadsAlikeWhereverItIsCutIntoPieces)
{
    const std::string piece = R"(<é v="𝄞&amp;" xmlns:p="u" p:w="é">𝄞&lt;é<![CDATA[𝄞]]><!--é--><?é 𝄞?></é>)";
    // The size is in bytes, so the shifts move the repeated piece past a fixed cut one byte at a
    // time, through the middle of its characters, references and tags. A hundred repetitions make
    // the document long enough to be cut.
    for (std::size_t shift = 0; shift < piece.size(); ++shift)
    {
        const std::string xml = "<a>x" + std::string(shift, 'x') + Repeat(piece, 100) + "</a>";
        ASSERT_EQ(XmlOf(Load(xml)), xml) << shift;
    }
}

TEST(DomLoading, LayoutIsDroppedAndTrimmedUnlessPreserved)
{
    // Blanks at the ends are trimmed but the one between two words stays. The nearest xml:space
    // decides, so an inner default undoes an outer preserve. Blanks in a CDATA section are content
    // and stay, and a comment adds nothing to the text.
    const std::pair<const char*, const char*> cases[] = {
        {"<a>\n  <b> 42 </b>\n</a>", "42"},
        {"<a> one <b>two</b> </a>", "one two"},
        {"<a xml:space='preserve'><b> 42 </b>\n</a>", " 42 \n"},
        {"<a xml:space='preserve'><b xml:space='default'> 42 </b></a>", "42"},
        {"<a> <![CDATA[ 42 ]]> <!-- no --></a>", " 42 "},
        {"<a> </a>", ""},
    };
    for (const auto& [xml, text] : cases)
    {
        EXPECT_EQ(TextOf(Select(Load(xml), "/a")), text) << xml;
    }
    // Blanks between elements are gone from the tree, whereas those around 42 are still in it:
    // they are trimmed when the text is read, not when the document is loaded.
    EXPECT_EQ(XmlOf(Load("<a>\n  <b> 42 </b>\n</a>")), "<a><b> 42 </b></a>");
}

TEST(DomLoading, DeclarationsAreAttributesAndTheXmlDeclarationIsTheFirstChild)
{
    // The value of v looks like a declaration and holds a closing bracket, which would mislead a
    // plain search of the tag. libxml2 keeps declarations apart from attributes, so their common
    // order has to be restored.
    const Document document = Load(R"(<?xml version="1.0"?><a v="xmlns:x='>'" xmlns:p = 'u' p:w="2" xmlns="d"/>)");
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    ASSERT_EQ(Select(document, "/*")->get_attributes(&attributes), S_OK);
    EXPECT_EQ(NamesIn(attributes), "v xmlns:p p:w xmlns ");

    Node first;
    DOMNodeType type = NODE_INVALID;
    ASSERT_EQ(document->get_firstChild(&first), S_OK);
    first->get_nodeType(&type);
    EXPECT_EQ(type, NODE_PROCESSING_INSTRUCTION);
    EXPECT_EQ(XmlOf(first), R"(<?xml version="1.0"?>)");
}

TEST(DomStream, ReadsThePresentXmlAgainAfterASeek)
{
    const Document document = Load("<a>old</a>");
    const CComQIPtr<IStream> stream(document);
    char buffer[16];
    ULONG read = 0;
    ASSERT_EQ(stream->Read(buffer, 4, &read), S_OK);
    ASSERT_EQ(stream->Read(buffer + 4, 12, &read), S_OK);
    // The count holds what the second call read, 6 of the 12 bytes asked for, hence the 4 added
    // for the first.
    EXPECT_EQ(std::string(buffer, 4 + read), "<a>old</a>");

    Select(document, "/a")->put_text(Bstr("newer"));
    EXPECT_EQ(ReadStream(stream), "<a>newer</a>");

    // A load uses the stream up, like any other reader.
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    EXPECT_TRUE(LoadStream(NewDocument(), stream));
    // The first load left the stream at its end, position 12, the length of the present markup, so
    // this one finds nothing to parse.
    EXPECT_FALSE(LoadStream(NewDocument(), stream));
    ULARGE_INTEGER position{};
    EXPECT_EQ(stream->Seek({}, STREAM_SEEK_CUR, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 12u);
    // A new document has no markup to offer, and an empty stream does not load.
    EXPECT_FALSE(LoadStream(NewDocument(), CComQIPtr<IStream>(NewDocument())));
}

TEST(DomStream, WritingLoadsAtSeekCommitOrRelease)
{
    // The endings take the pointer by reference, because the last one has to give up the test's
    // own hold on the stream; releasing a copy would leave it open.
    const std::function<void(CComPtr<IStream>&)> endings[] = {
        [](auto& stream) { EXPECT_EQ(stream->Seek({}, STREAM_SEEK_SET, nullptr), S_OK); },
        [](auto& stream) { EXPECT_EQ(stream->Commit(STGC_DEFAULT), S_OK); },
        [](auto& stream) { stream.Release(); },
    };
    for (const auto& end : endings)
    {
        const Document document = Load("<before/>");
        CComPtr<IStream> stream = CComQIPtr<IStream>(document);
        // Neither write is well formed alone, so parsing has to wait until both are in.
        stream->Write("<a>1", 4, nullptr);
        stream->Write("2</a>", 5, nullptr);
        end(stream);
        EXPECT_EQ(XmlOf(document), "<a>12</a>");
    }

    const CComQIPtr<IStream> stream(NewDocument());
    stream->Write("<a>", 3, nullptr);
    // Unfinished markup is reported by the call that ends the writing, not by the write.
    EXPECT_EQ(stream->Seek({}, STREAM_SEEK_SET, nullptr), E_FAIL);
}

TEST(DomSelection, PrefixesAreThoseOfEachDocumentAtEachQuery)
{
    const Document document = Load("<a xmlns:x='u' xmlns:y='v'><x:b>1</x:b><y:b>2</y:b></a>");
    for (const char* expression : {"//p:b", "/a/p:b[1]"})
    {
        ASSERT_EQ(document->setProperty(Bstr("SelectionNamespaces"), CComVariant(L"xmlns:p='u'")), S_OK);
        // The same expression is run again after p is bound to another namespace, so a query kept
        // from the first run must not keep its old binding.
        EXPECT_EQ(TextOf(Select(document, expression)), "1");
        ASSERT_EQ(document->setProperty(Bstr("SelectionNamespaces"), CComVariant(L"xmlns:q='u' xmlns:p = \"v\"")),
                  S_OK);
        EXPECT_EQ(TextOf(Select(document, expression)), "2");

        Node node;
        // A copy does not take over the selection prefixes, so p is unknown in it and the query
        // fails instead of finding nothing.
        EXPECT_EQ(CopyOf(document)->selectSingleNode(Bstr(expression), &node), E_FAIL);
    }
}

TEST(DomSelection, DescendingFromSeveralNodesFindsEachOnceAndInOrder)
{
    const Document document = Load("<r><f n='//'><x/><f><y><z/></y></f><w/></f><u/><f><v/></f></r>");
    // The inner f lies within the outer one, so y and z descend from two matches and must still
    // appear once, in document order. A position such as [1] counts among the children of one
    // parent, giving x, y, z and v, while the parentheses make [2] count over the whole result.
    // The slashes inside quotes are text, not steps.
    const std::pair<const char*, const char*> cases[] = {
        {"//f//*", "x f y z w v "}, {"//f//f//*", "y z "},
        {".//f//y/z", "z "},        {"//f[@n = '//']//*[not(.//z)]", "x z w "},
        {"//f//*[1]", "x y z v "},  {"//f//v | //u", "u v "},
        {"//f//*/..", "f f y f "},  {"(//f//*)[2]", "f "},
        {"//none//*", ""},
    };
    for (const auto& [expression, names] : cases)
    {
        CComPtr<IXMLDOMNodeList> nodes;
        ASSERT_EQ(document->selectNodes(Bstr(expression), &nodes), S_OK) << expression;
        EXPECT_EQ(NamesIn(nodes), names) << expression;
    }

    // Quadratic time would be a hundred times as long.
    const Document crowded = Load("<r>" + Repeat("<f>" + Repeat("<a/>", 1000) + "</f>", 150) + "</r>");
    const std::clock_t start = std::clock();
    // The tree has 150 groups of 1000 children and none of them matches, so the search has to go
    // through them to the end.
    EXPECT_FALSE(Select(crowded, "//f[not(@n)]//b[@n]"));
    EXPECT_LT(std::clock() - start, 3 * CLOCKS_PER_SEC);
}

TEST(DomSelection, FaultsAreFailuresAndPrintNothing)
{
    const Document document = Load("<a/>");
    Node node;
    testing::internal::CaptureStderr();
    // Stays alive through the loop below, which keeps a pointer into its characters.
    const std::string tooLong = "/" + std::string(10'000, 'a');
    // Covers an empty expression, broken syntax, an unknown function, a result that is a number
    // instead of nodes, an unbound variable and an expression of 10,001 characters.
    for (const char* expression : {"", "/a[", "/b//c[", "unknown()", "count(/a)", "$variable", tooLong.c_str()})
    {
        EXPECT_EQ(document->selectSingleNode(Bstr(expression), &node), E_FAIL) << expression;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A sound query without a result answers S_FALSE, not E_FAIL. In XPath the namespace axis of
    // an element holds at least the xml namespace, but such a node is not handed out here.
    EXPECT_EQ(document->selectSingleNode(Bstr("/b | /a/namespace::*"), &node), S_FALSE);
    EXPECT_EQ(document->setProperty(Bstr("SelectionLanguage"), CComVariant(L"XSLPattern")), E_FAIL);
    // The namespace has to be quoted, so a bare u is refused.
    EXPECT_EQ(document->setProperty(Bstr("SelectionNamespaces"), CComVariant(L"xmlns:p=u")), E_FAIL);
}

} // namespace
