#include "platform/dynlib.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel::platform {
namespace {

TEST(DynamicLibrary, LoadsLooksUpAndReportsFailures) {
  std::string error;
  auto lib = DynamicLibrary::Open(TEST_MODULE_FILE, &error);
  ASSERT_NE(lib, nullptr) << error;
  auto answer = lib->Function<int (*)(int)>("TestModuleAnswer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(20), 41);
  EXPECT_EQ(lib->Symbol("NoSuchExport"), nullptr);
  EXPECT_EQ(lib->Symbol(nullptr), nullptr);

  // A bare name is looked for in the program folder only, never on the loader's path.
  error.clear();
  EXPECT_EQ(DynamicLibrary::Open("libc.so.6", &error), nullptr);
  EXPECT_NE(error.find("libc.so.6"), std::string::npos);

  error.clear();
  EXPECT_EQ(DynamicLibrary::Open("/no/such/FenraA.so", &error), nullptr);
  EXPECT_NE(error.find("読み込めませんでした"), std::string::npos) << error;
  EXPECT_EQ(DynamicLibrary::Open("/no/such/FenraA.so"), nullptr);  // no error slot needed
}

TEST(DynamicLibrary, PluginFileNames) {
  EXPECT_EQ(PluginFileName("FenraA"), "FenraA.so");
  EXPECT_EQ(PluginFileName("OrtaB"), "OrtaB.so");
}

}  // namespace
}  // namespace varnel::platform
