/*
 * Checks how the settings and the selection model are turned into the engine's run options, both
 * when new options are made and when existing ones are filled again.
 */
#include <gtest/gtest.h>

#include "mainwin/run_options_adapter.h"

namespace varnel::mainwin {
namespace {

using I = CheckSelItem;

TEST(RunOptionsAdapter, ChoicesTakeTheirBoxesOwnFlags) {
  KankyoSettings settings;
  settings.SetPdfSizeLimit("12");
  settings.SetLimited(false);
  CheckSelModel sel;
  sel.SetEnabled(I::CBoxC12, false);  // ticked but disabled: no target
  sel.SetChecked(I::CBoxC41, true);
  sel.SetVisible(I::PanelSelC, false);  // the panel's state does not hide its boxes

  // The options keep ticked and targeted apart: C12 is ticked but disabled, so its option is
  // checked without being a check target.
  engine::RunOptions options = MakeRunOptions(settings, sel);
  EXPECT_EQ(options.pdf_size_limit, "12");
  EXPECT_EQ(options.err_limit, "0");
  using engine::CheckOption;
  EXPECT_TRUE(options.IsChecked(CheckOption::ConstructionRegisters));
  EXPECT_FALSE(options.IsCheckTarget(CheckOption::ConstructionRegisters));
  EXPECT_TRUE(options.IsCheckTarget(CheckOption::OrderDrawings));
  EXPECT_TRUE(options.IsCheckTarget(CheckOption::DesignDrawings));
  EXPECT_FALSE(options.IsChecked(CheckOption::DirectWorks));

  sel.SetChecked(I::CBoxC41, false);
  // Filling the same object again must overwrite the earlier answer, or the cleared C41 would stay
  // a target.
  FillRunOptions(options, settings, sel);
  EXPECT_FALSE(options.IsCheckTarget(CheckOption::OrderDrawings));
}

}  // namespace
}  // namespace varnel::mainwin
