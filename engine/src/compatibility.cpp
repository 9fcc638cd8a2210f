/*
 * Decides for one XML file at a time whether it may go to the parsing plug-in, judged by its
 * edition. The checks share a pattern: a file already checked gives an empty answer, an unknown or
 * unfitting edition gives a not-checked answer with its finding, and a fitting one usually goes on
 * to the plug-in, whose status becomes the answer. The boring checks pass a reference edition
 * along, which is replaced by the first sub-XML's edition when the boring log itself is not due
 * for checking. A separate helper deletes files, read-only ones included.
 */
#include "engine/compatibility.h"

#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/plugin_calls.h"
#include "shared/edition.h"
#include "shared/edition_registry.h"
#include "shared/edition_thresholds.h"
#include "shared/folder_layout.h"
#include "platform/hooks.h"
#include "text_parts.h"

namespace varnel::engine {

namespace {

void ShowVersionProgress(Engine& engine, const std::string& xmlPath) {
  engine.Ui().SetProgressText("チェック中", xmlPath + "のバージョン情報を取得中", "");
}

XmlAnswer NotChecked(std::string_view id, std::vector<std::string> values) {
  return XmlAnswer::NotCheckedFor({std::string(id), std::move(values)});
}

// The edition the sub-XMLs follow where the boring logs are not checked: the first sub-XML's.
shared::Edition FirstSubEdition(const Engine& engine) {
  return engine.state.FirstBoringSubEdition.value_or(shared::Edition::Unknown());
}

}  // namespace

bool IsEditionCompatible(const Engine& engine, const std::string& xmlPath, const shared::Edition& managementEdition,
                         const shared::Edition& xmlEdition) {
  return shared::IsCompanionEdition(engine.state.CheckKind, xmlPath, managementEdition.Code(), xmlEdition.Code());
}

shared::Edition ManagementEdition(const Engine& engine) {
  return GetXmlEdition(engine, "INDEX_" + engine.state.CheckKind + ".XML");
}

Finding UnknownEditionFinding(const Engine& engine, const std::string& xmlPath) {
  // With a single medium its number is left out; from two on it is the finding's first value, as
  // in {"2", path}.
  if (engine.state.MediaCount < 2) return {std::string(ids::kEditionUnknown), {xmlPath}};
  return {std::string(ids::kEditionUnknownOnMedium), {std::to_string(engine.state.MediaNo), xmlPath}};
}

XmlAnswer UnknownEdition(const Engine& engine, const std::string& xmlPath) {
  return XmlAnswer::NotCheckedFor(UnknownEditionFinding(engine, xmlPath));
}

XmlAnswer CheckXmlVersion(Engine& engine) {
  const std::string xml = engine.state.CurXmlName;
  if (FindCheckedXmlMedia(engine, xml) != 0) return {};
  ShowVersionProgress(engine, xml);
  RegisterXmlEdition(engine, std::to_string(engine.state.MediaNo), xml);
  const shared::Edition edition = GetXmlEdition(engine, xml);
  const shared::Edition management = ManagementEdition(engine);
  if (edition.IsUnknown()) return UnknownEdition(engine, xml);
  // The order decides which finding is given: an edition that is both unsupported and unfit for
  // the management file is reported as unsupported.
  if (!shared::editions::IsSupported(edition)) return NotChecked(ids::kEditionNotSupported, {xml, edition.Code()});
  if (IsEditionCompatible(engine, xml, management, edition)) {
    return XmlAnswer::FromStatus(CallXmlParsingPlugin(engine, xml, edition.Code()));
  }
  return NotChecked(ids::kOtherThanIndex, {xml, "INDEX_" + engine.state.CheckKind + ".XML"});
}

XmlAnswer CheckSurveySubXml(Engine& engine, const std::string& xmlPath, const shared::Edition& surveyEdition) {
  if (FindCheckedXmlMedia(engine, xmlPath) != 0) return {};
  ShowVersionProgress(engine, xmlPath);
  // With no survey data due the answer is empty, so an edition that differs from the survey's is
  // not reported then.
  if (!IsSurveyDataDue(engine)) return {};
  const shared::Edition edition = GetXmlEdition(engine, xmlPath);
  if (edition.IsUnknown()) return UnknownEdition(engine, xmlPath);
  if (edition != surveyEdition) return NotChecked(ids::kOtherThanSurvey, {xmlPath});
  return XmlAnswer::FromStatus(CallXmlParsingPlugin(engine, xmlPath, edition.Code()));
}

// Compares editions without calling the plug-in. The reference edition is replaced before the
// comparison, so the caller gets it even when the answer is not checked; an already checked file
// or an unknown edition leaves it as it was.
XmlAnswer CheckBoringSubXmlEdition(Engine& engine, const std::string& xmlPath,
                                   const shared::Edition& managementEdition, shared::Edition& referenceEdition) {
  if (FindCheckedXmlMedia(engine, xmlPath) != 0) return {};
  const shared::Edition edition = GetXmlEdition(engine, xmlPath);
  if (edition.IsUnknown()) return UnknownEdition(engine, xmlPath);
  if (!IsBedCheckDue(engine)) referenceEdition = FirstSubEdition(engine);
  if (!shared::IsBoringSubCompanion(engine.state.CheckKind, managementEdition.Code(), edition.Code())) {
    return NotChecked(ids::kOtherThanBoringFiles, {xmlPath});
  }
  return {};
}

XmlAnswer CheckBoringSubXml(Engine& engine, const std::string& xmlPath, shared::Edition& referenceEdition) {
  if (FindCheckedXmlMedia(engine, xmlPath) != 0) return {};
  ShowVersionProgress(engine, xmlPath);
  const shared::Edition edition = GetXmlEdition(engine, xmlPath);
  if (edition.IsUnknown()) return UnknownEdition(engine, xmlPath);
  const bool due = IsBedCheckDue(engine);
  // STLIST.XML belongs to this group only for editions without soil test lists; otherwise it is
  // treated like the remaining sub-XMLs, which need the boring log check to be due.
  const bool followsOthers = xmlPath == "BORING\\OTHRS\\OTHRFLS.XML" || xmlPath == "BORING\\TEST\\GRNDTST.XML" ||
                             (xmlPath == "BORING\\TEST\\STLIST.XML" && !shared::editions::HasSoilTestLists(edition));
  if (followsOthers) {
    if (!due) referenceEdition = FirstSubEdition(engine);
    if (referenceEdition != edition) return NotChecked(ids::kOtherThanBoringFiles, {xmlPath});
    return XmlAnswer::FromStatus(CallXmlParsingPlugin(engine, xmlPath, edition.Code()));
  }
  if (!due) return NotChecked(ids::kBoringXmlUnchecked, {xmlPath});
  if (referenceEdition != edition) return NotChecked(ids::kOtherThanBoring, {xmlPath});
  return XmlAnswer::FromStatus(CallXmlParsingPlugin(engine, xmlPath, edition.Code()));
}

void ForceDeleteFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The status of the link itself is read, so a link whose target is gone still counts as existing
  // and is removed.
  const auto status = std::filesystem::symlink_status(file, ec);
  if (!std::filesystem::exists(status)) return;
  // Files only: a path that names a folder (an empty name joined to the work folder) stays.
  if (std::filesystem::is_directory(status)) return;
  // Clear read-only so the delete goes through; a file writable already is left as it is
  // (a link, whose own bits tell nothing, has its target's set as ever).
  const bool writable = !std::filesystem::is_symlink(status) &&
                        (status.permissions() & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
  if (!writable) {
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
  }
  // The call also returns false for a file that vanished meanwhile, so that case shows the message
  // too. A failed permission change is not reported on its own; the delete decides.
  if (!std::filesystem::remove(file, ec) || ec) {
    platform::ShowMessage(file.string() + "削除失敗", platform::BoxIcon::None);
  }
}

// True needs both the work file and a BORING.XML edition that fits the management file. The file
// is looked for on each call, so the answer can change during a run; a lookup error counts as
// absent.
bool IsBedCheckDue(const Engine& engine) {
  std::error_code ec;
  if (!std::filesystem::exists(engine.WorkPath("BedFile.BIN"), ec)) return false;
  return IsEditionCompatible(engine, "BORING\\BORING.XML", ManagementEdition(engine),
                             GetXmlEdition(engine, "BORING\\BORING.XML"));
}

bool IsSurveyDataDue(const Engine& engine) {
  std::error_code ec;
  if (!std::filesystem::exists(engine.WorkPath(std::string(shared::work::kSurvDataFile)), ec)) return false;
  return IsEditionCompatible(engine, "SURVEY\\SURVEY.XML", GetXmlEdition(engine, "INDEX_D.XML"),
                             GetXmlEdition(engine, "SURVEY\\SURVEY.XML"));
}

}  // namespace varnel::engine
