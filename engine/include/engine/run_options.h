#pragma once
// What the engine reads of the user's settings and check-target selection.
// The settings side fills it from Kankyo.ini and the selection screen; the
// engine only reads it, so check logic never touches the GUI.
#include <array>
#include <cstddef>
#include <string>

namespace varnel::engine {

// The choices of the check-target selection that the checks read.
enum class CheckOption {
  OnlineDelivery,        // an online delivery (one medium whatever the file says)
  CorvWorks,             // a Corvata works: the CORV folder checks
  BimCimWorks,           // a BIM/CIM works: the BIMCIM (CIM) folder checks
  DirectWorks,           // a works of the direct-works office (recorded for INDEX_C.XML)
  // Folders of a construction set.
  FinalDrawings,         // DRAWINGF
  ConstructionRegisters, // REGISTER
  ConstructionBoring,    // BORING
  OtherDocuments,        // OTHRS, among the deliverables
  Plans,                 // PLAN
  MeetingRecords,        // MEET
  OtherRecordDocuments,  // OTHRS, among the works records
  ConstructionPhotos,    // PHOTO
  OrderDrawings,         // DRAWINGS
  // Folders of a design set.
  DesignRegisters,       // REGISTER
  Reports,               // REPORT
  OpenReports,           // OPENREP
  DesignDrawings,        // DRAWING
  DesignPhotos,          // PHOTO
  DesignBoring,          // BORING
  SurveyData,            // SURVEY
};
inline constexpr std::size_t kCheckOptionCount = static_cast<std::size_t>(CheckOption::SurveyData) + 1;

// The state of one choice as its tick box shows it.
struct ChoiceState {
  bool checked = false;
  bool enabled = true;
  bool visible = true;
};

struct RunOptions {
  // Settings (Kankyo.ini / settings screen), kept as the text the user typed.
  std::string pdf_size_limit;  // PDF size limit in MB
  std::string err_limit;       // findings limit per list (ErrLimit); empty or 0 = no limit

  // Every choice, unticked until the selection fills it.
  std::array<ChoiceState, kCheckOptionCount> choices{};

  ChoiceState& operator[](CheckOption option) { return choices[static_cast<std::size_t>(option)]; }
  const ChoiceState& operator[](CheckOption option) const { return choices[static_cast<std::size_t>(option)]; }

  // A choice counts as a check target when it is ticked, enabled and visible.
  bool IsCheckTarget(CheckOption option) const {
    const ChoiceState& s = (*this)[option];
    return s.checked && s.enabled && s.visible;
  }
  bool IsChecked(CheckOption option) const { return (*this)[option].checked; }
  bool IsTickedAndEnabled(CheckOption option) const { return (*this)[option].checked && (*this)[option].enabled; }
};

}  // namespace varnel::engine
