#pragma once
// The layer table of an SXF drawing (.P21, ISO 10303-21 text), read by our own scanner
// in place of the outside SXF library, with the effects of its open, read and close calls.
//
// Layer definitions come in two forms: SXF feature comments
//   /*SXF  #10 = layer_feature('C-BMK','1')  SXF*/
// and PRESENTATION_LAYER_ASSIGNMENT('C-BMK','',(...)) instances. When a file holds
// feature-comment layers, they are the table (they are the SXF table the library reads;
// the assignment instances then repeat the same layers for other readers); otherwise
// the assignment instances are. Either way the names keep their definition order.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace varnel::lister {

inline constexpr std::size_t kLayerNameMaxBytes = 256;  // the library's row buffer holds 256 + NUL
inline constexpr std::size_t kRowBufferSize = kLayerNameMaxBytes + 1;

enum class P21Status { Ok, CannotOpen, Unreadable };

struct P21LayerList {
  P21Status status = P21Status::CannotOpen;
  std::vector<std::string> names;  // CP932 bytes, at most kLayerNameMaxBytes each
  std::string error;               // why the drawing could not be read (Japanese)
};

// Reads the whole layer table. Memory stays bounded by the read block, not the file size.
P21LayerList ReadP21LayerNames(const std::filesystem::path& path);

// The three library calls over ReadP21LayerNames.
class P21LayerTable {
 public:
  // 0 when the drawing was opened and its layer table read; non-zero otherwise.
  int Open(const std::filesystem::path& path);
  // Copies the next name, NUL-terminated, into row (kRowBufferSize bytes); sets *endFlag
  // to 1 with the last row. After the last row (or without an open drawing) the row is
  // empty and the flag 1, so a read loop always ends.
  int ReadRow(char* row, int* endFlag);
  int Close();

  P21Status LastStatus() const { return last_.status; }
  const std::string& LastError() const { return last_.error; }

 private:
  P21LayerList last_;
  std::size_t next_ = 0;
};

}  // namespace varnel::lister
