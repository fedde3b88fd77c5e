/*
 * Keeps the apartment state of each thread and creates objects from a linked list of class
 * registrations. CoInitializeEx and CoUninitialize count entries per thread, and a shared counter
 * tells how many threads are in the multithreaded apartment. CoCreateInstance consults both before
 * it looks up the factory and asks the new object for the interface.
 */
#include "com/Activation.h"

#include "com/ComObject.h"
#include "kernel/CallHook.h"

#include <atomic>

using namespace Platform;

namespace
{

struct Apartment
{
    DWORD model = COINIT_MULTITHREADED;
    unsigned entries = 0;
};

thread_local Apartment t_apartment;
std::atomic<unsigned> g_multithreadedThreads;

// A list through the registrations themselves, complete once the library has loaded.
constinit const ClassRegistration* g_firstClass = nullptr;

} // namespace

// Each registration puts itself at the head of the list, so for a duplicate id Find meets the
// latest one first. Registrations have to outlive every lookup, as the list points into them.
ClassRegistration::ClassRegistration(REFCLSID id, Factory factory) noexcept
    : m_classId(id), m_create(factory), m_next(std::exchange(g_firstClass, this))
{}

ClassRegistration::Factory ClassRegistration::Find(REFCLSID id) noexcept
{
    const ClassRegistration* registration = g_firstClass;
    while (registration && registration->m_classId != id)
    {
        registration = registration->m_next;
    }
    return registration ? registration->m_create : nullptr;
}

HRESULT CoInitializeEx(void* reserved, DWORD model) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, reserved);
    RETURN_IF_FAILED(RunCallHook("CoInitializeEx"));

    // Only the apartment bit counts: 0x6 becomes 0x2.
    model &= COINIT_APARTMENTTHREADED;
    if (t_apartment.entries == 0)
    {
        t_apartment = {model, 1};
        g_multithreadedThreads += model == COINIT_MULTITHREADED;
        return S_OK;
    }
    // A refused change of model adds no entry, so it must not be paired with CoUninitialize.
    RETURN_HR_IF(RPC_E_CHANGED_MODE, model != t_apartment.model);
    ++t_apartment.entries;
    return S_FALSE;
}

void CoUninitialize() noexcept
{
    // After two successful entries the first call only lowers the count to 1; the thread leaves
    // its apartment with the second. A call without an entry does nothing.
    if (t_apartment.entries != 0 && --t_apartment.entries == 0)
    {
        g_multithreadedThreads -= t_apartment.model == COINIT_MULTITHREADED;
    }
}

HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD /*context*/, REFIID iid, void** object) noexcept
{
    RETURN_HR_IF(E_POINTER, !object);
    *object = nullptr;
    RETURN_IF_FAILED(RunCallHook("CoCreateInstance"));
    RETURN_HR_IF(CO_E_NOTINITIALIZED, t_apartment.entries == 0 && g_multithreadedThreads == 0);
    RETURN_HR_IF(CLASS_E_NOAGGREGATION, outer);

    const ClassRegistration::Factory create = ClassRegistration::Find(classId);
    RETURN_HR_IF(REGDB_E_CLASSNOTREG, !create);
    // The function is noexcept, so an exception from the factory has to be caught here.
    return Guard([&] { return create()->QueryInterface(iid, object); });
}

void* CoTaskMemAlloc(SIZE_T size) noexcept
{
    return ::operator new(size, std::nothrow);
}

void CoTaskMemFree(void* memory) noexcept
{
    ::operator delete(memory);
}
