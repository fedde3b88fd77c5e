// Draws a job's annotations on its pages.
//
// The library says what the annotations are; where they go is the filter's business. Here a stamp that is justified to
// the top left hangs from that corner, and any other is centred on the page, then moved right and down by its offset in
// inches. It turns clockwise about its own centre.
//
// A picture is the part of that name in the resource cache, or else the file of that name, if the user's or the
// printer's ticket named it. One that cannot be had is thrown as a FileError, any other failure as a CPComException.
#pragma once

#include "annotations/AnnotationPrintTicketSettings.h"
#include "annotations/GDIPlus.h"
#include "filters/CFileResourceCache.h"
#include "xps/XpsObjectModel.h"

#include <filesystem>
#include <map>
#include <set>
#include <vector>

// Where the pictures that the annotations name may come from. A job's own ticket may name only its own parts: it must
// not carry a file of the machine that prints it into its output, whatever it names and however it spells it.
struct PictureSource
{
    std::filesystem::path job; // the job's file, which a broken picture of its own is blamed on
    std::set<CXString> files;  // the names that the user's and the printer's tickets give, exactly as they are read
};

class AnnotationPainter
{
public:
    // The settings have their time stamps filled in, and outlive the painter, as do the consumer, the cache and the
    // source of the pictures.
    AnnotationPainter(AnnotationPrintTicketSettings& settings, IXpsDocumentConsumer& consumer,
                      CFileResourceCache& resources, const PictureSource& pictures);

    // Pages count from 1. One that gets no stamp is not touched.
    void Paint(IFixedPage& page, DWORD pageNumber);

private:
    // A font or a picture, made once for all the annotations that use it.
    struct Resource
    {
        CXString partName;
        CComPtr<IStream> content;
        CComPtr<IXpsOMFontResource> font; // or
        CComPtr<IXpsOMImageResource> image;
        XPS_SIZE size{}; // of the picture, before scaling
    };

    // What an annotation keeps from page to page.
    struct Stamp
    {
        int element;
        const Resource& resource;
        Gdiplus::RectF box; // Y is the height of the baseline
    };

    CComPtr<IXpsOMPage> LoadMarkup(IFixedPage& page);

    void PrepareFace();
    Stamp PrepareText(int element);
    Stamp PreparePicture(int element);
    Resource MakeFont(const CXString& face);
    Resource MakeImage(const CXString& file);

    CComPtr<IXpsOMVisual> MakeText(Stamp& stamp, DWORD pageNumber);
    CComPtr<IXpsOMVisual> MakePicture(const Stamp& stamp);
    CComPtr<IXpsOMMatrixTransform> Placement(const Gdiplus::RectF& box, XPS_SIZE page);
    CComPtr<IOpcPartUri> PartUri(const CXString& name);
    Gdiplus::RectF Measure(const CXString& text);
    bool IsNumbered() const;

    AnnotationPrintTicketSettings& m_settings;
    IXpsDocumentConsumer& m_consumer;
    CFileResourceCache& m_resources;
    const PictureSource& m_pictures;
    GDIPlus m_gdiPlus;
    CComPtr<IXpsOMObjectFactory> m_factory;
    CComPtr<IOpcFactory> m_opcFactory;
    std::map<CXString, Resource> m_fonts;  // by face
    std::map<CXString, Resource> m_images; // by file
    std::vector<Stamp> m_stamps;
};
