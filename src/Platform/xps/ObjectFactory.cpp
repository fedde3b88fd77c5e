/*
 * Implements the factory through which callers create the objects of the XPS object model. Except
 * for the plain file stream, its methods hand a maker to Create, which nulls the out parameter,
 * runs the maker and turns its exceptions into an HRESULT. Inside the makers, Given and Own check
 * pointers and concrete classes, and content streams are read whole, so a bad argument or bad
 * markup shows up as a failed call without an object. The factory itself has no state.
 */
#include "kernel/CallHook.h"
#include "kernel/Unicode.h"
#include "xps/Markup.h"
#include "xps/Structure.h"
#include "xps/Visuals.h"

namespace Platform::Xps
{
namespace
{

// Argument checks belong inside the maker, because only there does GuardPackage catch what Given
// and Own throw. CopyTo gives the caller a reference of its own before the maker's smart pointer
// lets go. *out is nulled first, so a failing maker leaves null there and not an old value.
template <typename Interface, typename Maker>
HRESULT Create(Interface** out, Maker make) noexcept
{
    RETURN_HR_IF(E_POINTER, !out);
    *out = nullptr;
    return GuardPackage([&] { return make().CopyTo(out); });
}

PartName Name(IOpcPartUri* uri)
{
    return NameOf(Given(uri));
}

// Null is allowed and means no resources; an object of another implementation throws
// XPS_E_NO_CUSTOM_OBJECTS. The list is a snapshot: what is appended to the collections later does
// not reach a page made from it.
ResourceList ResourcesIn(IXpsOMPartResources* resources)
{
    return resources ? Own<PartResources>(resources).All() : ResourceList();
}

// Markup that was read is never turned into objects, so `reuseObjects` has nothing to share.
class ObjectFactory final : public ComObject<IXpsOMObjectFactory1>
{
public:
    HRESULT CreatePackage(IXpsOMPackage** package) override { return Create(package, Make<PackageObject>); }

    HRESULT CreatePackageFromFile(LPCWSTR fileName, BOOL /*reuseObjects*/, IXpsOMPackage** package) override
    {
        return Create(package, [&] { return Make<PackageObject>(fileName); });
    }

    HRESULT CreatePackageFromFile1(LPCWSTR fileName, BOOL /*reuseObjects*/, IXpsOMPackage1** package) override
    {
        return Create(package, [&] { return Make<PackageObject>(fileName); });
    }

    HRESULT CreateDocumentSequence(IOpcPartUri* name, IXpsOMDocumentSequence** sequence) override
    {
        return Create(sequence, [&] { return Make<Sequence>(Name(name)); });
    }

    HRESULT CreateDocument(IOpcPartUri* name, IXpsOMDocument** document) override
    {
        return Create(document, [&] { return Make<Document>(Name(name)); });
    }

    HRESULT CreatePageReference(const XPS_SIZE* advisorySize, IXpsOMPageReference** reference) override
    {
        return Create(reference, [&] { return Make<PageReference>(Given(advisorySize)); });
    }

    HRESULT CreatePage(const XPS_SIZE* size, LPCWSTR language, IOpcPartUri* name, IXpsOMPage** page) override
    {
        return Create(page, [&] { return Make<Page>(Name(name), Given(size), language); });
    }

    HRESULT CreatePageFromStream(IStream* markup, IOpcPartUri* name, IXpsOMPartResources* resources,
                                 BOOL /*reuseObjects*/, IXpsOMPage** page) override
    {
        // The constructor of Page parses the markup, so markup that fails the check gives no page.
        return Create(page, [&] { return Make<Page>(Name(name), ReadContent(markup), ResourcesIn(resources)); });
    }

    HRESULT CreateGlyphs(IXpsOMFontResource* font, IXpsOMGlyphs** glyphs) override
    {
        return Create(glyphs, [&] { return MakeGlyphs(Own<Font>(font)); });
    }

    HRESULT CreatePath(IXpsOMPath** path) override { return Create(path, MakePath); }

    HRESULT CreateGeometry(IXpsOMGeometry** geometry) override { return Create(geometry, MakeGeometry); }

    HRESULT CreateGeometryFigure(const XPS_POINT* start, IXpsOMGeometryFigure** figure) override
    {
        return Create(figure, [&] { return MakeGeometryFigure(Given(start)); });
    }

