// Where in the source a failure was thrown or caught.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "kernel/Types.h"

#include <string>

constexpr UINT64 kDebugContextFlags = 256;

// Borrows its two texts.
struct DebugContextReference
{
    DebugContextReference(const char* sourceFile, UINT32 sourceLine, const char* functionName,
                          const UINT64& contextFlags) noexcept
        : file(sourceFile), line(sourceLine), function(functionName), flags(contextFlags)
    {}

    // Marks a throw that consults the debugger hook.
    DebugContextReference& SetFlagBit0() noexcept
    {
        flags |= 1;
        return *this;
    }

    const char* file;
    UINT32 line;
    const char* function;
    UINT64 flags;
    bool reported = false;
};

struct DebugContextCopy
{
    DebugContextCopy(const DebugContextReference& context)
        : file(context.file), line(context.line), function(context.function), flags(context.flags),
          reported(context.reported)
    {}

    std::string file;
    UINT32 line;
    std::string function;
    UINT64 flags;
    bool reported;
};

// The context of the place where NV_SOURCE_SITE stands. It allocates nothing, so it serves when memory has run out.
class NV_UTILITIES_API SourceSite
{
public:
    // Keeps of the file only its name without the extension, such as "MsSafeHGlobal", and of the compiler's
    // signature only the qualified name, such as "MsSafeHGlobal::Lock".
    SourceSite(const char* file, UINT32 line, const char* signature) noexcept;

    DebugContextReference Context() const noexcept { return {m_file, m_line, m_function, kDebugContextFlags}; }

private:
    char m_file[96];
    UINT32 m_line;
    char m_function[160];
};

#define NV_SOURCE_SITE SourceSite(__FILE_NAME__, __LINE__, __PRETTY_FUNCTION__)
