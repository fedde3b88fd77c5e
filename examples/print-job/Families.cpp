/*
 * Maps each family name to a function that calls the generator method for it, and to whether the
 * device reads PostScript. The lambdas capture nothing, so they convert to the plain function
 * pointer in Family, and `out...` stands for header, setup and trailer in that order.
 */
#include "print-job/Families.h"

const std::map<std::string, Family>& Families()
{
    constexpr bool kPostScript = true;
    constexpr bool kPcl = false;

    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The lowend-pclm entry leaves the trailer as the caller passed it.
    static const std::map<std::string, Family> families = {
        {"quillon", {[](auto& g, auto&... out) { g.GenerateLegacyQuillonPostScript(out...); }, kPostScript}},
        {"brastow", {[](auto& g, auto&... out) { g.GenerateLegacyBrastowPostScript(out...); }, kPostScript}},
        {"tessaly", {[](auto& g, auto&... out) { g.GenerateLegacyTessalyPostScript(out..., false); }, kPostScript}},
        {"korvel-ps", {[](auto& g, auto&... out) { g.GenerateLegacyKorvelPostScript(out..., false); }, kPostScript}},
        {"korvel-pcl6", {[](auto& g, auto&... out) { g.GenerateLegacyKorvelPCL6(out...); }, kPcl}},
        {"lowend-pcl6", {[](auto& g, auto&... out) { g.GenerateSpecialLowEndPCL6(out...); }, kPcl}},
        {"lowend-pclm", {[](auto& g, auto& pjl, auto& page, auto&) { g.GenerateSpecialLowEndPCLm(pjl, page); }, kPcl}},
        {"lowend-ps", {[](auto& g, auto&... out) { g.GenerateSpecialLowEndPS(out...); }, kPostScript}},
    };
    return families;
}
