// The small pictures in pictures/, and what a picture decodes to, as text that a test can compare.
#pragma once

#include "kernel/Guid.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Each picture is 3 by 5 pixels and shows one of these, row by row: red, green, blue, white and black, "." for a
// transparent pixel and "h" for a half-transparent brown one.
constexpr std::string_view kColorPixels = "RGB WKR GGG BWK KRW";
constexpr std::string_view kMonochromePixels = "WKW KKW WWW KWK KKK";
constexpr std::string_view kTransparentPixels = "RGB W.R GGG BWK .RW";
constexpr std::string_view kTranslucentPixels = "RGB WhR GGG BWK .RW";

std::filesystem::path PicturePath(std::string_view name);

// A PNG that has no pHYs chunk, given one before its pixels: pixels per unit across and down, and the unit, where 1 is
// the metre and 0 is "unknown".
std::string WithPngResolution(std::string_view png, uint32_t across, uint32_t down, uint8_t unit);

struct DecodedPicture
{
    HRESULT status = 0;
    GUID container{};
    std::string pixels;     // frames are joined with " | "; "?" is any other colour
    std::string resolution; // of the last frame: "200x100"
};

// A sample may be off by `tolerance` and still count as its colour.
DecodedPicture DecodePicture(std::string_view bytes, int tolerance = 0);
