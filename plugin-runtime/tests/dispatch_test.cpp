/*
 * Feeds hand-made element events to the dispatch hooks of the survey and design walk options and
 * notes which checker answers. Each checker is a small recorder that appends its label and the
 * element name to one shared list, so the expected list proves both the choice by file path and
 * the order of calls.
 */
#include "runtime/dispatch.h"

#include <gtest/gtest.h>

#include "runtime/call_context.h"

namespace varnel::runtime {
namespace {

TEST(Dispatch, SurveyAndDesignFilesReachTheirCheckers) {
  CallContext ctx(PolicyOf(RuntimeEdition::H2005));
  std::vector<std::string> calls;
  const auto note = [&](const char* who) {
    // The label is copied because the parameter is gone once note returns; the list is shared by
    // reference.
    return [&calls, who](CallContext&, const ElementEvent& e) { calls.push_back(std::string(who) + ":" + e.name); };
  };
  const WalkOptions survey = SurveyWalkOptions({note("s"), note("doc"), note("other")});
  for (const char* file : {"SURVEY\\SURVEY.XML", "SURVEY\\DOC\\SURV_DOC.XML", "SURVEY\\KITEN\\SURV_KIT.XML"}) {
    ElementEvent e;
    e.file = file;
    e.name = "x";
    survey.dispatch(ctx, e);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"s:x", "doc:x", "other:x"}));

  calls.clear();
  const DesignCheckers design{note("index"), note("report"), note("open")};
  const WalkOptions maltoB = DesignWalkOptions(DesignPlugin::MaltoB, design);
  const WalkOptions maltoD = DesignWalkOptions(DesignPlugin::MaltoD, design);
  EXPECT_TRUE(maltoB.throughCp932 && maltoB.holdEmptyGeodetic && !maltoB.passParentName);
  EXPECT_TRUE(maltoD.passParentName && !maltoD.holdEmptyGeodetic);
  for (const char* file : {"INDEX_D.XML", "REPORT\\REPORT.XML", "OPENREP\\OPENREP.XML", "REGISTER\\REGISTER.XML"}) {
    ElementEvent e;
    e.file = file;
    e.name = "y";
    maltoB.dispatch(ctx, e);
    maltoD.dispatch(ctx, e);
  }
  // Four files through two walks make eight dispatches but five calls, so three reach no checker.
  EXPECT_EQ(calls, (std::vector<std::string>{"index:y", "index:y", "report:y", "report:y", "open:y"}));
}

}  // namespace
}  // namespace varnel::runtime
