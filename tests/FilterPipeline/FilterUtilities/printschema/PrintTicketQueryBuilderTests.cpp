/*
 * Checks the XPath text that a builder puts together step by step, and what is left when a step
 * fails. One table pairs builder methods with the text each must add, so the same steps are tried
 * for their exact text, without a framework prefix and without memory. The last test sends names
 * with quotes through a ticket lookup, where wrong quoting would show as a wrong match.
 */
#include "printschema/PrintTicketQueryBuilder.h"

#include "host/CallHooks.h"
#include "support/SchemaXml.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

using namespace SchemaXml;

namespace
{

using Builder = PrintTicketQueryBuilder;

// A text that starts with // searches at any depth, one with a single / only below what the query
// has selected so far.
constexpr std::pair<void (Builder::*)(LPCWSTR, LPCWSTR), LPCWSTR> kNamedSteps[] = {
    {&Builder::AddFeature, LR"(//f:Feature[@name = "k:N"])"},
    {&Builder::AddProperty, LR"(//f:Property[@name = "k:N"])"},
    {&Builder::AddChildProperty, LR"(/f:Property[@name = "k:N"])"},
    {&Builder::AddChildPropertyValue, LR"(/f:Property[@name = "k:N"]/f:Value)"},
    {&Builder::AddScoredProperty, LR"(//f:ScoredProperty[@name = "k:N"])"},
    {&Builder::AddParameterRef, LR"(//f:ParameterRef[@name = "k:N"])"},
    {&Builder::AddParameterDef, LR"(//f:ParameterDef[@name = "k:N"])"},
    {&Builder::AddParameterInit, LR"(//f:ParameterInit[@name = "k:N"])"},
    {&Builder::AddChildOptionName, LR"(/f:Option[@name = "k:N"])"},
};

} // namespace

TEST(PrintTicketQueryBuilder, EachStepHasItsText)
{
    for (const auto& [add, text] : kNamedSteps)
    {
        Builder query(L"f:");
        (query.*add)(L"k:", L"N");
        EXPECT_STREQ(query.GetQuery(), text);
    }
}

TEST(PrintTicketQueryBuilder, StepsNeedAFrameworkPrefix)
{
    Builder query(nullptr, L".");
    for (const auto& step : kNamedSteps)
    {
        EXPECT_EQ(THROWN_HR((query.*step.first)(L"k:", L"N")), E_FAIL) << step.second;
    }
    EXPECT_EQ(THROWN_HR(query.AddOption()), E_FAIL);
    EXPECT_STREQ(query.GetQuery(), L".");
}

TEST(PrintTicketQueryBuilder, AStepThatFindsNoMemorySaysSoAndAddsNothing)
{
    Builder query(L"f:", L".");
    for (const auto& step : kNamedSteps)
    {
        // Lives for one pass of the loop, so each step meets a failed allocation of its own and
        // the hook is gone before the query is compared.
        const PlatformHost::ScopedCallFailure noMemory("SysAllocString", E_OUTOFMEMORY);
        EXPECT_EQ(THROWN_HR((query.*step.first)(L"k:", L"N")), E_OUTOFMEMORY) << step.second;
    }
    EXPECT_STREQ(query.GetQuery(), L".");
}

TEST(PrintTicketQueryBuilder, GrowsUntilClearedAndCopiesGrowApart)
{
    Builder query(L"f:", L".");
    // Without a keyword prefix the name stands alone, and its apostrophe needs no care inside
    // double quotes.
    query.AddFeature(nullptr, L"it's");
    Builder copy = query;
    query.AddOption();
    copy.AddValue();

    // The string already held must be freed, or the leak check fails.
    CComBSTR text(L"held before");
    query.GetQuery(&text.m_str);
    EXPECT_STREQ(text, LR"(.//f:Feature[@name = "it's"]/f:Option)");
    EXPECT_STREQ(copy.GetQuery(), LR"(.//f:Feature[@name = "it's"]/f:Value)");

    query.Clear();
    // Clearing also drops the "." given at the start, but the framework prefix stays, as the next
    // step shows.
    query.GetQuery(&text.m_str);
    EXPECT_EQ(text.m_str, nullptr);
    query.AddValue();
    EXPECT_STREQ(query.GetQuery(), L"/f:Value");
    EXPECT_EQ(THROWN_HR(query.GetQuery(nullptr)), E_POINTER);
}

TEST(PrintTicketQueryBuilder, ANameWithQuotesMatchesItselfAndNothingElse)
{
    const PrintTicketXmlDocument ticket = LoadTicket(Feature("psk:Plain") + Feature("psk:&quot;it's&quot;&quot;"));

    // An XPath 1.0 literal has no escape for quotes, so a name with both kinds cannot be written
    // as one literal.
    EXPECT_EQ(ticket.FeaturePresent(LR"("it's"")", true), S_OK);
    for (LPCWSTR hostile : {LR"(x" or "1"="1)", LR"(x"] | //*[@name != ")", LR"(")", LR"(', '"', ")"})
    {
        EXPECT_EQ(ticket.FeaturePresent(hostile, true), E_ELEMENT_NOT_FOUND) << hostile;
    }
}
