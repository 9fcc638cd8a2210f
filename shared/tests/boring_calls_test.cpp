// Each boring export's arguments reach the plug-in in the slots the host packed them in.
#include "shared/boring_calls.h"

#include <gtest/gtest.h>

namespace varnel::shared::boring {
namespace {

template <class Args>
Args RoundTrip(const Args& args) {
  CallSlots slots;
  Pack(args, slots);
  const VarnelCall call = MakeCall(slots);
  return Unpack<Args>(call);
}

TEST(BoringCalls, ArgumentsSurviveTheCall) {
  const ParseArgs parse = RoundTrip(ParseArgs{"C", "BORING\\BORING.XML", 2, ""});
  EXPECT_EQ(parse.kind, "C");
  EXPECT_EQ(parse.fileName, "BORING\\BORING.XML");
  EXPECT_EQ(parse.mediaNo, 2);
  const ExistsArgs exists = RoundTrip(ExistsArgs{{"<1*A>", "<1*B>", "<2*C>"}, 2});
  EXPECT_EQ(exists.lists[2], "<2*C>");
  EXPECT_EQ(exists.mediaCount, 2);
  EXPECT_EQ(RoundTrip(StlistArgs{"C"}).kind, "C");
  EXPECT_EQ(RoundTrip(DataSheetArgs{3}).mediaNo, 3);
  EXPECT_EQ(RoundTrip(BedArgs{"H2810"}).editionTag, "H2810");
}

}  // namespace
}  // namespace varnel::shared::boring
