// A finding code of a checker family is one name: the checker raises it by the constant a
// header of its family declares, and the family's table (src/finding_codes.cpp) lists that
// constant. Read from the sources: a bare code number in a checker or in a table, a code
// constant kept inside one source file (no table can name it), or a declared code its
// table leaves out, each fails here.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {
namespace {

namespace fs = std::filesystem;

// The source text with comments blanked and the insides of string and character literals
// emptied; line breaks stay, so lines keep their numbers.
std::string CodeOnly(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  enum { Code, Line, Block, String, Char } state = Code;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (state == Code) {
      if (c == '/' && (next == '/' || next == '*')) {
        state = next == '/' ? Line : Block;
        ++i;
        continue;
      }
      if (c == '"') state = String;
      if (c == '\'') state = Char;
      out += c;
    } else if (state == Line || state == Block) {
      if (c == '\n') out += c;
      if (state == Line && c == '\n') state = Code;
      if (state == Block && c == '*' && next == '/') {
        state = Code;
        ++i;
      }
    } else if (c == '\\') {
      ++i;
    } else if (c == (state == String ? '"' : '\'') || c == '\n') {  // an unclosed literal ends with its line
      state = Code;
      out += c;
    }
  }
  return out;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// A whole integer literal of three digits, 100 to 999: the range of the checkers' codes.
// `declares` names the constant when the literal is its value ("kFileMissing = 120").
struct CodeNumber {
  int line = 0;
  std::string lineText;
  std::size_t column = 0;
  std::string declares;
};

std::vector<CodeNumber> CodeNumbers(std::string_view code) {
  std::vector<CodeNumber> out;
  int lineNo = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i <= code.size(); ++i) {
    if (i < code.size() && code[i] != '\n') continue;
    const std::string_view line = code.substr(lineStart, i - lineStart);
    for (std::size_t p = 0; p < line.size(); ++p) {
      const bool starts = p == 0 || (!IsWordChar(line[p - 1]) && line[p - 1] != '.');
      if (!starts || !std::isdigit(static_cast<unsigned char>(line[p]))) continue;
      std::size_t end = p;
      while (end < line.size() && (IsWordChar(line[end]) || line[end] == '.')) ++end;
      const std::string_view literal = line.substr(p, end - p);
      if (literal.size() == 3 && literal[0] != '0' &&
          literal.find_first_not_of("0123456789") == std::string_view::npos) {
        CodeNumber n{lineNo, std::string(line), p, {}};
        // "kName = 120" declares kName.
        std::size_t q = p;
        while (q > 0 && line[q - 1] == ' ') --q;
        if (q > 0 && line[q - 1] == '=') {
          --q;
          while (q > 0 && line[q - 1] == ' ') --q;
          std::size_t nameEnd = q;
          while (q > 0 && IsWordChar(line[q - 1])) --q;
          if (q < nameEnd && line[q] == 'k') n.declares = std::string(line.substr(q, nameEnd - q));
        }
        out.push_back(n);
      }
      p = end;
    }
    ++lineNo;
    lineStart = i + 1;
  }
  return out;
}

// The numbers of three digits the checkers hold that are not codes: angle and coordinate
// bounds, the mesh-code steps, record sizes, the drawing-number test.
struct NotACode {
  std::string_view file, fragment;
};
constexpr NotACode kNotCodes[] = {
    {"bed_edition.cpp", "0, 180)"},   {"bed_edition.cpp", "-360, 360)"}, {"data_sheet_rules.cpp", "x <= 360"},
    {"family.cpp", "{-180, 180}"},    {"family.cpp", "{122, 153}"},      {"mesh_code.cpp", "/ 450)"},
    {"mesh_code.cpp", "/ 300)"},      {"traits.cpp", "    828, "},       {"traits.cpp", "    812, "},
    {"drawing_rules.cpp", "* 100 +"}, {"drawing_rules.cpp", "n >= 100"},
};

bool IsNotACode(std::string_view file, const CodeNumber& n) {
  for (const NotACode& x : kNotCodes) {
    if (x.file != file) continue;
    for (std::size_t at = n.lineText.find(x.fragment); at != std::string::npos;
         at = n.lineText.find(x.fragment, at + 1)) {
      if (n.column >= at && n.column < at + x.fragment.size()) return true;
    }
  }
  return false;
}

