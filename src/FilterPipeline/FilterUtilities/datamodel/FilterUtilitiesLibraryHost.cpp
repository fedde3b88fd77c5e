#include "datamodel/FilterUtilitiesLibraryHost.h"

#include "LowLevelFacilities/InternalNoravCP.h"
#include "Registry/RegistryKey.h"
#include "Windows/WindowsDesktopUtilities.h"

bool FilterUtilitiesLibraryHost::ShouldNativeXmlConfigurationFeatureSetPopMessageBoxOnException()
{
    constexpr const wchar_t* kSubkey = LR"(SOFTWARE\Norav\PrinterDriver\V5.0\Configuration)";
    constexpr const wchar_t* kValueName = L"ShowParseErrors";

    const RegistryKey machine(HKEY_LOCAL_MACHINE);
    CXString error;
    if (const NrvUniquePtr<RegistryKey> key = RegistryKey::CreateRegistryKey(machine, kSubkey, KEY_READ, error))
    {
        return key->GetBooleanValue(kValueName, false);
    }

    const CXString message = InternalNoravCP::formatToCXString("Failed to retrieve value of %s in HKLM subkey %s: %s",
                                                               kValueName, kSubkey, error);
    WindowsDesktopUtilities::noHangDebugMessageBox(nullptr, message, L"XML Configuration Error",
                                                   MB_TASKMODAL | MB_ICONERROR, true, false);
    return false;
}
