#include "annotations/DistinctCharacters.h"

#include "kernel/Unicode.h"

#include <unordered_set>

CXString DistinctCharacters(const CXString& text)
{
    std::wstring distinct;
    std::unordered_set<char32_t> seen;
    for (size_t position = 0; position < text.View().size();)
    {
        const char32_t character = Platform::NextCodePoint(text.View(), position);
        if (seen.insert(character).second)
        {
            Platform::AppendCodePoint(distinct, character);
        }
    }
    return distinct;
}
