#pragma once
// Symbols of the edition registry, built into the platform's shared library: one registry per
// process, which the main program and every plug-in it loads ask alike.
#if defined(_WIN32)
#  if defined(VARNEL_EDITIONS_BUILD)
#    define VARNEL_EDITIONS_API __declspec(dllexport)
#  else
#    define VARNEL_EDITIONS_API __declspec(dllimport)
#  endif
#else
#  define VARNEL_EDITIONS_API __attribute__((visibility("default")))
#endif
