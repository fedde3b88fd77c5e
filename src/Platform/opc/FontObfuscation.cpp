/*
 * Masks or unmasks the start of a font by XOR with the GUID in its part name. XOR undoes itself,
 * so one function serves both directions, provided that the name is the same each time.
 */
#include "opc/FontObfuscation.h"

#include "opc/PackageError.h"

#include <array>
#include <charconv>

namespace Platform
{
namespace
{

constexpr HRESULT kInvalidObfuscatedFont = HRESULT(0x8052010F);
constexpr std::size_t kGuidLength = 36;
constexpr std::size_t kMaskedBytes = 32;

using Mask = std::array<BYTE, 16>;

// The bytes of the GUID as it is written, from the last to the first.
std::optional<Mask> MaskOf(std::string_view fileName)
{
    std::string digits(fileName.substr(0, fileName.rfind('.')));
    if (digits.size() < kGuidLength)
    {
        return std::nullopt;
    }
    // Only the last 36 characters before the extension count, so a prefix may stand before the
    // GUID.
    digits.erase(0, digits.size() - kGuidLength);
    std::erase(digits, '-');

    Mask mask{};
    if (digits.size() != 2 * mask.size())
    {
        return std::nullopt;
    }
    const char* pair = digits.data();
    for (auto byte = mask.rbegin(); byte != mask.rend(); ++byte, pair += 2)
    {
        // A pair such as "1g" stops the parse after one digit, so the end pointer shows it as
        // malformed.
        if (std::from_chars(pair, pair + 2, *byte, 16).ptr != pair + 2)
        {
            return std::nullopt;
        }
    }
    return mask;
}

} // namespace

void ToggleFontObfuscation(const PartName& name, std::span<BYTE> font)
{
    const std::optional<Mask> mask = MaskOf(name.FileName());
    if (!mask || font.size() < kMaskedBytes)
    {
        throw PackageError(kInvalidObfuscatedFont,
                           "the obfuscated font " + name.Text() + (mask ? " is too short" : " is not named by a GUID"));
    }
    for (std::size_t i = 0; i < kMaskedBytes; ++i)
    {
        // The 16 mask bytes are used twice: font[0] and font[16] both take mask[0], which is the
        // last pair written in the name.
        font[i] ^= (*mask)[i % mask->size()];
    }
}

} // namespace Platform
