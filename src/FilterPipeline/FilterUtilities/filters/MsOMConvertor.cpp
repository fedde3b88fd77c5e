#include "filters/MsOMConvertor.h"

#include "LowLevelFacilities/Throw.h"
#include "foundation/MsFilterTypes.h"

#include <algorithm>
#include <limits>

CComPtr<IStream> GetIStreamFromPart(const CComPtr<IPartBase>& part)
{
    THROW_HR_IF(E_INVALIDARG, !part);

    CComPtr<IPrintReadStream> content;
    THROW_IF_FAILED(part->GetStream(&content));
    return CreateIStreamFromIPrintReadStream(content);
}

CComPtr<IStream> CreateIStreamFromIPrintReadStream(const CComPtr<IPrintReadStream>& source)
{
    THROW_HR_IF(E_POINTER, !source);

    ULONGLONG size = 0;
    THROW_IF_FAILED(source->Seek(0, STREAM_SEEK_END, &size));
    THROW_IF_FAILED(source->Seek(0, STREAM_SEEK_SET, nullptr));

    MsSafeHGlobal block(GMEM_FIXED, size);
    ULONGLONG copied = 0;
    if (size > 0) // an empty block cannot be locked
    {
        const MsHGlobalLock lock(block);
        for (BOOL isAtEnd = FALSE; !isAtEnd && copied < size;)
        {
            const auto missing = ULONG(std::min<ULONGLONG>(size - copied, std::numeric_limits<ULONG>::max()));
            ULONG count = 0;
            THROW_IF_FAILED(source->ReadBytes(lock.GetAddress() + copied, missing, &count, &isAtEnd));
            if (count == 0)
            {
                break;
            }
            copied += count;
        }
    }

    // A source may end before the size that it announced; the rest of the block was never written.
    CComPtr<IStream> copy = block.ConvertToIStream();
    THROW_IF_FAILED(copy->SetSize({copied}));
    THROW_IF_FAILED(copy->Seek({0}, STREAM_SEEK_SET, nullptr));
    return copy;
}