// The faults of one source file: a bare code outside a header's declaration, or a code
// declared in a source file. Declarations in headers go to *declared.
std::vector<std::string> NamingFaults(const std::string& where, std::string_view fileName, bool header,
                                      std::string_view text, std::set<std::string>* declared) {
  std::vector<std::string> faults;
  for (const CodeNumber& n : CodeNumbers(CodeOnly(text))) {
    const std::string at = where + ":" + std::to_string(n.line) + ": ";
    if (!n.declares.empty() && header) {
      if (declared) declared->insert(n.declares);
    } else if (!n.declares.empty()) {
      faults.push_back(at + n.declares + " is declared inside a source file, where no table can name it");
    } else if (!IsNotACode(fileName, n)) {
      faults.push_back(at + "a bare number where a named code belongs: " + n.lineText);
    }
  }
  return faults;
}

// Faults of the examples: a code raised by number, one declared in a source file, one
// written in a table by number; comments, texts, decimals and the bounds above are no code.
TEST(FindingCodeNames, TheScanTellsABareCodeFromTheRest) {
  const struct {
    std::string_view file;
    bool header;
    std::string_view text;
    std::size_t faults;
    std::vector<std::string> declared;
  } cases[] = {
      {"a.cpp", false, "  return ok ? -1 : 250;\n", 1, {}},
      {"a.cpp", false, "constexpr int kSerial = 160;\n", 1, {}},
      {"finding_codes.cpp", false, "    {kPlanXml, {kPlanFileNameForm, 110}},\n", 1, {}},
      {"a.cpp", false, "  ctx.Append({.err = kDate});  // 190, see the table\n", 0, {}},
      {"a.cpp", false, "/* 250\n 260 */ Row(\"250\", '1', x / 450.0, 1000, 99);\n", 0, {}},
      {"a.cpp", false, "  const char* t = \"a \\\" 250\"; int k = 3;\n", 0, {}},
      {"mesh_code.cpp", false, "  long long v = std::trunc(lambda1 / 450);\n", 0, {}},
      {"mesh_code.cpp", false, "  return 450;\n", 1, {}},
      {"a.h", true, "inline constexpr int kFileMissing = 120;\nenum : int {\n  kOne = 130,\n};\n", 0,
       {"kFileMissing", "kOne"}},
  };
  for (const auto& c : cases) {
    std::set<std::string> declared;
    EXPECT_EQ(NamingFaults("x", c.file, c.header, c.text, &declared).size(), c.faults) << c.text;
    EXPECT_EQ(declared, std::set<std::string>(c.declared.begin(), c.declared.end())) << c.text;
  }
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FindingCodeNames, EveryFamilyRaisesAndListsItsCodesByName) {
  const fs::path plugins = fs::path(VARNEL_SOURCE_DIR) / "plugins";
  const char* families[] = {"index_common", "construction", "design", "register", "survey", "boring", "drawing-photo"};
  for (const char* family : families) {
    const fs::path root = plugins / family;
    std::set<std::string> declared;
    int files = 0;
    for (const char* part : {"include", "src", "editions"}) {
      std::error_code ec;
      if (!fs::is_directory(root / part, ec)) continue;
      for (const auto& entry : fs::recursive_directory_iterator(root / part)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
        ++files;
        const std::string where = fs::relative(p, plugins).generic_string();
        for (const std::string& fault :
             NamingFaults(where, p.filename().string(), p.extension() == ".h", ReadText(p), &declared))
          ADD_FAILURE() << fault;
      }
    }
    EXPECT_GT(files, 3) << family;
    // Every code a header declares is listed by name in the family's table.
    const std::string table = CodeOnly(ReadText(root / "src" / "finding_codes.cpp"));
    ASSERT_FALSE(table.empty()) << family;
    for (const std::string& name : declared) {
      bool listed = false;
      for (std::size_t at = table.find(name); at != std::string::npos && !listed; at = table.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        listed = (at == 0 || !IsWordChar(table[at - 1])) && (end == table.size() || !IsWordChar(table[end]));
      }
      EXPECT_TRUE(listed) << family << ": " << name << " is declared but missing from src/finding_codes.cpp";
    }
  }
}

}  // namespace
}  // namespace varnel
