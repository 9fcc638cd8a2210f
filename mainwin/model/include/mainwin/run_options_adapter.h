#pragma once
// Hands the settings and the check-target selection to the engine as plain data.
#include "engine/run_options.h"
#include "mainwin/check_sel_model.h"
#include "mainwin/kankyo_settings.h"

namespace varnel::mainwin {

// pdf_size_limit and err_limit := the two settings; every choice := the state of its box in the
// selection, with its own ticked / enabled / visible flags.
void FillRunOptions(engine::RunOptions& options, const KankyoSettings& settings, const CheckSelModel& checkSel);
engine::RunOptions MakeRunOptions(const KankyoSettings& settings, const CheckSelModel& checkSel);

}  // namespace varnel::mainwin
