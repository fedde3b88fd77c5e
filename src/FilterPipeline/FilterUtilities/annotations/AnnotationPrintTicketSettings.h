// The annotations of one job: the stamps that filters draw on its pages, as a list of elements.
//
// The order of calls:
//   1. If GetAnnotationDefinitionNameFromPrintTicket answers a name, expand it into the ticket.
//   2. Initialize, once; for a fax cover sheet after SetFaxAnnotationSettings.
//   3. InitializeAllTimeStampAnnotationElementsBasedOnJobStartTime gives the time stamps their texts.
//   4. Select each element in turn and read it. The picture getters need a living GDIPlus.
//
// Only adding and selecting change the selection. Before there is an element, the getters answer as for a new one.
// Lengths are in XPS units of 1/96 inch. One thread at a time.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "Numbers/Dimension.h"
#include "Strings/CXString.h"
#include "annotations/GdiDeviceContext.h"
#include "foundation/Export.h"
#include "imaging/GdiplusTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class AnnotationStore;
class AttributeBytesIndexedList;
class ClientJobData2ReaderWriter;
class PrintTicketNoravPublicDocSettingsReaderWriter;
struct IStream;

namespace Gdiplus
{
class Bitmap;
}

class NV_FILTER_UTILITIES_API AnnotationPrintTicketSettings
{
public:
    // The justification flags of the elements that this class makes itself: offsets count from the top left corner.
    static constexpr int kJustifyTopLeft = 5;

    struct AnnotationElementSettings
    {
        DataModelIds::tagValueEnum type = DataModelIds::VAL_UNSPECIFIED;
        bool firstPageOnly = false;
        bool isJobIdentification = false;
        DataModelIds::tagValueEnum drawMode = DataModelIds::VAL_ANNOTATION_PRINT_IN_FOREGROUND;
        float opacity = 0.5F;
        int angle = 315;
        float xOffsetFromCenter = 0;
        float yOffsetFromCenter = 0;
        int justificationFlags = 0;
        int justificationXOffset = 0;
        int justificationYOffset = 0;
        DataModelIds::tagValueEnum renderOrder = DataModelIds::VAL_ANNOTATION_PRE_IMPOSITION;

        CXString text;
        CXString faceName;
        int charset = DEFAULT_CHARSET;
        int fontSizeInPoints = 72;
        CXString firstCallerText; // the caller's own: the library neither sets nor reads it
        CXString fontResourceId;
        DataModelIds::tagValueEnum timestampFormat{};
        DataModelIds::tagValueEnum timestampDateOrder{};
        DataModelIds::tagValueEnum timestampTimeFormat{};
        DataModelIds::tagValueEnum timestampHourFormat{};
        CXString secondCallerText; // likewise
        CXString color;            // "#RRGGBB"

        CXString imageFileName;
        float scaling = 100; // percent
        Dimension imageWidth;
        Dimension imageHeight;
        bool isImageParsed = false;
        float horizontalResolution = 0; // dots per inch
        float verticalResolution = 0;
    };

    // One definition as a ticket carries it.
    struct RawAnnotationElementPrintTicketAttributes
    {
        DataModelIds::tagValueEnum type = DataModelIds::VAL_UNSPECIFIED;
        DataModelIds::tagValueEnum firstPageOption = DataModelIds::VAL_ANNOTATION_PAGES_ALL;
        DataModelIds::tagValueEnum drawMode = DataModelIds::VAL_ANNOTATION_PRINT_IN_BACKGROUND;
        int transparency = 50; // percent
        CXString text;         // of a picture, its file name
        int angle = 315;
        int xOffsetInThousandths = 0;
        int yOffsetInThousandths = 0;
        int justification = 0;
        int xOffsetInHundredths = 0;
        int yOffsetInHundredths = 0;
        DataModelIds::tagValueEnum renderOrder = DataModelIds::VAL_ANNOTATION_PRE_IMPOSITION;
        CXString fontName = L"Segoe UI";
        int charset = DEFAULT_CHARSET;
        int fontSizeInPoints = 72;
        CXString color = L"#808080";
        DataModelIds::tagValueEnum timestampFormat = DataModelIds::VAL_TIMESTAMP_FORMAT_DATE_TIME;
        DataModelIds::tagValueEnum timestampDateOrder = DataModelIds::VAL_TIMESTAMP_DATE_MDY;
        DataModelIds::tagValueEnum timestampTimeFormat = DataModelIds::VAL_TIMESTAMP_TIME_HM;
        DataModelIds::tagValueEnum timestampHourFormat = DataModelIds::VAL_TIMESTAMP_HOUR_12;
        int pictureScale = 100; // percent
    };

