// The lines that the PJL headers of several families share. Each function answers no line, one or several, complete
// with their line ends.
#pragma once

#include "pdl/JobSettings.h"

namespace Pdl
{

// Quillon, Brastow and Korvel PCL6 devices read a job's attributes from the comments between these two.
inline constexpr wchar_t kAttributesBegin[] = L"@PJL COMMENT NRVbegin\n";
inline constexpr wchar_t kAttributesEnd[] = L"@PJL COMMENT NRVend\n";

struct Account
{
    CXString userId;
    DataModelIds::tagValueEnum type;
    // The account's ID under network accounting, and under standard accounting for each type of account.
    CXString networkId;
    CXString generalId;
    CXString groupId;
};

CXString JobOwnerLine(const JobSettings& job);
CXString JobNameLine(const JobSettings& job);

// Normal, secure, proof and saved print; the second also knows delayed print.
CXString JobTypeLines(const JobSettings& job);
CXString JobTypeOrDelayLines(const JobSettings& job);

// The passcode is written as it is given.
CXString SecurePrintLines(const CXString& passcode);

// The next time that the local clock shows the time's hour and minute, as YYYYMMDDhhmmss.
CXString DelayTime(UtcTime time);

CXString StartSheetLine(const JobSettings& job);
CXString OrientationLine(const JobSettings& job, const wchar_t* lineEnd);

CXString AccountingLines(const JobSettings& job, const Account& account);
CXString AccountingUserLine(const Account& account, const wchar_t* lineEnd);
CXString StandardAccountLine(const Account& account, const wchar_t* lineEnd);

// Tessaly and Korvel PostScript devices take the job's type and names as PJL commands instead.
CXString JobCommandLines(const JobSettings& job);

CXString EconomyModeLine(const JobSettings& job);
CXString RenderModeLine(const JobSettings& job);

} // namespace Pdl
