#include "LowLevelFacilities/DebugContext.h"

#include <algorithm>
#include <string_view>

namespace
{

bool Skip(std::string_view& text, std::string_view start)
{
    const bool found = text.starts_with(start);
    text.remove_prefix(found ? start.size() : 0);
    return found;
}

} // namespace

// The name is what stands between the return type and the parameters, less its template arguments.
// A lambda's signature begins with that of the function around it, and so gets that function's name.
SourceSite::SourceSite(const char* file, UINT32 line, const char* signature) noexcept : m_line(line)
{
    std::string_view name = file;
    name = name.substr(name.find_last_of('/') + 1);
    name = name.substr(0, std::min({name.rfind('.'), name.size(), sizeof m_file - 1}));
    name.copy(m_file, name.size());
    m_file[name.size()] = 0;

    size_t length = 0;
    int templateDepth = 0;
    bool inOperator = false;
    for (std::string_view rest = signature; !rest.empty();)
    {
        if (Skip(rest, "(anonymous namespace)::") || Skip(rest, "{anonymous}::"))
        {
            continue;
        }
        inOperator = inOperator || rest.starts_with("::operator");
        const char c = rest.front();
        rest.remove_prefix(1);

        if (!inOperator && (c == '<' || templateDepth > 0))
        {
            templateDepth += (c == '<') - (c == '>');
        }
        else if (c == '(')
        {
            break;
        }
        else if (!inOperator && (c == ' ' || c == '*' || c == '&'))
        {
            length = 0;
        }
        else if (length + 1 < sizeof m_function)
        {
            m_function[length++] = c;
        }
    }
    m_function[length] = 0;
}
