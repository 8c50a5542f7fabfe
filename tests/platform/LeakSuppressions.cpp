// Read by LeakSanitizer in the sanitizer build (and ignored otherwise): Qt's
// TLS backend leaves OpenSSL's per-thread error records and verification
// state of its connections to the process's end, which the leak check would
// report for every test that has a TLS handshake fail or run on a thread.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libcrypto.so\n";
}
