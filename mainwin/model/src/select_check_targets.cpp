/*
 * Decides what a run will check. It refreshes the management file, finds the edition its guideline
 * names, and sets the works and online boxes by that edition's rules. Batch runs take their ticks
 * from presets; other runs load the saved ticks, show the dialog and save on Ok. Registration runs
 * leave early with a preset of their own. The model's link flag is shared state: with it on,
 * ticking one works box moves its mirrors, so it is switched off wherever boxes are set one by
 * one.
 */
#include "mainwin/select_check_targets.h"

#include <string>

#include "platform/hooks.h"
#include "shared/edition_registry.h"

namespace varnel::mainwin {

using I = CheckSelItem;
using namespace shared::edition_literals;

namespace {

void ShowError(const std::string& text) { platform::ShowMessage(text, platform::BoxIcon::Error); }

void ApplyOnlineBox(CheckSelModel& model, const CheckSelRun& run, bool onlineStandard) {
  if (run.batchMode) {
    // In a batch the box is ticked only if automatic mode is "1" and the edition has online
    // delivery; "1" with an edition lacking it gives off and locked.
    const bool on = run.autoMode == "1" && onlineStandard;
    model.SetChecked(I::CBoxONLINE, on);
    model.SetEnabled(I::CBoxONLINE, on);
  } else if (onlineStandard) {
    // The tick loaded from the saved settings is kept; the box is merely unlocked.
    model.SetEnabled(I::CBoxONLINE, true);
  } else {
    model.SetChecked(I::CBoxONLINE, false);
    model.SetEnabled(I::CBoxONLINE, false);
  }
}

void LayoutWorksBoxes(CheckSelModel& model, char kind) {
  // Unticking the hidden mirror with the flag on would run its rule and clear the CORV and CIM
  // boxes too.
  model.SetLinkFlag(false);
  model.SetLayoutKind(kind);
  model.SetVisible(I::CBoxONLINE, true);
  model.SetCaption(I::CBoxCORV, CorvCaption(kind));
  const I hidden = kind == 'C' ? I::CBoxDI : I::CBoxCI;
  const I shown = kind == 'C' ? I::CBoxCI : I::CBoxDI;
  model.SetVisible(hidden, false);
  model.SetChecked(hidden, false);
  model.SetEnabled(hidden, false);
  model.SetVisible(shown, true);
  if (kind == 'D') model.SetVisible(I::CBoxBeforeH3003, false);
  // Left on for the caller, so that ticks loaded or preset next carry over to the mirrors.
  model.SetLinkFlag(true);
}

}  // namespace

void ApplyBlockF(CheckSelModel& model, char kind, CheckSelHost& host) {
  const I mirror = kind == 'C' ? I::CBoxCI : I::CBoxDI;
  const I mirror2 = kind == 'C' ? I::CBOXCI2 : I::CBoxDI2;
  model.SetEnabled(I::CBoxCORV, false);
  model.SetEnabled(I::CBoxCIM, false);
  model.SetEnabled(I::LblCORV, true);
  model.SetEnabled(I::Label3, true);
  // Clearing comes first, so a tag that is missing or not "1" leaves its boxes off. With CORV対象
  // "1" and BIMCIM対象 "0", CORV and its mirror end ticked, CIM and its mirror unticked.
  for (I b : {I::CBoxCORV, I::CBoxCIM, mirror, mirror2}) model.SetChecked(b, false);
  if (host.ManagementTagValue("CORV対象") == "1") {
    model.SetChecked(I::CBoxCORV, true);
    model.SetChecked(mirror, true);
  }
  if (host.ManagementTagValue("BIMCIM対象") == "1") {
    model.SetChecked(I::CBoxCIM, true);
    model.SetChecked(mirror2, true);
  }
}

void ApplyBlockE(CheckSelModel& model) {
  // Ticks are not touched, so the user starts from the saved choice.
  for (I b : {I::CBoxCORV, I::CBoxCIM, I::LblCORV, I::Label3}) model.SetEnabled(b, true);
}

void ApplyBlockX(CheckSelModel& model) {
  // The mirrors of both kinds are included, so no tick survives in a box that isn't shown.
  for (I b : {I::CBoxCORV, I::CBoxCIM, I::CBoxCI, I::CBOXCI2, I::CBoxDI, I::CBoxDI2}) {
    model.SetChecked(b, false);
    model.SetEnabled(b, false);
  }
  model.SetEnabled(I::LblCORV, false);
  model.SetEnabled(I::Label3, false);
}

void ApplyBatchWorksPreset(CheckSelModel& model, int batchCheckSel) {
  bool corv = false;
  bool cim = false;
  switch (batchCheckSel) {
    case 1: corv = true; break;
    case 2: cim = true; break;
    case 3: corv = cim = true; break;
    // 0, the value for no preset, and unknown numbers end here and untick both boxes.
    default: break;
  }
  model.SetChecked(I::CBoxCORV, corv);
  model.SetChecked(I::CBoxCIM, cim);
}

WorksViewTexts ComputeWorksViewTexts(const CheckSelModel& model, char kind) {
  WorksViewTexts v;
  const bool corv = model.Checked(I::CBoxCORV);
  const bool cim = model.Checked(I::CBoxCIM);
  const bool c = kind == 'C';
  // Both flags are tested first, since either single case would otherwise hide the combined text.
  // For kind 'D' with CIM alone, the note speaks of BIMCIM業務 and only dBimCimRow is set.
  if (corv && cim) {
    v.corvNote = c ? "Corvata対象工事、BIMCIM活用工事の成果品です。"
                  : "Corvata対象業務（測量業務除く）、BIMCIM活用業務の成果品です。";
  } else if (corv) {
    v.corvNote = c ? "Corvata対象工事の成果品です。" : "Corvata対象業務（測量業務除く）の成果品です。";
  } else if (cim) {
    v.corvNote = c ? "BIMCIM活用工事の成果品です。" : "BIMCIM活用業務の成果品です。";
  }
  v.corvLabelShown = corv || cim;
  // A run of BIM/CIM works alone is no Corvata run: the main window says what it is.
  v.mainNote = corv ? "Corvata対象の成果品です。" : v.corvNote;
  v.cCorvRow = c && corv;
  v.cBimCimRow = c && cim;
  v.dCorvRow = !c && corv;
  v.dBimCimRow = !c && cim;
  // Visibility counts as well, because the layout for kind 'D' hides this box without unticking
  // it.
  if (model.Visible(I::CBoxBeforeH3003) && model.Checked(I::CBoxBeforeH3003)) {
    v.beforeH3003Note = "平成30年3月以前に契約を締結したクレスタ庁直轄事業の工事成果品です。";
  }
  return v;
}

CheckSelOutcome SelectCheckTargets(CheckSelModel& model, const CheckSelRun& run, CheckSelHost& host) {
  CheckSelOutcome outcome;
  model.ResetAnswer();
  // Must come before the edition and tag lookups below, which read the work copy.
  host.RefreshManagementCopy(true);

  if (run.registMode) {
    if (run.kind == 'C') {
      model.EnableCFolderBoxes();
      if (host.IndexEditionByDtdVersion() == "H2209"_edition) {
        if (!model.LoadCheckSel(run.kankyoIni)) ShowError("CheckSel設定情報を取得できませんでした。");
      } else {
        model.SetRegistPresetC();
      }
    }
    // A registration run opens no dialog and gets no view texts; for kind 'D' the ticks stay as
    // they were.
    return outcome;
  }

  // The works boxes and the online box as the edition the management file's guideline names
  // has them: from its CORV対象 and BIMCIM対象 (block F), left to the user (block E), or off.
  const shared::EditionRow* edition =
      shared::Editions().FindIndexByGuideline(std::string(1, run.kind), host.ManagementTagValue("適用要領基準"));
  // An unknown guideline yields an empty text, which leads to block X in the dialog path and to a
  // locked online box.
  const std::string_view boxes = edition != nullptr ? edition->Text(shared::Feature::WorksBoxes) : std::string_view();
  const bool blockF = boxes == "flags";
  const bool onlineStandard = edition != nullptr && edition->Flag(shared::Feature::OnlineBox);
  LayoutWorksBoxes(model, run.kind);
  if (run.batchMode) {
    if (run.kind == 'C' && !model.LoadAutoCheckSel(run.kankyoIni)) {
      ShowError("AutoCheckSel設定情報を取得できませんでした。");
    }
    ApplyBatchWorksPreset(model, run.batchCheckSel);
    // Runs after the preset so that the management file has the last word: preset 3 with only
    // CORV対象 set to "1" ends with CORV alone.
    if (blockF) ApplyBlockF(model, run.kind, host);
  } else {
    // The link flag is still on here, so loaded CORV and CIM ticks reach their mirrors.
    const bool loaded = run.kind == 'C' ? model.LoadCheckSelSaveC(run.kankyoIni) : model.LoadCheckSelSaveD(run.kankyoIni);
    if (!loaded) ShowError("CheckSelSave設定情報を取得できませんでした。");
    // The blocks set boxes and mirrors themselves; linked rules would undo part of that. The flag
    // is back on before the dialog, where the user's clicks need it.
    model.SetLinkFlag(false);
    if (blockF) {
      ApplyBlockF(model, run.kind, host);
    } else if (boxes == "choice") {
      ApplyBlockE(model);
    } else {
      ApplyBlockX(model);
    }
    model.SetLinkFlag(true);
  }
  // Placed after loading, because the saved settings or batch preset may have ticked the box for
  // an edition that has no online delivery.
  ApplyOnlineBox(model, run, onlineStandard);

  if (!run.batchMode) {
    host.ShowCheckSelDialog();
    if (model.Answer() == CheckSelAnswer::Ok) {
      const bool saved = run.kind == 'C' ? model.SaveCheckSelSaveC(run.kankyoIni)
                                         : model.SaveCheckSelSaveD(run.kankyoIni);
      if (!saved) ShowError("CheckSelSave設定情報を保存できませんでした。");
    }
  }

  // Tests for not cancelled rather than for Ok, as a batch run has no dialog to answer.
  if (model.Answer() != CheckSelAnswer::Cancelled) {
    const bool drawings = run.kind == 'D' ? model.Checked(I::CBoxD3)
                                          : model.Checked(I::CBoxC11) || model.Checked(I::CBoxC41);
    // Drawing checks get a fresh management copy first and the registration second, since the
    // latter works from that file. For an emptied work folder both calls return at once.
    if (drawings) {
      host.RefreshManagementCopy(false);
      host.RegisterManagementEditionAnew();
    }
  }

  outcome.view = ComputeWorksViewTexts(model, run.kind);
  outcome.cancelled = model.Answer() == CheckSelAnswer::Cancelled;
  return outcome;
}

}  // namespace varnel::mainwin
