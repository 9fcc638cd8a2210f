#pragma once
// libxml2 out of memory on demand: while a scope lives, libxml2's allocations from the
// given one on fail (as they would once memory runs out), and the count tells how many it
// asked for. Frees always go through.
//
// libxml2 2.9 leaks on some of its own paths of a failed allocation (an input whose buffer
// could not be made, say). While failures are armed the sanitizer's leak check leaves the
// scope's allocations alone; a scope that only counts keeps them checked.
#include <libxml/xmlmemory.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define VARNEL_XML_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNEL_XML_LEAK_CHECK 1
#endif
#endif
#if defined(VARNEL_XML_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

namespace varnel::platform::testing {

class XmlAllocationFailure {
 public:
  // Allocations numbered failFrom and after fail (0: none does, only counted).
  explicit XmlAllocationFailure(std::size_t failFrom) {
    xmlMemGet(&free_, &malloc_, &realloc_, &strdup_);
    Count() = 0;
    FailFrom() = failFrom;
    xmlMemSetup(std::free, Malloc, Realloc, Strdup);
#if defined(VARNEL_XML_LEAK_CHECK)
    if (failFrom != 0) __lsan_disable();
#endif
  }
  ~XmlAllocationFailure() {
    xmlMemSetup(free_, malloc_, realloc_, strdup_);
#if defined(VARNEL_XML_LEAK_CHECK)
    if (FailFrom() != 0) __lsan_enable();
#endif
  }
  XmlAllocationFailure(const XmlAllocationFailure&) = delete;
  XmlAllocationFailure& operator=(const XmlAllocationFailure&) = delete;

  static std::size_t Allocations() { return Count(); }

 private:
  static std::size_t& Count() {
    static std::size_t count = 0;
    return count;
  }
  static std::size_t& FailFrom() {
    static std::size_t from = 0;
    return from;
  }
  static bool Fails() { return ++Count() >= FailFrom() && FailFrom() != 0; }
  static void* Malloc(std::size_t size) { return Fails() ? nullptr : std::malloc(size); }
  static void* Realloc(void* p, std::size_t size) { return Fails() ? nullptr : std::realloc(p, size); }
  static char* Strdup(const char* text) {
    if (Fails()) return nullptr;
    const std::size_t n = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(n));
    if (copy != nullptr) std::memcpy(copy, text, n);
    return copy;
  }

  xmlFreeFunc free_ = nullptr;
  xmlMallocFunc malloc_ = nullptr;
  xmlReallocFunc realloc_ = nullptr;
  xmlStrdupFunc strdup_ = nullptr;
};

}  // namespace varnel::platform::testing
