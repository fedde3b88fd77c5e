/*
 * Lays out a DEVMODEW with the private part directly behind it. The private part is a tag, a WORD
 * and two UTF-16 texts, each behind its size.
 */
#include "support/Devmodes.h"

#include "kernel/LittleEndian.h"
#include "kernel/Unicode.h"

std::vector<BYTE> MakeDevmode(DEVMODEW settings, const std::vector<BYTE>& privatePart)
{
    // Overwrites both sizes in the local copy, whatever the caller had set.
    settings.dmSize = sizeof settings;
    settings.dmDriverExtra = static_cast<WORD>(privatePart.size());

    Platform::LittleEndianWriter writer;
    writer.WriteBytes({reinterpret_cast<const BYTE*>(&settings), sizeof settings});
    writer.WriteBytes(privatePart);
    return writer.Take();
}

std::vector<BYTE> MakePrivatePart(std::wstring_view completeSettings, std::wstring_view publicSettings)
{
    Platform::LittleEndianWriter writer;
    writer.WriteBytes(Platform::AsBytes("NRVD"));
    writer.Write(WORD{1});
    for (const std::wstring_view text : {completeSettings, publicSettings})
    {
        const std::vector<BYTE> bytes = Platform::ToUtf16LeBytes(text);
        // Counts bytes and not characters, so "ab" gives 4; a text must stay below 65536 bytes.
        writer.Write(static_cast<WORD>(bytes.size()));
        writer.WriteBytes(bytes);
    }
    return writer.Take();
}
