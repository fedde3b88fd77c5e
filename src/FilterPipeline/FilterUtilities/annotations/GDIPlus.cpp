#include "annotations/GDIPlus.h"

#include "imaging/Gdiplus.h"

class GDIPlus::Start
{
public:
    Start()
    {
        const Gdiplus::GdiplusStartupInput input;
        m_status = Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }

    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;

    ~Start()
    {
        if (m_status == Gdiplus::Ok)
        {
            Gdiplus::GdiplusShutdown(m_token);
        }
    }

    Gdiplus::Status Status() const { return m_status; }

private:
    ULONG_PTR m_token = 0;
    Gdiplus::Status m_status = Gdiplus::GdiplusNotInitialized;
};

GDIPlus::GDIPlus() : m_start(std::make_shared<Start>()) {}

GDIPlus::~GDIPlus() = default;

Gdiplus::Status GDIPlus::GetGDIPlusStartStatus() const
{
    return m_start->Status();
}
