/*
 * Builds and fills the view that tells which edition of each standard a deliverable was made to.
 * MakeDesignedStandardsView creates the named labels and panels, and FillStandardsView then finds
 * them by name and sets captions and active flags for the kind being checked, D or C. Edition
 * sentences come from GetStandardEditionText, which the local Filler class calls with the engine
 * and the check-target test. A stopped run gets the designed view with only its two notes filled
 * in. JobFieldsOf reads the finished view, so it has to come after filling.
 */
#include "mainwin/views/standards_view.h"

#include <filesystem>
#include <system_error>

#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/outside_scan.h"
#include "platform/text_parts.h"
#include "shared/deliverable_kinds.h"
#include "shared/edition.h"
#include "shared/edition_registry.h"
#include "shared/edition_thresholds.h"

namespace varnel::mainwin::views {

namespace {

constexpr const char* kNoRow = " －";
constexpr const char* kUnknown = "バージョンが不明です。";

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

using platform::ReplaceAll;

// Holds references only, so the view, the engine and the test must outlive it; FillStandardsView
// keeps it as a local for that reason.
class Filler {
 public:
  Filler(StandardsView& view, engine::Engine& engine, const CheckTargetTest& isCheckTarget)
      : view_(view), engine_(engine), isCheckTarget_(isCheckTarget) {}

  shared::Edition Edition(const std::string& xml) const { return engine::GetXmlEdition(engine_, xml); }
  std::string Text(const std::string& xml, const shared::Edition& edition) const {
    return GetStandardEditionText(engine_, isCheckTarget_, xml, edition);
  }
  // A name that is not in the view is ignored without any sign, so a mistyped name shows up only
  // as a caption that never changes.
  void Set(const char* name, std::string caption) {
    if (ViewCaption* item = view_.Find(name)) item->caption = std::move(caption);
  }
  void SetActive(const char* name, bool active) {
    if (ViewCaption* item = view_.Find(name)) item->active = active;
  }
  // A row that follows the management file's edition: active with its sentence, or " －".
  void Row(const char* label, const char* panel, bool active, const std::string& text) {
    SetActive(label, active);
    SetActive(panel, active);
    Set(panel, active ? text : kNoRow);
  }
  // The sentence of a sub-XML, built from the management file's standard when it has an edition.
  std::string ByIndex(const std::string& index, const std::string& xml) const {
    const shared::Edition e = Edition(xml);
    return !e.IsUnknown() ? Text(index, e) : Text(xml, shared::Edition::Unknown());
  }
  // Falls back to GRNDTST.XML when the work folder has no BORING.XML. Both paths contain "BORING",
  // so either one reaches the boring branch of GetStandardEditionText.
  std::string Boring() const {
    std::error_code ec;
    const std::string xml = std::filesystem::exists(engine_.WorkCdPath("BORING\\BORING.XML"), ec)
                                ? "BORING\\BORING.XML"
                                : "BORING\\TEST\\GRNDTST.XML";
    return Text(xml, Edition(xml));
  }
  // The "-02" standards are second editions of their month.
  std::string IndexText(const std::string& index, const shared::Edition& edition) const {
    std::string text = Text(index, edition);
    std::string standard;
    engine::GetXmlTagValue("適用要領基準", engine_.WorkCdPath(index), standard);
    // Turns, for example, 03月版 into 03月2版. The dash and the unknown-version sentence do not
    // contain 月版 and pass through unchanged.
    return Contains(standard, "-02") ? ReplaceAll(text, "月版", "月2版") : text;
  }

