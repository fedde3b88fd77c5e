// The units in which stamps are measured.
#pragma once

constexpr int kXpsUnitsPerInch = 96;
constexpr int kPointsPerInch = 72;
