// The base of a class with one instance in the process, which is built on first use and lives until the library
// unloads. The class makes its constructor private and SingletonBase its friend, declares its own s_state, and defines
// that in SingletonBase.cpp. The library's own static initialisers must not ask for an instance.
#pragma once

#include "Windows/CriticalSection.h"
#include "foundation/Export.h"

#include <atomic>

template <class T>
class NV_FILTER_UTILITIES_API SingletonBase
{
public:
    SingletonBase(const SingletonBase&) = delete;
    SingletonBase& operator=(const SingletonBase&) = delete;
    virtual ~SingletonBase() = default;

    // Any thread may call this at any time. When the constructor throws, the next call tries again.
    static T* GetInstance()
    {
        if (T* const instance = s_state.instance.load(std::memory_order_acquire))
        {
            return instance;
        }
        const CriticalSectionGuard guard(s_state.creationLock);
        if (!s_state.instance.load(std::memory_order_relaxed))
        {
            s_state.instance.store(new T, std::memory_order_release);
        }
        return s_state.instance.load(std::memory_order_relaxed);
    }

    // Runs when the library unloads. Nobody may be using the instance.
    static void ReleaseInstance() { delete s_state.instance.exchange(nullptr); }

protected:
    SingletonBase() = default;

private:
    struct OwnedInstance : std::atomic<T*>
    {
        ~OwnedInstance() { ReleaseInstance(); }
    };

    struct State
    {
        OwnedInstance instance;
        CriticalSection creationLock;
    };

    static State s_state;
};
