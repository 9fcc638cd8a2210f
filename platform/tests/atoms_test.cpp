/*
 * Tests a table of names that ignores ASCII letter case and counts how often each name was added.
 * One test runs short scripted sequences, one keeps two names apart, and one has several threads
 * add and delete the same name. The tests delete what they add, so no name is left for a later
 * one.
 */
#include "platform/atoms.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace varnel::platform {
namespace {

// Each case runs a sequence on a name of its own; the table starts empty for it.
enum class Op { Add, Find, Delete };
struct Step {
  Op op;
  std::string name;  // Add/Find: the name; Delete: deletes the atom of step 0
  bool expectAtom;   // Add/Find: a non-zero atom; Delete: success (0 returned)
};
struct AtomCase {
  const char* label;
  std::vector<Step> steps;
};

TEST(Atoms, SequencesFollowTheWindowsTable) {
  // In "two adds need two deletes" the count goes 1, 2, 1, 0, so the name is still found after the
  // first delete and gone after the second. The length cases lie on both sides of the limit: 255
  // bytes are taken, 256 refused.
  const std::vector<AtomCase> cases = {
      {"add then find", {{Op::Add, "stop", true}, {Op::Find, "stop", true}, {Op::Delete, "", true},
                         {Op::Find, "stop", false}}},
      {"other letter case finds it", {{Op::Add, "Stop_X", true}, {Op::Find, "STOP_x", true}, {Op::Delete, "", true}}},
      {"two adds need two deletes", {{Op::Add, "twice", true}, {Op::Add, "TWICE", true}, {Op::Delete, "", true},
                                     {Op::Find, "twice", true}, {Op::Delete, "", true}, {Op::Find, "twice", false}}},
      {"deleting a gone atom fails", {{Op::Add, "once", true}, {Op::Delete, "", true}, {Op::Delete, "", false}}},
      {"unknown name", {{Op::Find, "never-added", false}}},
      {"empty name", {{Op::Add, "", false}, {Op::Find, "", false}}},
      {"name too long", {{Op::Add, std::string(256, 'a'), false}}},
      {"longest name", {{Op::Add, std::string(255, 'b'), true}, {Op::Delete, "", true}}},
      {"non-ASCII compared as bytes", {{Op::Add, "中止", true}, {Op::Find, "中止", true}, {Op::Find, "中", false},
                                       {Op::Delete, "", true}}},
  };
  for (const AtomCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Keeps its value after a delete, so a second Delete step passes the number of an atom already
    // gone.
    Atom first = 0;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE(i);
      if (s.op == Op::Delete) {
        Atom r = DeleteAtom(first);
        EXPECT_EQ(r == 0, s.expectAtom);
        if (r != 0) {
          EXPECT_EQ(r, first);  // the unknown atom comes back
        }
        continue;
      }
      Atom a = s.op == Op::Add ? AddAtom(s.name) : FindAtom(s.name);
      EXPECT_EQ(a != 0, s.expectAtom);
      if (a != 0) {
        // String atoms start at 0xC000 on Windows; lower values are integer atoms.
        EXPECT_GE(a, 0xC000);
        if (first == 0) first = a;
        EXPECT_EQ(a, first);  // one name, one atom
      }
    }
  }
}

TEST(Atoms, DistinctNamesGetDistinctAtoms) {
  Atom a = AddAtom("alpha");
  Atom b = AddAtom("beta");
  EXPECT_NE(a, b);
  EXPECT_EQ(FindAtom("ALPHA"), a);
  EXPECT_EQ(DeleteAtom(a), 0);
  EXPECT_EQ(FindAtom("beta"), b);  // deleting one leaves the other
  EXPECT_EQ(DeleteAtom(b), 0);
  EXPECT_EQ(DeleteAtom(0x1234), 0x1234);  // not a string atom
}

TEST(Atoms, ConcurrentAddAndDeleteKeepCountsExact) {
  constexpr int kThreads = 4, kRounds = 2000;
  Atom held = AddAtom("shared");  // keeps the atom alive throughout
  std::vector<std::thread> threads;
  // One slot a thread, so the counts need no lock; they are read only after the joins.
  std::vector<int> mismatches(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, held, &mismatches] {
      std::string own = "own" + std::to_string(t);
      for (int i = 0; i < kRounds; ++i) {
        if (AddAtom(i % 2 ? "SHARED" : "shared") != held) ++mismatches[t];
        Atom mine = AddAtom(own);
        if (DeleteAtom(mine) != 0) ++mismatches[t];
        // Undoes this round's add of the shared name. Over 4 x 2000 rounds the adds and deletes
        // cancel out, leaving the one count taken before the threads began.
        if (DeleteAtom(held) != 0) ++mismatches[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int m : mismatches) EXPECT_EQ(m, 0);
  EXPECT_EQ(FindAtom("shared"), held);
  EXPECT_EQ(DeleteAtom(held), 0);
  // A lost delete would leave the name here; a lost add would have freed it too early.
  EXPECT_EQ(FindAtom("shared"), 0);
}

}  // namespace
}  // namespace varnel::platform
