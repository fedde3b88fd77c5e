// The families of devices that --family can name, each with its generator.
#pragma once

#include "pdl/PrintInstructionGenerator.h"

#include <map>
#include <string>

struct Family
{
    void (*generate)(PrintInstructionGenerator& generator, CXString& pjlHeader, CXString& setup, CXString& trailer);
    bool speaksPostScript;
};

const std::map<std::string, Family>& Families();
