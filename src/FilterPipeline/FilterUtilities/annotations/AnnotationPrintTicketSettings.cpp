// The list of elements, the fields of the selected one, and the resources that they need.
#include "annotations/AnnotationPrintTicketSettings.h"

#include "LowLevelFacilities/InternalNoravCP.h"
#include "Numbers/Hash32.h"
#include "Strings/NoravUtilities.h"
#include "annotations/DistinctCharacters.h"
#include "annotations/XpsUnits.h"
#include "foundation/Diagnostics.h"
#include "imaging/Gdiplus.h"
#include "locale/Locale.h"

using namespace DataModelIds;
using InternalNoravCP::formatToCXString;

namespace
{

// Pixels per inch for a picture that states no resolution: 600 pixels then make 2 inches, or 192
// XPS units.
constexpr float kAssumedPictureResolution = 300;

constexpr LANGID kChineseOfChina = 0x0804;
constexpr LANGID kChineseOfSingapore = 0x1004;

float InXpsUnits(const Dimension& length)
{
    return static_cast<float>(length.GetValue(Dimension::XpsUnit).GetDoubleValue());
}

Dimension LengthOf(UINT pixels, double pixelsPerInch)
{
    return {pixels / pixelsPerInch, Dimension::Inch};
}

} // namespace

AnnotationPrintTicketSettings::~AnnotationPrintTicketSettings() = default;

void AnnotationPrintTicketSettings::SetFaxAnnotationSettings(bool isFaxCoverSheet)
{
    m_isFaxCoverSheet = isFaxCoverSheet;
}

// Appends an element and selects it. The answer is the new count, not an index: the first call
// returns 1, while SelectAnnotationElement wants 0 for that element.
int AnnotationPrintTicketSettings::AddNewAnnotationElement()
{
    // Elements are held by pointer, so the selection, the saved selection and references to
    // elements stay valid when the vector grows.
    m_selected = m_elements.emplace_back(std::make_unique<Element>()).get();
    return static_cast<int>(m_elements.size());
}

bool AnnotationPrintTicketSettings::SelectAnnotationElement(int index)
{
    // On an index out of range the former selection stays in force.
    if (index < 0 || index >= std::ssize(m_elements))
    {
        return false;
    }
    m_selected = m_elements[index].get();
    return true;
}

void AnnotationPrintTicketSettings::SaveAnnotationElementSelection()
{
    // There is room for one saved selection, so a nested save overwrites the outer one.
    m_savedSelection = m_selected;
}

void AnnotationPrintTicketSettings::RestoreAnnotationElementSelection()
{
    m_selected = m_savedSelection;
}

int AnnotationPrintTicketSettings::GetNumberOfAnnotationElements() const
{
    return DoesJobUseAnnotations() ? static_cast<int>(m_elements.size()) : 0;
}

bool AnnotationPrintTicketSettings::DoesJobUseAnnotations() const
{
    // The first element speaks for the whole list. Initialize leaves a single element with its
    // initial values when the ticket has no annotations, so a list that is not empty proves
    // nothing by itself.
    return !m_elements.empty() && m_elements.front()->type != VAL_UNSPECIFIED;
}

auto AnnotationPrintTicketSettings::ElementsInUse() const -> std::span<const std::unique_ptr<Element>>
{
    // Either the whole list or nothing, as the count is 0 when the job uses no annotations.
    return std::span(m_elements).first(GetNumberOfAnnotationElements());
}

auto AnnotationPrintTicketSettings::Selected() const -> const Element&
{
    // Readers get an element with initial values when nothing is selected, so they need no null
    // check. Writers use m_selected itself and must make sure that it is set.
    static const Element kNone;
    return m_selected ? *m_selected : kNone;
}

bool AnnotationPrintTicketSettings::IsTextBased(const Element& element)
{
    return element.type == VAL_ANNOTATION_TYPE_TEXT || element.type == VAL_ANNOTATION_TYPE_TIMESTAMP ||
           element.type == VAL_ANNOTATION_TYPE_BATES_STAMP || element.type == VAL_ANNOTATION_TYPE_PAGE_NUMBERS;
}

bool AnnotationPrintTicketSettings::IsAnAnnotationSpecified() const
{
    return GetType() != VAL_UNSPECIFIED;
}

bool AnnotationPrintTicketSettings::IsTextBasedAnnotationType() const
{
    return IsTextBased(Selected());
}

bool AnnotationPrintTicketSettings::IsTimestampAnnotationType() const
{
    return GetType() == VAL_ANNOTATION_TYPE_TIMESTAMP;
}

bool AnnotationPrintTicketSettings::IsBitmapAnnotationType() const
{
    return GetType() == VAL_ANNOTATION_TYPE_PICTURE;
}

CXString AnnotationPrintTicketSettings::GetOpacityAsString() const
{
    return formatToCXString("%f", GetOpacity());
}

Gdiplus::PointF AnnotationPrintTicketSettings::GetOffsetFromCenter() const
{
    return {Selected().xOffsetFromCenter, Selected().yOffsetFromCenter};
}

CXString AnnotationPrintTicketSettings::GetFontRenderingEmSizeAsString() const
{
    // Multiplies before dividing, so that only the final fraction is lost: 9 points give 12 units,
    // and 10 points give 13, not 13.33.
    const LONGLONG emSize = LONGLONG{GetFontSizeInPoints()} * kXpsUnitsPerInch / kPointsPerInch;
    return formatToCXString("%u", static_cast<UINT32>(emSize));
}

CXString AnnotationPrintTicketSettings::GetFontURI() const
{
    // Built from the element's random GUID, so it differs between elements, unlike
    // GenerateFontResourceUriWitExtension, which repeats its answer for the same seed and font
    // name.
    return formatToCXString("/Resources/Fonts/%s.odttf", Selected().fontResourceId);
}

