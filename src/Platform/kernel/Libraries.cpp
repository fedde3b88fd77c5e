#include "kernel/Libraries.h"

#include "kernel/CallHook.h"
#include "kernel/Guard.h"
#include "kernel/Handles.h"
#include "kernel/Runtime.h"

#include <map>
#include <vector>

using namespace Platform;

namespace
{

struct Export
{
    LPCWSTR library;
    std::string_view name;
    FARPROC function;
};

std::vector<Export>& RegisteredExports()
{
    static std::vector<Export> exports;
    return exports;
}

struct Library : HandleObject
{
    std::map<std::string_view, FARPROC> functions;
};

} // namespace

ExportRegistration::ExportRegistration(LPCWSTR library, std::string_view name, FARPROC function)
{
    RegisteredExports().push_back({library, name, function});
}

HMODULE LoadLibraryW(LPCWSTR name) noexcept
{
    return GuardLastError<HMODULE>(nullptr, [&] {
        Check(RunCallHook("LoadLibraryW"));
        const auto library = std::make_shared<Library>();
        for (const Export& entry : RegisteredExports())
        {
            if (name && _wcsicmp(entry.library, name) == 0)
            {
                library->functions.emplace(entry.name, entry.function);
            }
        }
        return library->functions.empty() ? FailWith<HMODULE>(ERROR_MOD_NOT_FOUND, nullptr) : OpenHandle(library);
    });
}

FARPROC GetProcAddress(HMODULE library, LPCSTR name) noexcept
{
    return GuardLastError<FARPROC>(nullptr, [&] {
        Check(RunCallHook("GetProcAddress"));
        const auto loaded = FromHandle<Library>(library);
        if (!loaded)
        {
            Fail(E_HANDLE);
        }
        const auto entry = loaded->functions.find(name ? name : "");
        return entry != loaded->functions.end() ? entry->second : FailWith<FARPROC>(ERROR_PROC_NOT_FOUND, nullptr);
    });
}

BOOL FreeLibrary(HMODULE library) noexcept
{
    return FromHandle<Library>(library) ? CloseHandle(library) : FailWith(ERROR_INVALID_HANDLE, FALSE);
}
