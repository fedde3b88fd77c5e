// What a class's Dump is called with.
#pragma once

struct DumpArgs
{
    unsigned indentLevel = 0;
};
