// Keeps GDI+ started while it lives. Hold one around the picture operations of AnnotationPrintTicketSettings.
// Copies share one start, which ends with the last of them.
#pragma once

#include "foundation/Export.h"
#include "imaging/GdiplusTypes.h"

#include <memory>

class NV_FILTER_UTILITIES_API GDIPlus
{
public:
    GDIPlus();
    GDIPlus(const GDIPlus&) = default;
    GDIPlus& operator=(const GDIPlus&) = default;
    virtual ~GDIPlus();

    Gdiplus::Status GetGDIPlusStartStatus() const;

private:
    class Start;

    std::shared_ptr<const Start> m_start;
};
