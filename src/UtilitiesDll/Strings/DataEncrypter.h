// The scrambling of job passcodes, as settings store them and as some devices receive them.
//
// It only keeps a passcode from being read at a glance. It is NOT encryption: there is no key, and anybody can undo
// it. docs/passcode-scrambling.md gives the scheme.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "Strings/ByteBuffer.h"
#include "Strings/CXString.h"

class NV_UTILITIES_API DataEncrypter
{
public:
    DataEncrypter() = delete;

    // Answers capital letters only, so the result can stand inside a PJL string.
    // No debug mode changes the answer, and none traces the text.
    static ByteBuffer EncryptStringWithNoravSimple1(const CXString& text, int debugMode = 0);

    // Answers the UTF-8 bytes of the original text; none when the text is not a scrambled one.
    static ByteBuffer DecryptStringWithNoravSimple1(const CXString& scrambled, int debugMode = 0);
};
