#include "platform/ini_file.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/cp932.h"
#include "platform/int_text.h"
#include "platform/upper_case.h"
#include "platform/user_settings.h"

#if !defined(_WIN32)
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>

#  include <cerrno>
#endif

namespace varnel::platform {
namespace fs = std::filesystem;

namespace {

struct Line {
  std::string raw;  // CP932 bytes without the line end
  std::string eol;  // "\r\n", "\n" or "" (last line)
};

enum class Kind { Other, Section, Key, Comment };

struct Parsed {
  Kind kind = Kind::Other;
  std::string name;   // section or key name (UTF-8)
  std::string value;  // key value (UTF-8), trimmed
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

Parsed Parse(const Line& line) {
  Parsed p;
  std::string text = Cp932ToUtf8(line.raw);
  std::string_view t = Trim(text);
  if (t.empty()) return p;
  if (t.front() == '[') {
    t.remove_prefix(1);
    p.kind = Kind::Section;
    p.name = Trim(t.substr(0, t.find(']')));
  } else if (t.front() == ';') {
    p.kind = Kind::Comment;
  } else if (auto eq = t.find('='); eq != std::string_view::npos) {
    p.kind = Kind::Key;
    p.name = Trim(t.substr(0, eq));
    p.value = Trim(t.substr(eq + 1));
  }
  return p;
}

// The profile functions drop one pair of quotes around a value.
std::string Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// Nullopt when the file exists but cannot be read; no lines when it is missing.
// The file's bytes; none when it is missing (an empty file to its readers), nullopt when
// it cannot be read.
std::optional<std::string> ReadBytes(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::string();
  // A folder (or device) in the file's place is unreadable, not an empty file;
  // filebuf would throw on it.
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::string bytes;
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
  return bytes;
}

#if !defined(_WIN32)
// The same from one open: the open itself tells whether the file is there, and a pipe in
// its place does not hold it up. A file that cannot be opened is asked after as above.
std::optional<std::string> OpenAndReadBytes(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? std::string() : ReadBytes(file);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
}
#endif

std::optional<std::vector<Line>> Load(const fs::path& file) {
  std::vector<Line> lines;
#if !defined(_WIN32)
  const std::optional<std::string> read = OpenAndReadBytes(file);
#else
  const std::optional<std::string> read = ReadBytes(file);
#endif
  if (!read) return std::nullopt;
  const std::string& bytes = *read;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t nl = bytes.find('\n', start);
    Line line;
    if (nl == std::string::npos) {
      line.raw = bytes.substr(start);
      start = bytes.size();
    } else {
      line.raw = bytes.substr(start, nl - start);
      line.eol = "\n";
      start = nl + 1;
    }
    if (!line.raw.empty() && line.raw.back() == '\r') {
      line.raw.pop_back();
      line.eol = line.eol.empty() ? "\r" : "\r\n";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Index of the first line of the section's header, or lines.size().
std::size_t FindSection(const std::vector<Line>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Parsed p = Parse(lines[i]);
    if (p.kind == Kind::Section && EqualsAsciiNoCase(p.name, section)) return i;
  }
  return lines.size();
}

bool SaveAtomically(const fs::path& file, const std::vector<Line>& lines) {
  // A linked settings file is updated where it lies, not replaced by a plain file.
  std::error_code ec;
  fs::path target = file;
  if (fs::is_symlink(fs::symlink_status(file, ec))) {
    target = fs::canonical(file, ec);
    if (ec) return false;
  }
  fs::path temp = target;
#if defined(_WIN32)
  temp += ".tmp";
#else
  temp += "." + std::to_string(::getpid()) + ".tmp";
#endif
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const Line& line : lines) out << line.raw << line.eol;
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      return false;
    }
  }
  // Keep the old file's permissions; a crash mid-write never leaves a half file.
  if (fs::exists(target, ec)) fs::permissions(temp, fs::status(target, ec).permissions(), ec);
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  return true;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The key's value; nullopt when the file, the section or the key is not there (or the file
// cannot be read).
std::optional<std::string> FindValue(const fs::path& file, std::string_view section, std::string_view key) {
  std::optional<std::vector<Line>> lines = Load(file);
  if (!lines) return std::nullopt;
  for (std::size_t i = FindSection(*lines, section) + 1; i < lines->size(); ++i) {
    Parsed p = Parse((*lines)[i]);
    if (p.kind == Kind::Section) break;
    if (p.kind == Kind::Key && EqualsAsciiNoCase(p.name, key)) return Unquote(p.value);
  }
  return std::nullopt;
}

// The checked names and value of one key: as given (UTF-8) and as written (CP932).
struct KeyWrite {
  std::string_view section;
  std::string_view key;
  std::string sectionBytes;
  std::string keyBytes;
  std::string valueBytes;
};

// Writes one key into file.
bool WriteValue(const fs::path& file, const KeyWrite& w) {
  const std::string& sectionBytes = w.sectionBytes;
  const std::string& keyBytes = w.keyBytes;
  const std::string& valueBytes = w.valueBytes;
  std::optional<std::vector<Line>> loaded = Load(file);
  if (!loaded) return false;
  std::vector<Line>& lines = *loaded;
  const std::string crlf = "\r\n";

  // A line ends only at a line feed: one without (the last line, or one ended by a lone CR)
  // gets CR LF before a line is added after it, or the new line would join it.
  auto insertAt = [&](std::size_t at, Line line) {
    if (at > 0 && lines[at - 1].eol.find('\n') == std::string::npos) lines[at - 1].eol = crlf;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  };

  std::size_t header = FindSection(lines, w.section);
  if (header == lines.size()) {
    insertAt(lines.size(), Line{"[" + sectionBytes + "]", crlf});
    insertAt(lines.size(), Line{keyBytes + "=" + valueBytes, crlf});
    return SaveAtomically(file, lines);
  }
  std::size_t lastFilled = header;
  for (std::size_t i = header + 1; i < lines.size(); ++i) {
    Parsed p = Parse(lines[i]);
    if (p.kind == Kind::Section) break;
    if (p.kind == Kind::Key && EqualsAsciiNoCase(p.name, w.key)) {
      // The key keeps its spelling in the file; the line keeps its line end.
      std::string& raw = lines[i].raw;
      raw = std::string(Trim(std::string_view(raw).substr(0, raw.find('=')))) + "=" + valueBytes;
      return SaveAtomically(file, lines);
    }
    if (!Trim(lines[i].raw).empty()) lastFilled = i;
  }
  insertAt(lastFilled + 1, Line{keyBytes + "=" + valueBytes, crlf});
  return SaveAtomically(file, lines);
}

// The user's folder of settings, made private to the user where it is new.
bool MakeUserFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  if (!fs::create_directories(folder, ec) || ec) return false;
  fs::permissions(folder, fs::perms::owner_all, ec);
  return !ec;
}

}  // namespace

