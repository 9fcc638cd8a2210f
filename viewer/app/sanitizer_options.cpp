// Sanitizer settings of the programs that embed the web engine. Chromium inside it frees
// some objects with another size than it allocated them with, and keeps caches for the
// life of the process; neither is this program's doing, so those checks are off here.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libQt6WebEngineCore\nleak:libfontconfig\n"; }
#endif
