#pragma once
// The XMLs a run has checked and the medium of each: an XML met again on a later medium is
// not checked again, only compared with the copy of the medium it was checked on.
#include <string>
#include <unordered_map>
#include <vector>

namespace varnel::engine {

struct TChkXMLFileStacTbl {
  std::string FName;
  int MNo = 0;
};

class CheckedXmlList {
 public:
  void Record(const std::string& xmlPath, int mediaNo);
  // The medium the XML was first recorded with; 0 when it was not checked yet.
  int MediaOf(const std::string& xmlPath) const;
  // Every record in the order made.
  const std::vector<TChkXMLFileStacTbl>& Rows() const { return rows_; }
  void Clear();

 private:
  std::vector<TChkXMLFileStacTbl> rows_;
  std::unordered_map<std::string, int> firstMedium_;
};

}  // namespace varnel::engine