  StandardsView& view_;
  engine::Engine& engine_;
  const CheckTargetTest& isCheckTarget_;
};

void AddLabels(StandardsView& v, std::initializer_list<std::pair<const char*, std::string_view>> items, bool panel) {
  for (const auto& [name, caption] : items) v.items.push_back({name, std::string(caption), panel, true});
}

// A deliverable kind's row caption.
std::string_view KindCaption(std::string_view folder) { return shared::FindKind(folder)->standardsCaption; }

}  // namespace

// Returns the first match or null. The pointer refers into items, so adding an item afterwards can
// invalidate it.
ViewCaption* StandardsView::Find(const std::string& name) {
  for (auto& item : items) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

std::string StandardsView::Caption(const std::string& name) const {
  for (const auto& item : items) {
    if (item.name == name) return item.caption;
  }
  return {};
}

// Creates the items of both kinds, whichever one is checked later. The names are the keys for
// every later Find, and the order is also the line order of the caption snapshot. Panel numbers do
// not follow the rows: a row's panel is the one added right after its labels, so PanelD8 belongs
// to OPENREP and PanelD7 to REGISTER. KindCaption dereferences its lookup unchecked, so each
// folder name given here must be a registered kind.
StandardsView MakeDesignedStandardsView() {
  StandardsView v;
  const auto label = [&v](const char* name, std::string_view caption) {
    v.items.push_back({name, std::string(caption), false, true});
  };
  const auto panel = [&v](const char* name) { v.items.push_back({name, "", true, true}); };
  panel("Panel3");
  label("Label1", "");
  label("LabelCodeName", "");
  label("LabelCode", "");
  label("LblCORV", "");
  label("LblBeforeH3003", "");
  panel("PanelD");
  AddLabels(v, {{"Label2", "土木設計業務等の電子納品要領"}, {"Label5", "業務管理(INDEX_D.XML)"}}, false);
  panel("PanelD1");
  label("Label7", KindCaption("REPORT"));
  panel("PanelD2");
  label("Label26", KindCaption("OPENREP"));
  panel("PanelD8");
  label("Label25", KindCaption("REGISTER"));
  panel("PanelD7");
  AddLabels(v, {{"Label6", "CAD製図基準"}, {"Label11", KindCaption("DRAWING")}}, false);
  panel("PanelD3");
  AddLabels(v, {{"Label8", "デジタル写真管理情報基準"}, {"Label13", KindCaption("PHOTO")}}, false);
  panel("PanelD4");
  AddLabels(v, {{"Label4", "地質・土質調査成果電子納品要領"}, {"Label9", KindCaption("BORING")}}, false);
  panel("PanelD5");
  AddLabels(v, {{"Label21", "測量成果電子納品要領"}, {"Label22", KindCaption("SURVEY")}}, false);
  panel("PanelD6");
  AddLabels(v, {{"Label28", "BIM/CIMに関する基準・要領等"}, {"Label29", KindCaption("BIMCIM")}}, false);
  panel("PanelDBIMCIM");
  AddLabels(v, {{"Label32", "Corvataに関する基準・要領等"}, {"Label33", KindCaption("CORV")}}, false);
  panel("PanelDCORV");
  panel("PanelC");
  AddLabels(v, {{"Label3", "工事完成図書の電子納品等要領"}, {"Label15", "工事管理(INDEX_C.XML)"}}, false);
  panel("PanelC1");
  label("Label27", KindCaption("REGISTER"));
  panel("PanelC9");
  label("Label17", KindCaption("OTHRS"));
  panel("PanelC4");
  label("Label10", KindCaption("PLAN"));
  panel("PanelC3");
  label("Label16", KindCaption("MEET"));
  panel("PanelC2");
  AddLabels(v, {{"Label12", "CAD製図基準"}, {"Label18", KindCaption("DRAWINGS")}}, false);
  panel("PanelC5");
  label("Label20", KindCaption("DRAWINGF"));
  panel("PanelC6");
  AddLabels(v, {{"Label14", "デジタル写真管理情報基準"}, {"Label19", KindCaption("PHOTO")}}, false);
  panel("PanelC7");
  AddLabels(v, {{"Label23", "地質・土質調査成果電子納品要領"}, {"Label24", KindCaption("BORING")}}, false);
  panel("PanelC8");
  AddLabels(v, {{"Label30", "BIM/CIMに関する基準・要領等"}, {"Label31", KindCaption("BIMCIM")}}, false);
  panel("PanelCBIMCIM");
  AddLabels(v, {{"Label34", "Corvataに関する基準・要領等"}, {"Label35", KindCaption("CORV")}}, false);
  panel("PanelCCORV");
  panel("Panel2");
  return v;
}

std::string GetStandardEditionText(engine::Engine& engine, const CheckTargetTest& isCheckTarget,
                                   const std::string& xmlPath, const shared::Edition& edition) {
  // The unknown-version sentence needs both a file that is a check target and a copy of it in the
  // work folder. In all other cases, including an empty test function, the row gets the dash.
  if (edition.IsUnknown()) {
    std::error_code ec;
    const bool staged = std::filesystem::exists(engine.WorkCdPath(xmlPath), ec);
    return isCheckTarget && isCheckTarget(xmlPath) && staged ? kUnknown : kNoRow;
  }
  const shared::Edition e = engine::GetEditionByStandard(engine, xmlPath, edition);
  // The first character of the code is skipped, the next two are the year and the two after that
  // the month. H3003 gives 30 and 03, and under 平成 the sentence starts 平成30年03月版. The length tests
  // keep substr from throwing on a short code.
  const std::string code = e.Code();
  const std::string yy = code.size() > 1 ? code.substr(1, 2) : std::string();
  const std::string mm = code.size() > 3 ? code.substr(3, 2) : std::string();
  std::string tail = "月版で作成されています。";
  std::string era;
  // The era word comes from threshold tests on the edition, not from the letter in the code.
  // Matching on part of the path lets DRAWING, DRAWINGS and DRAWINGF share one branch, which has
  // its own test for 令和.
  if (Contains(xmlPath, "DRAWING")) {
    if (shared::editions::IsReiwaDrawingEdition(e)) {
      era = "令和";
    } else {
      era = "平成";
      if (shared::editions::IsOldLayout(e)) tail = "月版またはそれ以前の基準で作成されています。";
    }
  } else if (Contains(xmlPath, "PHOTO")) {
    era = shared::editions::IsReiwaEdition(e) ? "令和" : "平成";
  } else if (Contains(xmlPath, "BORING")) {
    // For a construction set with an old index the boring edition is reported as unknown even
    // though one was read. GetFileCountMain uses the same test to mark the boring folders as not
    // applicable.
    if (engine.state.CheckKind == "C" && shared::editions::IsOldLayout(engine::GetXmlEdition(engine, "INDEX_C.XML"))) {
      return kUnknown;
    }
    era = "平成";
  } else {
    era = shared::editions::IsReiwaEdition(e) ? "令和" : "平成";
  }
  return era + yy + "年" + mm + tail;
}

StandardsView StoppedRunStandardsView(const WorksNotes& notes) {
  StandardsView view = MakeDesignedStandardsView();
  // Find is dereferenced without a null test, so the designed view must keep both of these labels.
  view.Find("LblCORV")->caption = notes.corvNote;
  view.Find("LblBeforeH3003")->caption = notes.beforeH3003Note;
  return view;
}

// Expects a view from MakeDesignedStandardsView and changes it in place. Only the rows of the
// checked kind are filled; those of the other kind keep their designed captions, and shownPanel
// names the panel to show.
void FillStandardsView(StandardsView& view, engine::Engine& engine, const CheckTargetTest& isCheckTarget,
                       const WorksNotes& notes) {
  Filler f(view, engine, isCheckTarget);
  const bool design = engine.state.CheckKind == "D";
  const std::string index = design ? "INDEX_D.XML" : "INDEX_C.XML";
  f.Set("LblCORV", notes.corvNote);
  f.Set("LblBeforeH3003", notes.beforeH3003Note);

  const auto tag = [&](const char* name) {
    std::string value;
    engine::GetXmlTagValue(name, engine.WorkCdPath(index), value);
    return value;
  };
  f.Set("Label1", design ? "業務名称" : "工事名称");
  view.projectName = tag(design ? "業務名称" : "工事名称");
  f.Set("LabelCodeName", design ? "設計書コード：" : "工事番号：");
  f.Set("LabelCode", tag(design ? "設計書コード" : "工事番号"));

  const shared::Edition ei = f.Edition(index);
  // Makes the same choice as ByIndex: the index path if the register file has an edition,
  // otherwise its own path. It is called only for an active row.
  const auto registerText = [&] {
    const shared::Edition er = f.Edition("REGISTER\\REGISTER.XML");
    return f.Text(!er.IsUnknown() ? index : "REGISTER\\REGISTER.XML", er);
  };
  std::string cim, corv;
  engine::GetCimGuideText(engine, cim);
  engine::GetCorvBasisText(engine, corv);
  // An empty text means the guide does not apply: heading, label and panel all become inactive and
  // the panel shows the dash.
  const auto works = [&](const char* heading, const char* label, const char* panel, const std::string& text) {
    const bool active = !text.empty();
    f.SetActive(heading, active);
    f.SetActive(label, active);
    f.SetActive(panel, active);
    f.Set(panel, active ? text : kNoRow);
  };

  if (!design) {
    f.Set("PanelC1", f.IndexText(index, ei));
    // The construction register row needs both tests to pass, while the design branch below uses a
    // single test of its own.
    const bool registerRow = shared::IsRegistryEdition(index, ei.Code()) && shared::editions::HasRegister(ei);
    f.Row("Label27", "PanelC9", registerRow, registerRow ? registerText() : "");
    f.Set("PanelC8", f.Boring());
    f.Set("PanelC2", f.ByIndex(index, "MEET\\MEET.XML"));
    f.Set("PanelC3", f.ByIndex(index, "PLAN\\PLAN.XML"));
    f.Set("PanelC4", f.ByIndex(index, "OTHRS\\OTHRS.XML"));
    // These files pass their own path along with their own edition, so the drawing and photo
    // branches choose the era. ByIndex would send them through the general branch instead.
    for (const auto& [panel, xml] : {std::pair{"PanelC5", "DRAWINGS\\DRAWINGS.XML"},
                                     std::pair{"PanelC6", "DRAWINGF\\DRAWINGF.XML"}, std::pair{"PanelC7", "PHOTO\\PHOTO.XML"}}) {
      f.Set(panel, f.Text(xml, f.Edition(xml)));
    }
    works("Label30", "Label31", "PanelCBIMCIM", cim);
    // The font size is set only for construction sets that have a text to show; otherwise the view
    // keeps the value it had.
    if (!corv.empty()) view.corvFontPoints = shared::editions::HasCorvFolderFlags(ei) ? 9 : 10;
    works("Label34", "Label35", "PanelCCORV", corv);
    view.shownPanel = "PanelC";
    return;
  }
  f.Set("PanelD1", f.IndexText(index, ei));
  const bool registerRow = shared::editions::IsRegisterByKind(ei);
  f.Row("Label25", "PanelD7", registerRow, registerRow ? registerText() : "");
  f.Set("PanelD2", f.ByIndex(index, "REPORT\\REPORT.XML"));
  const bool openRow = shared::editions::HasOpenReports(ei);
  f.Row("Label26", "PanelD8", openRow, openRow ? f.ByIndex(index, "OPENREP\\OPENREP.XML") : "");
  f.Set("PanelD3", f.Text("DRAWING\\DRAWING.XML", f.Edition("DRAWING\\DRAWING.XML")));
  f.Set("PanelD4", f.Text("PHOTO\\PHOTO.XML", f.Edition("PHOTO\\PHOTO.XML")));
  f.Set("PanelD5", f.Boring());
  f.Set("PanelD6", f.Text("SURVEY\\SURVEY.XML", f.Edition("SURVEY\\SURVEY.XML")));
  works("Label28", "Label29", "PanelDBIMCIM", cim);
  works("Label32", "Label33", "PanelDCORV", corv);
  view.shownPanel = "PanelD";
}

MainJobFields JobFieldsOf(const StandardsView& view, const std::string& checkKind) {
  MainJobFields fields;
  if (checkKind == "D") {
    fields.codeCaption = "設計書コード";
    fields.nameCaption = "業 務 名 称 ";
  } else {
    fields.codeCaption = "工事番号";
    fields.nameCaption = "工事名称";
  }
  // The code is read back from the label's caption, while the name has a field of its own, as
  // Label1 holds only the heading. After a stopped run the code is still the empty designed
  // caption.
  fields.code = view.Caption("LabelCode");
  fields.name = view.projectName;
  return fields;
}

}  // namespace varnel::mainwin::views