void AnnotationPrintTicketSettings::SetImageFileName(const CXString& fileName)
{
    if (m_selected)
    {
        m_selected->imageFileName = fileName;
        // The stored size belongs to the former file, so the next request for width or height must
        // parse again.
        m_selected->isImageParsed = false;
    }
}

HRESULT AnnotationPrintTicketSettings::ParseImageFile()
{
    RETURN_HR_IF(E_INVALIDARG, Selected().imageFileName.IsEmpty());
    return ParseImageFile_impl(Gdiplus::Bitmap(Selected().imageFileName.GetString()));
}

// Reads the picture from a stream, yet still requires a file name on the element. Call it before
// asking for the size, because SelectedPicture would otherwise open the file by its name.
HRESULT AnnotationPrintTicketSettings::ParseImageFile(IStream* picture)
{
    RETURN_HR_IF(E_INVALIDARG, Selected().imageFileName.IsEmpty());
    return ParseImageFile_impl(Gdiplus::Bitmap(picture));
}

HRESULT AnnotationPrintTicketSettings::ParseImageFile_impl(const Gdiplus::Bitmap& bitmap)
{
    RETURN_HR_IF(GetGDIStatusErrorAsHResult(bitmap.GetLastStatus()), bitmap.GetLastStatus() != Gdiplus::Ok);

    // One missing value is enough to replace both, so width and height are not measured by
    // different rules.
    const bool hasResolution = bitmap.GetHorizontalResolution() != 0 && bitmap.GetVerticalResolution() != 0;
    Element& picture = *m_selected;
    picture.horizontalResolution = hasResolution ? bitmap.GetHorizontalResolution() : kAssumedPictureResolution;
    picture.verticalResolution = hasResolution ? bitmap.GetVerticalResolution() : kAssumedPictureResolution;
    picture.imageWidth = LengthOf(bitmap.GetWidth(), picture.horizontalResolution);
    picture.imageHeight = LengthOf(bitmap.GetHeight(), picture.verticalResolution);
    // Set even when the resolution was assumed, since the size is usable. A picture that failed to
    // load returns earlier, stays unparsed and is tried again at the next request.
    picture.isImageParsed = true;
    // E_FAIL here reports the assumed resolution, although the fields have been filled.
    // SelectedPicture ignores it for that reason.
    return hasResolution ? S_OK : E_FAIL;
}

auto AnnotationPrintTicketSettings::SelectedPicture() -> const Element&
{
    if (!Selected().isImageParsed)
    {
        ParseImageFile();
    }
    return Selected();
}

float AnnotationPrintTicketSettings::GetImageWidthInXpsUnits()
{
    return InXpsUnits(SelectedPicture().imageWidth);
}

float AnnotationPrintTicketSettings::GetImageHeightInXpsUnits()
{
    return InXpsUnits(SelectedPicture().imageHeight);
}

CXString AnnotationPrintTicketSettings::GetAnnotationResourceUriRootPath() const
{
    return m_isFaxCoverSheet ? L"/Resources/FaxCoverSheet/Annotations" : L"/Resources/Annotations";
}

// The file name has the shape of a GUID, since it is the key that the font is obfuscated with.
CXString AnnotationPrintTicketSettings::GenerateFontResourceUriWitExtension(const CXString& fontName) const
{
    // The groups have 8, 4, 4, 4 and 12 digits. The seed fills the first, and the 32-bit hash of
    // the font name is padded with zeros to fill the last, so equal names under one seed share a
    // resource.
    return formatToCXString("%s/Fonts/%08X-%04X-%04X-%04X-%012X.odttf", GetAnnotationResourceUriRootPath(),
                            m_resourceNameSeed, 0, 0, 0, Hash32::GetHash32(fontName));
}

CXString AnnotationPrintTicketSettings::GenerateImageResourceUriWithoutExtension(const CXString& imagePath) const
{
    // Folder and file name are hashed apart, so pictures of the same name in different folders get
    // different names here.
    return formatToCXString("%s/Bitmaps/A%08X-%08X-%08X", GetAnnotationResourceUriRootPath(), m_resourceNameSeed,
                            Hash32::GetHash32(NoravUtilities::getPathFromFileName(imagePath)),
                            Hash32::GetHash32(NoravUtilities::getFileNameFromFullPath(imagePath)));
}

// Gathers the text of the elements with this font and reduces it to its distinct characters. Call
// it after the time stamps and the job identification line are filled, as that adds characters and
// can change the line's font.
CXString
AnnotationPrintTicketSettings::GetCumulativeListOfUniqueCharactersRequiredFromThisFont(const CXString& faceName) const
{
    CXString texts;
    for (const auto& element : ElementsInUse())
    {
        // The face name must match exactly, and pictures are passed over.
        if (IsTextBased(*element) && element->faceName == faceName)
        {
            texts += element->text;
        }
    }
    return DistinctCharacters(texts);
}

CXString AnnotationPrintTicketSettings::GetDefaultFontNameBasedOnDefaultLocale()
{
    const LANGID language = GetUserDefaultUILanguage();
    // The low byte drops the region, so 0x0804 and 0x0404 both come out as LANG_CHINESE.
    switch (language & 0xFF)
    {
    case LANG_CHINESE:
        // The full identifier is needed again here to tell the scripts apart: China and Singapore
        // get the font for simplified characters, other Chinese regions the one for traditional
        // characters.
        return language == kChineseOfChina || language == kChineseOfSingapore ? L"Microsoft YaHei UI"
                                                                              : L"Microsoft JhengHei UI";
    case LANG_JAPANESE:
        return L"Meiryo UI";
    case LANG_KOREAN:
        return L"Malgun Gothic";
    default:
        return L"Segoe UI";
    }
}
