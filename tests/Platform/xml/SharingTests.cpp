#include "Dom.h"

#include <thread>

using namespace Dom;

// Copies share their nodes until they are edited, which their users cannot know.
TEST(DomSharing, CopiesOfOneDocumentWorkOnSeveralThreadsAtOnce)
{
    const Document original = Load("<r xmlns:p='u'><p:a name='x'>1</p:a><p:a name='y' xml:lang='en'>2</p:a></r>");
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i)
    {
        threads.emplace_back([own = CopyOf(original), text = std::to_string(i)] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            for (int round = 0; round < 50; ++round)
            {
                const Document copy = CopyOf(own);
                Select(copy, "//*[@name = 'y'][@xml:lang]")->put_text(Bstr(text));
                EXPECT_EQ(TextOf(Load(XmlOf(copy))), "1" + text);
            }
            CoUninitialize();
        });
    }
    threads.clear();
    EXPECT_EQ(TextOf(original), "12");
}
