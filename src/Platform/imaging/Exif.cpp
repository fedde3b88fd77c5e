/*
 * Takes the resolution out of an Exif segment and puts it into a frame. Behind the signature lies
 * a TIFF structure, in which Directory searches for a tag each time it is asked. A tag that is not
 * found comes out as 0, which IsResolution refuses, so the frame then keeps what it had.
 */
#include "imaging/Exif.h"

#include <tiff.h>

#include <climits>

namespace Platform::Imaging
{
namespace
{

using namespace std::string_view_literals;

constexpr std::string_view kSignature = "Exif\0\0"sv;
constexpr size_t kDirectoryOffsetPosition = 4;
constexpr size_t kEntrySize = 12;
constexpr size_t kValuePosition = 8; // within an entry

// The first directory of a TIFF structure that has no picture. What is not there reads as 0.
class Directory
{
public:
    explicit Directory(File tiff) : m_tiff(tiff), m_isBigEndian(AsText(tiff).starts_with("MM")) {}

    DWORD Short(WORD tag) const { return Read(ValueOf(tag), sizeof(WORD)); }

    double Rational(WORD tag) const
    {
        // A rational is eight bytes long and an entry's value field only four, so the field holds
        // the position of the numerator, with the denominator after it.
        const size_t position = Read(ValueOf(tag), sizeof(DWORD));
        const DWORD denominator = Read(position + sizeof(DWORD), sizeof(DWORD));
        return position == 0 || denominator == 0 ? 0 : double(Read(position, sizeof(DWORD))) / denominator;
    }

private:
    size_t ValueOf(WORD tag) const
    {
        const size_t directory = Read(kDirectoryOffsetPosition, sizeof(DWORD));
        size_t entry = directory + sizeof(WORD);
        // The count comes from the file, so the end of the data stops the walk as well.
        for (DWORD left = Read(directory, sizeof(WORD)); left > 0 && entry < m_tiff.size(); --left, entry += kEntrySize)
        {
            if (Read(entry, sizeof(WORD)) == tag)
            {
                return entry + kValuePosition;
            }
        }
        // Stands for a missing tag: Read finds no room there and returns 0.
        return m_tiff.size();
    }

    DWORD Read(size_t position, size_t size) const
    {
        DWORD value = 0;
        for (size_t i = 0; i < size && position + size <= m_tiff.size(); ++i)
        {
            // 300 is stored as 01 2C in big-endian order and as 2C 01 in little-endian.
            value = value << CHAR_BIT | m_tiff[position + (m_isBigEndian ? i : size - 1 - i)];
        }
        return value;
    }

    File m_tiff;
    bool m_isBigEndian;
};

} // namespace

void ApplyExifResolution(File segment, Frame& frame)
{
    if (!AsText(segment).starts_with(kSignature))
    {
        return;
    }

    const Directory directory(segment.subspan(kSignature.size()));
    const DWORD unit = directory.Short(TIFFTAG_RESOLUTIONUNIT);
    const double unitsPerInch = unit == RESUNIT_CENTIMETER ? kCentimetresPerInch : 1;
    const double dpiX = directory.Rational(TIFFTAG_XRESOLUTION) * unitsPerInch;
    const double dpiY = directory.Rational(TIFFTAG_YRESOLUTION) * unitsPerInch;
    // A missing unit reads as 0 and counts as inches. Both axes are replaced or neither.
    if (unit != RESUNIT_NONE && IsResolution(dpiX) && IsResolution(dpiY))
    {
        frame.dpiX = dpiX;
        frame.dpiY = dpiY;
    }
}

} // namespace Platform::Imaging
