// What a font subset for a text has to hold.
#pragma once

#include "Strings/CXString.h"

// Each character of the text once, in the order of first appearance. A surrogate pair is one character.
CXString DistinctCharacters(const CXString& text);
