/*
 * Puts the prolog before the program, writes both to a temporary file and runs Ghostscript on it.
 * The pages go to /dev/null, so the result is the status and the printed messages.
 */
#include "support/Ghostscript.h"

namespace
{

// featurebegin notes the stack's depth, less the two operands it has just pushed itself.
// featurecleanup pops down to that depth, so a failed feature leaves nothing behind.
constexpr char kProlog[] = R"(%!PS
/featurebegin {userdict /operands count 2 sub put} def
/featurecleanup {stopped {(feature failed) =} if count operands sub {pop} repeat} def
/norav$MediaInputTray {userdict /tray 2 index put /MediaInputTray exch} def
/norav$pagedevice 10 dict def
/norav$setpagedevice {setpagedevice} def
/norav$VirtualColorDevice 10 dict def
/norav$Intent 7 array def
/currentpagedevice {<< /PostRenderingEnhanceDetails 1 dict systemdict /currentpagedevice get exec {} forall >>} def
)";

} // namespace

CommandResult RunPostScript(const std::string& program)
{
    const TemporaryFolder folder;
    WriteFile(folder / "job.ps", kProlog + program);
    return RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pbmraw -sOutputFile=/dev/null " +
                      (folder / "job.ps").string());
}