    HRESULT CreateMatrixTransform(const XPS_MATRIX* matrix, IXpsOMMatrixTransform** transform) override
    {
        return Create(transform, [&] { return MakeMatrixTransform(Given(matrix)); });
    }

    HRESULT CreateSolidColorBrush(const XPS_COLOR* color, IXpsOMColorProfileResource* profile,
                                  IXpsOMSolidColorBrush** brush) override
    {
        // Only a null profile is accepted. The refusal comes ahead of Create, so *brush is left as
        // it was.
        RETURN_HR_IF(E_INVALIDARG, profile);
        return Create(brush, [&] { return MakeSolidColorBrush(Given(color)); });
    }

    HRESULT CreateImageBrush(IXpsOMImageResource* image, const XPS_RECT* viewBox, const XPS_RECT* viewport,
                             IXpsOMImageBrush** brush) override
    {
        return Create(brush, [&] { return MakeImageBrush(Own<Image>(image), Given(viewBox), Given(viewport)); });
    }

    HRESULT CreatePartResources(IXpsOMPartResources** resources) override
    {
        return Create(resources, Make<PartResources>);
    }

    HRESULT CreateFontResource(IStream* content, XPS_FONT_EMBEDDING embedding, IOpcPartUri* name,
                               BOOL isSourceObfuscated, IXpsOMFontResource** font) override
    {
        return Create(font,
                      [&] { return Make<Font>(Name(name), ReadContent(content), embedding, isSourceObfuscated); });
    }

    HRESULT CreateImageResource(IStream* content, XPS_IMAGE_TYPE type, IOpcPartUri* name,
                                IXpsOMImageResource** image) override
    {
        return Create(image, [&] { return Make<Image>(Name(name), ReadContent(content), type); });
    }

    HRESULT CreateColorProfileResource(IStream* content, IOpcPartUri* name,
                                       IXpsOMColorProfileResource** profile) override
    {
        return Create(profile, [&] {
            return Make<ColorProfile>(Resource{Name(name), ContentTypes::kColorProfile, ReadContent(content)});
        });
    }

    HRESULT CreateRemoteDictionaryResourceFromStream(IStream* markup, IOpcPartUri* name, IXpsOMPartResources* resources,
                                                     IXpsOMRemoteDictionaryResource** dictionary) override
    {
        return Create(dictionary, [&] {
            Resource resource{Name(name), ContentTypes::kResourceDictionary, ReadContent(markup)};
            // Checked before the object exists, so broken markup or another root gives no
            // dictionary.
            ParseDictionary(resource.content);
            // Shares the plain collections instead of copying them, so a font appended to them
            // later still counts for this dictionary. Dictionaries among the resources are not
            // taken along.
            resource.needs = resources ? Own<PartResources>(resources).Plain() : nullptr;
            return Make<RemoteDictionary>(std::move(resource));
        });
    }

    HRESULT CreatePrintTicketResource(IStream* content, IOpcPartUri* name, IXpsOMPrintTicketResource** ticket) override
    {
        return Create(ticket, [&] {
            // The hook runs before name and content are looked at, and a failure from it becomes
            // the result of the call.
            Check(RunCallHook("IXpsOMObjectFactory::CreatePrintTicketResource"));
            return Make<PrintTicket>(Resource{Name(name), ContentTypes::kPrintTicket, ReadContent(content)});
        });
    }

    HRESULT CreatePartUri(LPCWSTR uri, IOpcPartUri** name) override
    {
        return Create(name, [&] { return MakePartUri(PartName(ToUtf8(&Given(uri)))); });
    }

    HRESULT CreateReadOnlyStreamOnFile(LPCWSTR fileName, IStream** stream) override
    {
        // Goes without Create and its guard: the shell function gets the pointers as they came,
        // and its HRESULT is returned unchanged.
        return SHCreateStreamOnFileW(fileName, STGM_READ, stream);
    }
};

// Nothing here refers to this object by name; its constructor receives the class identifier and
// the function that creates the factory.
const ClassRegistration kRegistration{CLSID_XpsOMObjectFactory, CreateObject<ObjectFactory>};

} // namespace
} // namespace Platform::Xps
