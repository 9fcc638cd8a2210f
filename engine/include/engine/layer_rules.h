#pragma once
// CAD layer-name rules: the rule tables of CheckFile, their application to the layer
// names of one drawing, and the two layer result grids.
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/drawing_layers.h"
#include "engine/engine_state.h"  // TZumenGaiyo, TLayerJyoho
#include "engine/grid_model.h"

namespace varnel::engine {

struct Engine;

struct TZumenSyuruiTable {
  std::string wKousyu;
  std::string wZumenSyurui;
};

struct TLayerTable {
  std::string wKousyu;
  std::string wZumenSyurui;
  std::string wLayerName;  // without the responsible-party letter
  std::string SpeFlg;      // "T": a stem that takes one more character
  std::string YoryoNendo;  // two-digit fiscal year of the standard
};

struct TSvyLayerTable {
  std::string wLayerName;
  std::string SpeFlg;
};

struct TLayerResultTable {
  int wMediaNo = 0;
  std::string wFName;      // drawing file name without folders
  std::string wLayerName;
  int ErrCode = 0;
};

// A drawing whose names could not be had: the run reports "<name>のチェックに失敗しました。"
// for the drawing.
class LayerCheckError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "図面種類<ed>.csv", "レイヤ<ed>.csv" and "測量レイヤ<ed>.csv" of the CheckFile folder,
// each read on its first use for an edition and kept per (table, edition) for the run.
// A table whose last line is the partial-list mark holds only part of the standard's.
class LayerRuleTables {
 public:
  explicit LayerRuleTables(std::filesystem::path checkFileFolder) : folder_(std::move(checkFileFolder)) {}

  // Throw RequiredTableError when the file is missing, holds no row or a line lacks fields;
  // the rows read before a bad line are kept for later calls.
  const std::vector<TZumenSyuruiTable>& ZumenSyurui(const std::string& edition);
  const std::vector<TLayerTable>& Layers(const std::string& edition);
  const std::vector<TSvyLayerTable>& SurveyLayers(const std::string& edition);
  // The table of the edition carries the partial-list mark (read on first use as above).
  bool ZumenSyuruiPartial(const std::string& edition);
  bool LayersPartial(const std::string& edition);
  bool SurveyLayersPartial(const std::string& edition);

  void Clear();  // run set-up

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::vector<TZumenSyuruiTable>> zumenSyurui_;
  std::map<std::string, std::vector<TLayerTable>> layers_;
  std::map<std::string, std::vector<TSvyLayerTable>> surveyLayers_;
  std::set<std::string> partial_;  // stem + edition of the tables read with the mark
};

// Rules over given names.
bool HasResponsiblePartyLetter(const std::string& name);
bool IsDrawingKindInTable(LayerRuleTables& tables, const std::string& edition, const std::string& kosyu,
                          const std::string& kind);
bool MatchLayerNameEx(LayerRuleTables& tables, const std::string& edition, const std::string& kosyu,
                      const std::string& kind, const std::string& rest);
// The part of a layer name (after its letter) that the tables judge: in the long-name
// editions a fourth, free part after a third "-" is cut off.
std::string JudgedLayerName(const std::string& rest, bool longNames);
bool IsSurveyLayerName(LayerRuleTables& tables, const std::string& edition, const std::string& name);
// The finding of a layer's code: 1 and 2 are errors, 3 and 4 notices; 4: a layer that a
// shipped partial table does not hold, which the published one may.
std::string LayerFindingId(int code);

// What a drawing check needs besides the drawing.
struct LayerCheckContext {
  LayerRuleTables& tables;
  const LayerListerSetup& lister;
  FindingSink addFileStrcFinding;
  const std::vector<TZumenGaiyo>& zumenGaiyo;   // drawing information of the current XML
  const std::vector<TLayerJyoho>& layerJyoho;   // added layers of the current XML
};

// Steps 3 to 8 of the drawing check on names already read; sets ErrFlg / ErrCode.
// False when the drawing's entry says its layers are not checked (LayCheck "F").
bool ApplyDrawingLayerRules(LayerCheckContext& context, const std::string& xmlPath, const std::string& fileName,
                            const std::string& edition, std::vector<TLayNames>& names);

// Drawings of DRAWING, DRAWINGS and DRAWINGF (edition H2005 or later).
void CheckDrawingLayers(LayerCheckContext& context, const std::string& xmlPath,
                        const std::filesystem::path& drawingPath, int mediaNo, const std::string& edition,
                        std::vector<TLayerResultTable>& results);
// Survey drawings (edition H2012 or later).
void CheckSurveyDrawingLayers(LayerCheckContext& context, const std::filesystem::path& drawingPath, int mediaNo,
                              const std::string& edition, std::vector<TLayerResultTable>& results);
// Editions before H2005: every name recorded with code 0; only a lister failure shows.
void CheckP21LayersBeforeH2005(LayerCheckContext& context, const std::filesystem::path& drawingPath, int mediaNo,
                               std::vector<TLayerResultTable>& results);

// Sorts by medium (stable) and fills a four-column grid; row 0 is left as it is.
void ShowLayerResults(Engine& engine, std::vector<TLayerResultTable>& results, GridModel& grid);

}  // namespace varnel::engine
