/*
 * Implements the property bag as one map from names to variants, guarded by one mutex. Each getter
 * hands Get a lambda that copies the value out once the name and the type have been checked; each
 * setter hands Set one that builds the new value. Both lambdas run under the lock. Write streams
 * are the exception to copying: the stream handed out and the stored value share one memory block,
 * so that writes count without another Set.
 */
#include "spooler/PrinterPropertyBag.h"

#include "com/ComObject.h"
#include "host/Spooler.h"
#include "kernel/CallHook.h"
#include "kernel/GlobalMemory.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <variant>

using namespace Platform;

namespace
{

using Bytes = std::vector<BYTE>;

// A stream that its writer may still hold. The content is read through the block, to leave the position alone.
struct StreamValue
{
    // The block starts empty and grows as the stream is written. TRUE makes the stream its owner,
    // which frees it on the last release, so `block` is valid just as long as `stream` is held.
    explicit StreamValue(const Bytes& content) : block(GlobalAlloc(GHND, 0))
    {
        if (!block || FAILED(CreateStreamOnHGlobal(block, TRUE, &stream)))
        {
            // Without a stream nothing else owns the block yet.
            GlobalFree(block);
            Fail(E_OUTOFMEMORY);
        }
        WriteAll(*stream, content);
        Check(stream->Seek({}, STREAM_SEEK_SET, nullptr));
    }

    Bytes Content() const
    {
        CComPtr<IStream> reader;
        // FALSE leaves the block alone when this short-lived reader is released; it still belongs
        // to `stream`.
        Check(CreateStreamOnHGlobal(block, FALSE, &reader));
        return ReadAll(*reader);
    }

    HGLOBAL block;
    CComPtr<IStream> stream;
};

class PrinterPropertyBag final : public ComObject<IPrinterPropertyBag>
{
public:
    HRESULT GetBool(BSTR name, BOOL* value) override
    {
        return Get<bool>(name, value, [&](bool held) { *value = held; });
    }

    HRESULT SetBool(BSTR name, BOOL value) override
    {
        // Any non-zero value is stored as true, so 2 reads back as 1.
        return Set(name, [&] { return value != FALSE; });
    }

    HRESULT GetInt32(BSTR name, LONG* value) override
    {
        return Get<LONG>(name, value, [&](LONG held) { *value = held; });
    }

    HRESULT SetInt32(BSTR name, LONG value) override
    {
        return Set(name, [&] { return value; });
    }

    HRESULT GetString(BSTR name, BSTR* value) override
    {
        return Get<std::wstring>(name, value, [&](const std::wstring& held) { *value = CComBSTR(held).Detach(); });
    }

    HRESULT SetString(BSTR name, BSTR value) override
    {
        return Set(name, [&] { return std::wstring(BstrView(value)); });
    }

    HRESULT GetBytes(BSTR name, DWORD* count, BYTE** bytes) override
    {
        RETURN_HR_IF(E_POINTER, !count);
        return Get<Bytes>(name, bytes, [&](const Bytes& held) {
            auto* copy = static_cast<BYTE*>(CoTaskMemAlloc(held.size()));
            Check(copy ? S_OK : E_OUTOFMEMORY);
            // The out-arguments are set after the last step that can fail, so that an error leaves
            // them untouched.
            std::copy(held.begin(), held.end(), copy);
            *bytes = copy;
            *count = DWORD(held.size());
        });
    }

    HRESULT SetBytes(BSTR name, DWORD count, const BYTE* bytes) override
    {
        RETURN_HR_IF(E_POINTER, !bytes && count != 0);
        return Set(name, [&] { return Bytes(bytes, bytes + count); });
    }

    // The caller gets a stream over a copy: later writes to the value do not show in it, and
    // writing to it does not change the value.
    HRESULT GetReadStream(BSTR name, IStream** stream) override
    {
        return Get<StreamValue>(
            name, stream, [&](const StreamValue& held) { *stream = StreamValue(held.Content()).stream.Detach(); });
    }

    HRESULT GetWriteStream(BSTR name, IStream** stream) override
    {
        RETURN_HR_IF(E_POINTER, !stream);
        CComPtr<IStream> writer;
        RETURN_IF_FAILED(Set(name, [&] {
            // Runs under Set's lock, so no other call can change the entry between this read and
            // the replacement. A missing name or a value of another type starts empty. The new
            // value has a block of its own, so a writer from an earlier call keeps the old block
            // and no longer changes the value.
            const auto* old = std::get_if<StreamValue>(Find(name));
            StreamValue value(old ? old->Content() : Bytes());
            writer = value.stream;
            return value;
        }));
        return writer.CopyTo(stream);
    }

private:
    using Value = std::variant<bool, LONG, std::wstring, Bytes, StreamValue>;

    const Value* Find(BSTR name) const
    {
        const auto entry = m_values.find(BstrView(name));
        return entry == m_values.end() ? nullptr : &entry->second;
    }

    template <typename Type>
    HRESULT Get(BSTR name, const void* out, auto deliver)
    {
        RETURN_HR_IF(E_POINTER, !out);
        RETURN_IF_FAILED(RunCallHook("IPrinterPropertyBag::Get"));
        return Guard([&] {
            const std::lock_guard lock(m_mutex);
            const Value* value = Find(name);
            RETURN_HR_IF(E_ELEMENT_NOT_FOUND, !value);
            RETURN_HR_IF(DISP_E_TYPEMISMATCH, !std::holds_alternative<Type>(*value));
            // `held` refers into the map, so the lambda must finish before the lock is released.
            deliver(std::get<Type>(*value));
            return S_OK;
        });
    }

    HRESULT Set(BSTR name, auto makeValue)
    {
        RETURN_HR_IF(E_INVALIDARG, IsEmpty(name));
        RETURN_IF_FAILED(RunCallHook("IPrinterPropertyBag::Set"));
        return Guard([&] {
            const std::lock_guard lock(m_mutex);
            // makeValue runs before the map is touched, so if it throws, the old value stays.
            m_values.insert_or_assign(std::wstring(BstrView(name)), makeValue());
            return S_OK;
        });
    }

    std::mutex m_mutex;
    // std::less<> lets Find search by view, without building a std::wstring for each lookup.
    std::map<std::wstring, Value, std::less<>> m_values;
};

} // namespace

CComPtr<IPrinterPropertyBag> PlatformHost::CreatePrinterPropertyBag()
{
    return Make<PrinterPropertyBag>();
}