    AnnotationPrintTicketSettings() = default;
    virtual ~AnnotationPrintTicketSettings();

    // ---- Definitions that a ticket only names

    // Empty when the ticket carries a full definition, or none.
    CXString GetAnnotationDefinitionNameFromPrintTicket(PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings,
                                                        const AttributeBytesIndexedList& attributes);

    // Each puts the stored definition in the place of the name and commits the public settings to the ticket.
    // A name that the store does not hold changes nothing and answers S_OK.
    HRESULT
    ExpandNameOnlyAnnotationDefinitionInPrintTicket(const CXString& name, const AnnotationStore* store,
                                                    PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings);
    HRESULT ExpandNameOnlyAnnotationDefinitionInPrintTicketUsingCjd2(
        const CXString& name, const ClientJobData2ReaderWriter* clientJobData,
        PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings);
    bool WasNameOnlyDefinitionExpandedInPrintTicket() const { return m_wasNameOnlyDefinitionExpanded; }

    // ---- Filling

    void SetFaxAnnotationSettings(bool isFaxCoverSheet);
    bool IsFaxCoversheetAnnotations() const { return m_isFaxCoverSheet; }

    // Reads the public settings' definitions if they have any, else those of the attributes, which must outlive this
    // object. S_FALSE when the job has no annotations. `callerFlag` is only kept.
    HRESULT Initialize(Gdiplus::SizeF pageSize, PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings,
                       const AttributeBytesIndexedList& attributes, LONG resourceNameSeed, bool callerFlag,
                       DataModelIds::tagValueEnum jobIdentification);

    // Writes the job's submit time into the time stamps that have no text yet, or with `refresh` into all of them, and
    // between the two texts into the job identification. E_FAIL when the spooler does not know the job.
    HRESULT InitializeAllTimeStampAnnotationElementsBasedOnJobStartTime(HANDLE printer, DWORD jobId, bool refresh,
                                                                        const CXString& leadingText,
                                                                        const CXString& trailingText);

    // The separators of the user's locale, as its date and time pictures show them.
    static CXString GetDateSeparatorByReverseEngineering();
    static CXString GetTimeSeparatorByReverseEngineering();

    // ---- From the client to the printing side; each answers E_FAIL for a missing argument

    HRESULT SetAnnotationDefinitionInClientJobData2(const CXString& name, const AnnotationStore* store,
                                                    ClientJobData2ReaderWriter* clientJobData);
    HRESULT SetClientGeneratedTimestampTextInClientJobData2(ClientJobData2ReaderWriter* clientJobData);
    HRESULT ReadClientGeneratedTimestampTextFromClientJobData2(const ClientJobData2ReaderWriter* clientJobData);

    // ---- The list

    // Selects the new element and answers the number of elements.
    int AddNewAnnotationElement();
    bool SelectAnnotationElement(int index);
    AnnotationElementSettings* GetSelected() const { return m_selected; }
    void SaveAnnotationElementSelection();
    void RestoreAnnotationElementSelection();

    // A list whose first element has no type counts as empty.
    int GetNumberOfAnnotationElements() const;
    bool DoesJobUseAnnotations() const;
    int GetCountOfTextBasedElements() const { return m_textBasedCount; }
    int GetCountOfTimestampElements() const { return m_timestampCount; }
    int GetCountOfBitmapElements() const { return m_pictureCount; }

