// File systems that offer less than this machine's, for tests: while a ScopedFileSystem lives, the platform's calls
// that its kind lacks fail on the calling thread, as they fail on such a file system.
// The calls that put files in place are "LockFolder", "ExchangeNames", "LinkFile", "RenameFile", "RemoveFile" (of a
// new file that is taken back) and "MoveFileEx", and "FolderByDescriptor" answers a path through a folder's
// descriptor. A hook that answers E_NOTIMPL makes a call one that is not offered; for "LockFolder", "ExchangeNames",
// "RenameFile" and "RemoveFile", any other failure is an input/output error.
#pragma once

#include "host/CallHooks.h"

#include <memory>
#include <vector>

// A kind of file system, by the platform's calls that it does not offer.
struct FileSystem
{
    const char* description;
    std::vector<const char*> missingCalls;
};

inline const FileSystem kFullFileSystem{"exchanging names", {}};
// As NFS, CIFS and many FUSE ones.
inline const FileSystem kWithoutExchange{"linking files only", {"ExchangeNames"}};
// As vfat.
inline const FileSystem kWithoutExchangeOrLinks{"doing neither", {"ExchangeNames", "LinkFile"}};
// As NFS whose lock service cannot be reached.
inline const FileSystem kWithoutLocks{"locking nothing", {"LockFolder"}};

class ScopedFileSystem
{
public:
    explicit ScopedFileSystem(const FileSystem& kind)
    {
        for (const char* call : kind.missingCalls)
        {
            m_missing.push_back(std::make_unique<PlatformHost::ScopedCallFailure>(call, E_NOTIMPL));
        }
    }

private:
    std::vector<std::unique_ptr<PlatformHost::ScopedCallFailure>> m_missing;
};
