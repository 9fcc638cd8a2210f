#pragma once
// Symbols of the shared platform libraries (one instance of their state per process): the
// platform itself, and its XML part, a library of its own so that a program that parses no
// XML does not load libxml2 and what it needs.
#if defined(_WIN32)
#  if defined(VARNEL_PLATFORM_BUILD)
#    define VARNEL_PLATFORM_API __declspec(dllexport)
#  else
#    define VARNEL_PLATFORM_API __declspec(dllimport)
#  endif
#  if defined(VARNEL_XML_BUILD)
#    define VARNEL_XML_API __declspec(dllexport)
#  else
#    define VARNEL_XML_API __declspec(dllimport)
#  endif
#else
#  define VARNEL_PLATFORM_API __attribute__((visibility("default")))
#  define VARNEL_XML_API __attribute__((visibility("default")))
#endif
