// Runs the print-instruction generators for a device whose driver property bag holds the given documents.
#pragma once

#include "Device/NoravDriverPropertyBag.h"
#include "featureaccess/NativeComPrinterPropertyBagAccess.h"
#include "spooler/PrinterPropertyBag.h"
#include "support/TableFeatureAccess.h"

#include <string>

namespace PrintInstructions
{

enum Family
{
    Quillon,
    Brastow,
    Tessaly,
    TessalyWithAutomaticColor,
    KorvelPostScript,
    KorvelPcl6,
    LowEndPcl6,
    LowEndPclm,
    LowEndPostScript,
};

constexpr Family kFamilies[] = {Quillon,    Brastow,    Tessaly,    KorvelPostScript,
                                KorvelPcl6, LowEndPcl6, LowEndPclm, LowEndPostScript};

// A saved job's location only has to be specified, with whatever value.
constexpr DataModelIds::tagValueEnum kAnySaveLocation = DataModelIds::VAL_SAVE_DISPOSITION_SAVE_ONLY;

// In UTF-8. A PCLm page ticket stands in the setup.
struct Output
{
    std::string header;
    std::string setup;
    std::string trailer;
};

class Device
{
public:
    explicit Device(const std::string& productPdlData = {}, const std::string& deviceCapabilities = {});

    // The generator is handed strings that already hold text.
    Output Generate(Family family, IFilterFeatureAccess& job);
    Output Generate(Family family, const TableFeatureAccess::Rows& settings);

private:
    CComPtr<IPrinterPropertyBag> m_bag;
    NativeComPrinterPropertyBagAccess m_bagAccess;
    NoravDriverPropertyBag m_driverBag;
};

// Jobs that between them reach every line that holds a job's text, with `text` in each such setting.
std::vector<TableFeatureAccess> JobsFilledWith(const std::string& text);

// What gives an output its structure: its control characters, and the double quotes of all lines with quoted fields.
std::string Structure(const Output& output);

} // namespace PrintInstructions
