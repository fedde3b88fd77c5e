// The annotations of the job in hand: read once from its merged ticket, then drawn on page after page.
#pragma once

#include "filters/XpsFilterPrintTicket.h"
#include "print-job/AnnotationPainter.h"

#include <optional>

// Adds a text, in the default style of a watermark, to the annotations in the ticket's public settings.
void AddTextAnnotation(IXMLDOMDocument2* ticket, const CXString& text);

class JobAnnotations
{
public:
    // The manager has merged the job's ticket, and `pictures` says whose ticket that leaves the annotations from.
    // Failures are thrown, here and below.
    JobAnnotations(PrintTicketManager& tickets, HANDLE printer, DWORD jobId, PictureSource pictures);

    // The first call is for page 1, and all have the same consumer and cache.
    void DrawOn(IFixedPage& page, DWORD pageNumber, IXpsDocumentConsumer& consumer, CFileResourceCache& resources);

private:
    XpsFilterPrintTicket m_ticket;
    AnnotationPrintTicketSettings m_settings;
    PictureSource m_pictures;
    std::optional<AnnotationPainter> m_painter;
};
