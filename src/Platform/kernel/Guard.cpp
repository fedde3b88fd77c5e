#include "kernel/Guard.h"

#include "kernel/CAtlException.h"
#include "kernel/Unicode.h"

#include <system_error>

HRESULT Platform::CaughtHresult() noexcept
{
    try
    {
        throw;
    }
    catch (const Failure& failure)
    {
        return failure.Code();
    }
    catch (const CAtlException& exception)
    {
        return exception.m_hr;
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    catch (const std::length_error&)
    {
        return E_OUTOFMEMORY;
    }
    catch (...)
    {
        return E_UNEXPECTED;
    }
}

std::string Platform::SystemReason(int error)
{
    return AsciiLower(std::generic_category().message(error));
}
