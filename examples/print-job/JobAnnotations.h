// The annotations of the job in hand: read once from its merged ticket, then drawn on page after page.
#pragma once

#include "filters/XpsFilterPrintTicket.h"
#include "print-job/AnnotationPainter.h"

#include <optional>
#include <set>

// Adds a text, in the default style of a watermark, to the annotations in the ticket's public settings.
void AddTextAnnotation(IXMLDOMDocument2* ticket, const CXString& text);

// The pictures that the annotations of a ticket name, read from it alone as the job's merged ticket is read.
std::set<CXString> PicturesNamedBy(IXMLDOMDocument2* ticket);

class JobAnnotations
{
public:
    // The manager has merged the job's ticket. The files of `pictures` are those that the user's ticket names; those
    // that the printer's default ticket names are added to them. Failures are thrown, here and below.
    JobAnnotations(PrintTicketManager& tickets, HANDLE printer, DWORD jobId, PictureSource pictures);

    // The first call is for page 1, and all have the same consumer and cache.
    void DrawOn(IFixedPage& page, DWORD pageNumber, IXpsDocumentConsumer& consumer, CFileResourceCache& resources);

private:
    XpsFilterPrintTicket m_ticket;
    AnnotationPrintTicketSettings m_settings;
    PictureSource m_pictures;
    std::optional<AnnotationPainter> m_painter;
};