std::string ReadIniString(const fs::path& file, std::string_view section, std::string_view key,
                          std::string_view defaultValue) {
  if (const auto user = UserCopyOf(file)) {
    if (auto value = FindValue(*user, section, key)) return *value;
  }
  return FindValue(file, section, key).value_or(std::string(defaultValue));
}

int ReadIniInt(const fs::path& file, std::string_view section, std::string_view key, int defaultValue) {
  const std::string text = ReadIniString(file, section, key, "");
  // The leading number (sign and digits); what follows it is ignored.
  const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  const std::size_t end = std::min(text.find_first_not_of("0123456789", sign), text.size());
  if (end == sign) return defaultValue;
  const std::string_view number(text.data(), end);
  if (const auto value = ParseInt(number)) return *value;
  return text[0] == '-' ? INT_MIN : INT_MAX;  // beyond the range: its nearer end
}

bool WriteIniString(const fs::path& file, std::string_view section, std::string_view key, std::string_view value) {
  // Names and values that would break the line structure are refused, not written.
  if (Trim(section).empty() || Trim(key).empty()) return false;
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  if (section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos) return false;
  if (Trim(key).front() == ';' || Trim(key).front() == '[') return false;
  std::optional<std::string> sectionBytes = Utf8ToCp932Strict(section);
  std::optional<std::string> keyBytes = Utf8ToCp932Strict(key);
  std::optional<std::string> valueBytes = Utf8ToCp932Strict(value);
  if (!sectionBytes || !keyBytes || !valueBytes) return false;
  const KeyWrite write{section, key, *sectionBytes, *keyBytes, *valueBytes};

  // The user's copy once it exists, or where the program folder's file cannot be written.
  if (const auto user = UserCopyOf(file)) {
    std::error_code ec;
    if (!fs::exists(*user, ec) && WriteValue(file, write)) return true;
    return MakeUserFolder(user->parent_path()) && WriteValue(*user, write);
  }
  return WriteValue(file, write);
}

}  // namespace varnel::platform
