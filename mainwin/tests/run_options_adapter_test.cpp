#include <gtest/gtest.h>

#include "mainwin/run_options_adapter.h"

namespace varnel::mainwin {
namespace {

using I = CheckSelItem;

TEST(RunOptionsAdapter, BoxesUnderTheirNamesWithOwnFlags) {
  KankyoSettings settings;
  settings.SetEdit1("12");
  settings.SetLimited(false);
  CheckSelModel sel;
  sel.SetEnabled(I::CBoxC12, false);  // ticked but disabled: no target
  sel.SetChecked(I::CBoxC41, true);
  sel.SetVisible(I::PanelSelC, false);  // the panel's state does not hide its boxes

  engine::RunOptions options = MakeRunOptions(settings, sel);
  EXPECT_EQ(options.pdf_size_limit, "12");
  EXPECT_EQ(options.err_limit, "0");
  EXPECT_TRUE(options.IsChecked("CBoxC12"));
  EXPECT_FALSE(options.IsCheckTarget("CBoxC12"));
  EXPECT_TRUE(options.IsCheckTarget("CBoxC41"));
  EXPECT_TRUE(options.IsCheckTarget("CBoxD3"));
  EXPECT_FALSE(options.IsChecked("CBoxC50"));
  EXPECT_EQ(options.boxes.count("CBOXCI2"), 1u);
  EXPECT_EQ(options.boxes.count("PanelSelC"), 0u);  // only boxes
  EXPECT_EQ(options.boxes.size(), 29u);

  sel.SetChecked(I::CBoxC41, false);
  FillRunOptions(options, settings, sel);
  EXPECT_FALSE(options.IsCheckTarget("CBoxC41"));
}

}  // namespace
}  // namespace varnel::mainwin
