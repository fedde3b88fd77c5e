// A row of the feature dictionary: one feature's identifier, its properties and its name in each format.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "Strings/CPString.h"
#include "Strings/CXString.h"
#include "foundation/Export.h"

#include <vector>

struct NV_FILTER_UTILITIES_API NativeXmlConfigFeatureEntry
{
    enum ModeEnum : std::int32_t
    {
        DEVICE = 1,   // a setting of the printer or the queue
        DOCUMENT = 2, // a setting of a job or a document
    };

    enum SyntaxEnum : std::int32_t
    {
        BOOLEAN = 1,
        OPTION = 2,
        STRING = 3,
        INTEGER = 4,
        PARENT = 5, // has no value of its own, but groups other features
    };

    enum SourceEnum : std::int32_t
    {
        PRINT_SCHEMA = 1, // carried in the print ticket, under its print-ticket name
        CPSS = 2,         // carried in the vendor's settings, under its CPSS name
    };

    NativeXmlConfigFeatureEntry(DataModelIds::tagFeatureEnum id, CPString idName, ModeEnum modeEnum,
                                SyntaxEnum syntaxEnum, const CPString& cpss, const CPString& xmlConfig,
                                SourceEnum sourceEnum, const CXString& printTicket);
    NativeXmlConfigFeatureEntry(DataModelIds::tagFeatureEnum id, CPString idName, ModeEnum modeEnum,
                                SyntaxEnum syntaxEnum, const CPString& cpss, const CPString& xmlConfig,
                                SourceEnum sourceEnum, const CXString& printTicket,
                                DataModelIds::tagFeatureEnum parent);

    DataModelIds::tagFeatureEnum featureEnum;
    CPString featureEnumName; // such as "DataModelIds::FEAT_JOB_TYPE"
    ModeEnum mode;
    SyntaxEnum syntax;
    CPString cpssName;
    CXString cpssNameWide;
    CPString xmlConfigName;
    SourceEnum source;
    CXString printTicketName; // without a namespace prefix
    CPString printTicketNameNarrow;
    std::vector<DataModelIds::tagFeatureEnum> parents; // none or one
};
