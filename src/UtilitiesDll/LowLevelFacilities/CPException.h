// The driver's exceptions. Throw them with the macros of Throw.h, which fill in the last error and the context.
#pragma once

#include "LowLevelFacilities/DebugContext.h"

#include <exception>

class NV_UTILITIES_API CPException : public std::exception
{
public:
    ~CPException() override;

    const char* what() const noexcept override { return m_message.c_str(); }
    std::string getExceptionType() const { return m_type; }
    const std::string& getExceptionMessage() const noexcept { return m_message; }
    // The message with the place of the throw and the last error.
    virtual std::string getLogString() const;
    DWORD getLastError() const noexcept { return m_lastError; }
    const DebugContextCopy& getDebugContext() const noexcept { return m_context; }

    // Whether to break before a throw: true when the environment's NV_BREAK_ON_THROW names the class.
    static bool allowForExceptionDebug(const char* className, const std::string& message, DWORD lastError,
                                       const DebugContextReference& context) noexcept;
    // Breaks only when a debugger is there.
    static void SafeDebugBreak() noexcept;

    // Each writes one report to the debug output.
    static void reportAndProcessCaughtException(const std::exception& caught, const DebugContextReference& context,
                                                const std::string& text) noexcept;
    static void reportAndProcessUnknownCaughtException(const DebugContextReference& context,
                                                       const std::string& text) noexcept;

protected:
    CPException(const char* type, std::string message, DWORD lastError, DebugContextCopy context);

private:
    const char* m_type;
    std::string m_message;
    DWORD m_lastError;
    DebugContextCopy m_context;
};

class NV_UTILITIES_API CPComException : public CPException
{
public:
    static constexpr const char* kClassName = "CPComException";

    CPComException(std::string message, DWORD lastError, const DebugContextReference& context, HRESULT hr);

    HRESULT GetHresult() const noexcept { return m_hresult; }
    std::string getLogString() const override;

private:
    HRESULT m_hresult;
};

#define NV_DECLARE_EXCEPTION(Name)                                                                                     \
    class NV_UTILITIES_API Name : public CPException                                                                   \
    {                                                                                                                  \
    public:                                                                                                            \
        static constexpr const char* kClassName = #Name;                                                               \
        Name(std::string message, DWORD lastError, DebugContextCopy context)                                           \
            : CPException(kClassName, std::move(message), lastError, std::move(context))                               \
        {}                                                                                                             \
    }

NV_DECLARE_EXCEPTION(CPExceptionInvalidArgument);
NV_DECLARE_EXCEPTION(CPExceptionTooManyArguments);
NV_DECLARE_EXCEPTION(CPExceptionOSApiError);
NV_DECLARE_EXCEPTION(CPExceptionUnknownKeyRequest);
NV_DECLARE_EXCEPTION(CPExceptionDuplicateDictionaryIndexEntry);
NV_DECLARE_EXCEPTION(CPExceptionXMLConfigurationFileParseFailed);

#undef NV_DECLARE_EXCEPTION
