// libFuzzer looks for leaks while the font catalog is still alive. Fontconfig links its memory by offsets, which the
// leak checker cannot follow.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig";
}
