#pragma once
// The check-target selection's needs served by the engine: the work copy of the
// management file, its elements and edition, and the edition record.
#include <functional>

#include "engine/engine.h"
#include "mainwin/select_check_targets.h"

namespace varnel::mainwin {

class EngineCheckSelHost : public CheckSelHost {
 public:
  // What becomes of the work folder once the choice is made. A check run empties it before
  // it stages anything: the copy a refresh without the patch makes and the edition record made
  // anew, which only the steps after the choice would read, are then not made.
  enum class WorkFolderAfter { Kept, Emptied };
  // showDialog shows FrmCheckSel modally (its buttons set the model's result).
  EngineCheckSelHost(engine::Engine& engine, std::function<void()> showDialog,
                     WorkFolderAfter after = WorkFolderAfter::Kept)
      : engine_(engine), showDialog_(std::move(showDialog)), after_(after) {}

  void RefreshManagementCopy(bool patchRegister) override;
  std::string ManagementTagValue(std::string_view tag) override;
  shared::Edition IndexEditionByDtdVersion() override;
  void ShowCheckSelDialog() override;
  void RegisterManagementEditionAnew() override;

 private:
  std::string IndexName() const;

  engine::Engine& engine_;
  std::function<void()> showDialog_;
  WorkFolderAfter after_;
};

// The selection's parameters for the run: its kind as the engine found it, its mode and
// job as the run was asked.
CheckSelRun MakeCheckSelRun(const engine::Engine& engine, const engine::RunContext& run, const std::string& autoMode);

}  // namespace varnel::mainwin
