#pragma once
// The six result lists of a run as plain grids, in tab order, with their captions and the
// page shown first.
#include <array>
#include <cstddef>
#include <string>

#include "engine/grid_model.h"

namespace varnel::engine {

inline constexpr std::size_t kResultGridCount = 6;
enum ResultTab : std::size_t {
  kGridFileStructure = 0,  // ファイル構成 (SGridMsg)
  kGridXmlStructure = 1,   // XML構成 (SGrid1)
  kGridElements = 2,       // XML要素内容 (SGrid2)
  kGridPdf = 3,            // PDF (SGridPDF)
  kGridCad = 4,            // CAD (SGridCad)
  kGridSurveyCad = 5,      // 測量図面 (SGridSvyCad)
};

struct ResultGrids {
  std::array<GridModel, kResultGridCount> grids;
  std::array<std::string, kResultGridCount> captions;
  int activePage = 0;  // page shown first (SelectFirstMessageTab)

  GridModel& operator[](std::size_t tab) { return grids[tab]; }
  const GridModel& operator[](std::size_t tab) const { return grids[tab]; }
};

}  // namespace varnel::engine
