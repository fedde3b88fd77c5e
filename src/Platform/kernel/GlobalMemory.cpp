#include "kernel/GlobalMemory.h"

#include "kernel/CallHook.h"
#include "kernel/Guard.h"

#include <vector>

using namespace Platform;

namespace
{

struct Block
{
    std::vector<BYTE> bytes;
    unsigned locks = 0;
};

Block* BlockOf(HGLOBAL memory)
{
    return static_cast<Block*>(memory);
}

} // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, SIZE_T size) noexcept
{
    return GuardLastError<HGLOBAL>(nullptr, [&] {
        Check(RunCallHook("GlobalAlloc"));
        return new Block{std::vector<BYTE>(size)};
    });
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T size, UINT /*flags*/) noexcept
{
    return GuardLastError<HGLOBAL>(nullptr, [&] {
        if (!memory || BlockOf(memory)->locks != 0)
        {
            Fail(E_HANDLE);
        }
        BlockOf(memory)->bytes.resize(size);
        return memory;
    });
}

HGLOBAL GlobalFree(HGLOBAL memory) noexcept
{
    delete BlockOf(memory);
    return nullptr;
}

SIZE_T GlobalSize(HGLOBAL memory) noexcept
{
    return memory ? BlockOf(memory)->bytes.size() : FailWith(ERROR_INVALID_HANDLE, SIZE_T{0});
}

void* GlobalLock(HGLOBAL memory) noexcept
{
    if (const HRESULT hr = RunCallHook("GlobalLock"); FAILED(hr))
    {
        return FailWith(HRESULT_CODE(hr), nullptr);
    }
    if (GlobalSize(memory) == 0)
    {
        return FailWith(memory ? ERROR_DISCARDED : ERROR_INVALID_HANDLE, nullptr);
    }
    ++BlockOf(memory)->locks;
    return BlockOf(memory)->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) noexcept
{
    if (!memory || BlockOf(memory)->locks == 0)
    {
        return FailWith(ERROR_NOT_LOCKED, FALSE);
    }
    return --BlockOf(memory)->locks != 0;
}