    // ---- The selected element

    DataModelIds::tagValueEnum GetType() const { return Selected().type; }
    bool IsAnAnnotationSpecified() const;
    bool IsTextBasedAnnotationType() const;
    bool IsTimestampAnnotationType() const;
    bool IsBitmapAnnotationType() const;
    bool IsJobIDAnnotationType() const { return Selected().isJobIdentification; }

    bool GetFirstPageOnly() const { return Selected().firstPageOnly; }
    DataModelIds::tagValueEnum GetDrawMode() const { return Selected().drawMode; }
    DataModelIds::tagValueEnum GetRenderOrder() const { return Selected().renderOrder; }
    float GetOpacity() const { return Selected().opacity; }
    CXString GetOpacityAsString() const;
    int GetAngle() const { return Selected().angle; }
    Gdiplus::PointF GetOffsetFromCenter() const;
    int GetJustificationFlags() const { return Selected().justificationFlags; }
    int GetJustificationXOffsetInXpsUnits() const { return Selected().justificationXOffset; }
    int GetJustificationYOffsetInXpsUnits() const { return Selected().justificationYOffset; }

    CXString GetText() const { return Selected().text; }
    CXString GetFaceName() const { return Selected().faceName; }
    int GetCharset() const { return Selected().charset; }
    int GetFontSizeInPoints() const { return Selected().fontSizeInPoints; }
    CXString GetFontRenderingEmSizeAsString() const;
    CXString GetFontHexColorString() const { return Selected().color; }
    CXString GetFontURI() const;

    CXString GetImageFileName() const { return Selected().imageFileName; }
    void SetImageFileName(const CXString& fileName);
    float GetScaling() const { return Selected().scaling; }

    // E_INVALIDARG without an image file name. A picture that names no resolution is taken at 300 dpi, with E_FAIL.
    HRESULT ParseImageFile();
    HRESULT ParseImageFile(IStream* picture);

    // These parse the image file when that has not been done.
    float GetImageWidthInXpsUnits();
    float GetImageHeightInXpsUnits();
    float GetHResolution() { return SelectedPicture().horizontalResolution; }
    float GetVResolution() { return SelectedPicture().verticalResolution; }

    // ---- Resources and fonts

    LONG GetAnnotationResourceUiqueNameSeed() const { return m_resourceNameSeed; }
    CXString GetAnnotationResourceUriRootPath() const;
    CXString GenerateFontResourceUriWitExtension(const CXString& fontName) const;
    CXString GenerateImageResourceUriWithoutExtension(const CXString& imagePath) const;

    // In the order of their first appearance.
    CXString GetCumulativeListOfUniqueCharactersRequiredFromThisFont(const CXString& faceName) const;
    static CXString GetDefaultFontNameBasedOnDefaultLocale();
    GdiDeviceContext& GetGdiDeviceContextRef() { return m_gdi; }

    // ---- The keywords of the public settings

    static DataModelIds::tagValueEnum GetAnnotationElementTypeFromString(const CXString& keyword);
    static DataModelIds::tagValueEnum GetFirstpageApiFromString(const CXString& keyword);
    static DataModelIds::tagValueEnum GetDrawmodeApiFromString(const CXString& keyword);
    static DataModelIds::tagValueEnum GetRenderOrderApiFromString(const CXString& keyword);

    // ---- Wrapping on the fax cover sheet

    // Breaks after spaces, and inside a word that is wider than the page. Each resulting line ends with a line feed.
    CXString WrapLineIfNecessary(const CXString& line);

