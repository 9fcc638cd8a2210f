/*
 * Hands the user's settings and ticked boxes over to the engine as run options. The two limits go
 * across as text, and a table pairs each engine choice with the box that governs it. One function
 * fills options the caller already has, the other starts from fresh ones and uses the first.
 */
#include "mainwin/run_options_adapter.h"

#include <utility>

namespace varnel::mainwin {

namespace {

using engine::CheckOption;

// The box of the selection behind each choice the checks read.
constexpr std::pair<CheckSelItem, CheckOption> kChoiceBoxes[] = {
    {CheckSelItem::CBoxONLINE, CheckOption::OnlineDelivery},
    {CheckSelItem::CBoxCORV, CheckOption::CorvWorks},
    {CheckSelItem::CBoxCIM, CheckOption::BimCimWorks},
    {CheckSelItem::CBoxC50, CheckOption::DirectWorks},
    {CheckSelItem::CBoxC11, CheckOption::FinalDrawings},
    {CheckSelItem::CBoxC12, CheckOption::ConstructionRegisters},
    {CheckSelItem::CBoxC13, CheckOption::ConstructionBoring},
    {CheckSelItem::CBoxC14, CheckOption::OtherDocuments},
    {CheckSelItem::CBoxC21, CheckOption::Plans},
    {CheckSelItem::CBoxC22, CheckOption::MeetingRecords},
    {CheckSelItem::CBoxC23, CheckOption::OtherRecordDocuments},
    {CheckSelItem::CBoxC31, CheckOption::ConstructionPhotos},
    {CheckSelItem::CBoxC41, CheckOption::OrderDrawings},
    {CheckSelItem::CBoxD7, CheckOption::DesignRegisters},
    {CheckSelItem::CBoxD2, CheckOption::Reports},
    {CheckSelItem::CBoxD8, CheckOption::OpenReports},
    {CheckSelItem::CBoxD3, CheckOption::DesignDrawings},
    {CheckSelItem::CBoxD4, CheckOption::DesignPhotos},
    {CheckSelItem::CBoxD6, CheckOption::DesignBoring},
    {CheckSelItem::CBoxD5, CheckOption::SurveyData},
};
// Compares just the number of rows, so a new engine choice without a row stops the build, but a
// choice listed twice in place of another would still compile.
static_assert(std::size(kChoiceBoxes) == engine::kCheckOptionCount, "every choice has its box");

}  // namespace

void FillRunOptions(engine::RunOptions& options, const KankyoSettings& settings, const CheckSelModel& checkSel) {
  options.pdf_size_limit = settings.PdfSizeLimit();
  options.err_limit = settings.MessageLimit();
  for (const auto& [item, option] : kChoiceBoxes) {
    // All three states go across, not the tick alone: a box that is ticked, locked and visible
    // arrives as {true, false, true}, so the engine can tell it from one the user could change.
    const ItemState& s = checkSel.State(item);
    options[option] = engine::ChoiceState{s.checked, s.enabled, s.visible};
  }
}

engine::RunOptions MakeRunOptions(const KankyoSettings& settings, const CheckSelModel& checkSel) {
  engine::RunOptions options;
  FillRunOptions(options, settings, checkSel);
  return options;
}

}  // namespace varnel::mainwin
