#pragma once
// Symbols of the one shared platform library (one instance of its state per process).
#if defined(_WIN32)
#  if defined(VARNEL_PLATFORM_BUILD)
#    define VARNEL_PLATFORM_API __declspec(dllexport)
#  else
#    define VARNEL_PLATFORM_API __declspec(dllimport)
#  endif
#else
#  define VARNEL_PLATFORM_API __attribute__((visibility("default")))
#endif
