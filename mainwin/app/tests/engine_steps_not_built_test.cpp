// The steps whose checks are not built: each says so where the run reaches it, once per run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/checks_not_built.h"
#include "mainwin/app/engine_steps.h"

namespace varnel::mainwin {
namespace {

using engine::UnbuiltCheck;

TEST(EngineStepsNotBuiltTest, StepsSayWhichCheckDidNotRun) {
  struct Case {
    const char* name;
    std::vector<std::string> mediaFolders;  // root folders of the media tree
    bool corvWorks;
    std::function<void(EngineSteps&)> step;
    std::vector<UnbuiltCheck> told;
  };
  const std::vector<Case> cases = {
      {"declared folders", {}, false, [](EngineSteps& s) { s.CheckIndexFolders(); }, {UnbuiltCheck::DeclaredFolders}},
      {"undeclared items", {}, false, [](EngineSteps& s) { s.CheckUndeclaredItems(); },
       {UnbuiltCheck::UndeclaredItems}},
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    for (const std::string& folder : c.mediaFolders) engine.state.MediaFolderTbl.push_back({"1", folder, "", 0});
    engine.options[engine::CheckOption::CorvWorks].checked = c.corvWorks;
    EngineSteps steps(engine);
    ::testing::internal::CaptureStderr();
    c.step(steps);
    std::string expected;
    for (UnbuiltCheck check : c.told) expected += engine::NotRunNotice(check) + "\n";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected) << c.name;
  }
}

}  // namespace
}  // namespace varnel::mainwin
