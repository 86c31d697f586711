// Linked into the tools that render text: in a sanitizer build, fontconfig's
// configuration and caches, which it keeps for the life of the process, are
// not reported as leaks when the tool exits.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