    // One step of that. `segment` runs from `lineStart` to `candidate` (-1: to the end of the line); `pendingBreak` is
    // the last candidate that fitted, or 0. Answers the lines that are now complete, and moves the positions on.
    CXString FormatLine(const CXString& line, const CXString& segment, int& remaining, int& lineStart,
                        int& searchPosition, int& candidate, int& pendingBreak);

protected:
    void AddAndInitializeNewAnnotationElement(const RawAnnotationElementPrintTicketAttributes& raw);
    void AddAndInitializeJobIdInMarginAnnotation(const AttributeBytesIndexedList& attributes, bool firstPageOnly);
    void AddAndInitializeFaxCoverSheetInfoAnnotationElement();
    void InitFaxTextAnnotationElement(const CXString& text, int lineIndex);

    // The first job of the process that shows a time fixes the separators for all later ones.
    void
    InitializeLocalizedDateAndTimeSeparatorsOnFirstUse(PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings,
                                                       const AttributeBytesIndexedList& attributes);

    // S_FALSE when the time is known already.
    HRESULT InitializeJobSubmitTimeInLocalTimeIfNotAlreadyInitialized(HANDLE printer, DWORD jobId);
    void SetJobSubmitTimeInLocalTime(SYSTEMTIME time);
    CXString GenerateTimstampAnnotationText() const;
    HRESULT ApplyTimstampAnnotationText();

private:
    using Element = AnnotationElementSettings;
    using RawElement = RawAnnotationElementPrintTicketAttributes;
    using TimestampFields = std::map<DataModelIds::tagFeatureEnum, DataModelIds::tagValueEnum>;

    static bool IsTextBased(const Element& element);
    static bool ShowsSubmitTime(const Element& element);

    const Element& Selected() const;
    const Element& SelectedPicture();
    std::span<const std::unique_ptr<Element>> ElementsInUse() const;
    Element& AddMarginText(const CXString& faceName, int fontSizeInPoints, int xOffset, int yOffset);

    CXString TimestampText(const Element& element) const;
    HRESULT ParseImageFile_impl(const Gdiplus::Bitmap& bitmap);

    std::vector<RawElement> ReadDefinitions(const PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings) const;
    std::vector<RawElement> ReadDefinitions(const AttributeBytesIndexedList& attributes) const;
    static void ReadTimestampFields(const CXString& keywords, RawElement& raw);
    static void WriteLocaleSeparators(PrintTicketNoravPublicDocSettingsReaderWriter& publicSettings);

    // Each answers whether the keyword is one of its field's. The first keyword for a field holds.
    static bool TryToGetTimeStampFormatApiFromString(const CXString& keyword, TimestampFields& fields);
    static bool TryToGetTimeStampFormatDateApiFromString(const CXString& keyword, TimestampFields& fields);
    static bool TryToGetTimeStampFormatTimeApiFromString(const CXString& keyword, TimestampFields& fields);
    static bool TryToGetTimeStampFormatHourApiFromString(const CXString& keyword, TimestampFields& fields);

    CXString BuildFaxInfoString();
    CXString GetFaxSenderInfo() const;
    CXString GetFaxRecipients() const;
    CXString GetFaxNotes();
    CXString GetLocalizedString(int index) const;
    bool FitsCoverSheet(const CXString& text);
    int LongestFittingEnd(const CXString& line, int start, int limit);

    bool m_isFaxCoverSheet = false;
    const AttributeBytesIndexedList* m_attributes = nullptr;
    bool m_hasFaxTransmission = false;
    int m_textBasedCount = 0;
    int m_timestampCount = 0;
    int m_pictureCount = 0;
    SYSTEMTIME m_submitTime{};            // local; the year is 0 until it is known
    std::optional<LONG> m_submitTimeBias; // the minutes by which UTC was ahead of it, if the spooler told
    std::vector<std::unique_ptr<Element>> m_elements;
    Element* m_selected = nullptr;
    Element* m_savedSelection = nullptr;
    bool m_callerFlag = false;
    LONG m_resourceNameSeed = 0;
    Gdiplus::SizeF m_pageSize;
    GdiDeviceContext m_gdi;
    bool m_wasNameOnlyDefinitionExpanded = false;
};
