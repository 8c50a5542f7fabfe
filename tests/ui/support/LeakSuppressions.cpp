// Read by LeakSanitizer in the sanitizer build (and ignored otherwise):
// fontconfig keeps a pattern cache for the life of the process that it never
// frees, which the leak check would report for every test that lays out text.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
