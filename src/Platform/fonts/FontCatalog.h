// The fonts of the process: the TrueType fonts that fontconfig knows, read once, and those that the host supplies.
// Any thread may use it. Private to this folder.
#pragma once

#include "fonts/Gdi.h"
#include "fonts/Typeface.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>

namespace Platform
{

class FontCatalog
{
public:
    static FontCatalog& Instance();

    // The font that comes closest to the description; null only when there is no usable font at all.
    std::shared_ptr<const Typeface> Match(const LOGFONTW& description);

    std::vector<std::wstring> FamilyNames();

    void AddHostFont(const std::wstring& faceName, std::shared_ptr<const Typeface> typeface);
    void RemoveHostFont(const std::wstring& faceName);

private:
    struct Request
    {
        std::wstring faceName;
        LONG weight;
        bool italic;
        BYTE characterSet;

        bool operator<(const Request& other) const;
    };

    struct HostFont
    {
        std::wstring faceName;
        std::shared_ptr<const Typeface> typeface;
    };

    FontCatalog();

    // Read on first use, and again after a shortage of open files. Null where fontconfig offers no fonts.
    const FcFontSet* Installed();
    std::vector<HostFont>::reverse_iterator FindHostFont(const std::wstring& faceName);
    std::shared_ptr<const Typeface> MatchInstalled(const Request& request);
    Typeface::File Load(const std::string& path);

    std::mutex m_mutex;
    bool m_isRead = false;
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> m_configuration{nullptr, FcConfigDestroy};
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> m_installed{nullptr, FcFontSetDestroy};
    std::vector<HostFont> m_hostFonts;

    // Callers create a font for every measurement, so matches are remembered, and share their files.
    std::map<Request, std::shared_ptr<const Typeface>> m_matches;
    std::map<std::string, Typeface::File::weak_type> m_files;
};

} // namespace Platform
