// Media that try to lead the viewer astray: links out of the medium, loops and chains of
// links, pipes and sockets in the documents' places, files too large, and management XMLs
// whose texts would grow beyond the parser's limits once read.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "fake_screen.h"
#include "medium_fixture.h"
#include "viewer/medium_paths.h"
#include "viewer/messages.h"
#include "viewer/path_rules.h"
#include "viewer/xml_select.h"

namespace varnel::viewer {
namespace {

using namespace testing;

void Link(const fs::path& target, const fs::path& link) {
  fs::create_directories(link.parent_path());
  fs::create_symlink(target, link);
}

void Pipe(const fs::path& file) {
  fs::create_directories(file.parent_path());
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
}

void Socket(const fs::path& file) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = file.string();
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::copy(path.begin(), path.end(), address.sun_path);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// A writer for a pipe that stands in a file's place: every reader that opens the pipe
// reads a management file from it. At the end the writer is let go.
class PipeWriter {
 public:
  PipeWriter(fs::path pipe, std::string text) : pipe_(std::move(pipe)) {
    thread_ = std::thread([this, text = std::move(text)] {
      for (;;) {
        const int fd = ::open(pipe_.c_str(), O_WRONLY);  // waits for a reader
        if (fd < 0 || stop_) {
          if (fd >= 0) ::close(fd);
          return;
        }
        if (::write(fd, text.data(), text.size()) < 0) {
        }
        ::close(fd);
      }
    });
  }
  ~PipeWriter() {
    stop_ = true;
    // Opening the other end ourselves lets a writer still waiting go.
    const int fd = ::open(pipe_.c_str(), O_RDONLY | O_NONBLOCK);
    thread_.join();
    if (fd >= 0) ::close(fd);
  }
  PipeWriter(const PipeWriter&) = delete;
  PipeWriter& operator=(const PipeWriter&) = delete;

 private:
  fs::path pipe_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

TEST(HostileMediumTest, EntriesAreReadOnlyInsideTheMedium) {
  ScratchDir outside;
  WriteBytes(outside / "secret.xml", "<secret/>");
  fs::create_directories(outside / "folder");
  ScratchDir dir;
  const fs::path m = dir / "m";
  WriteBytes(m / "PLAN/PLAN.XML", "<plandata/>");
  Link(m / "PLAN/PLAN.XML", m / "INNER.XML");
  Link(m / "INNER.XML", m / "CHAIN.XML");              // a chain of links, ending inside
  Link(outside / "secret.xml", m / "OUT.XML");
  Link(m / "OUT.XML", m / "CHAINOUT.XML");             // a chain leading out
  Link(outside / "folder", m / "OUTDIR");
  Link(m / "PLAN", m / "INDIR");
  Link(m / "NOWHERE.XML", m / "DANGLING.XML");
  Link(m / "LOOPB.XML", m / "LOOPA.XML");
  Link(m / "LOOPA.XML", m / "LOOPB.XML");
  Link("/dev/zero", m / "ZERO.XML");
  Link("../../../" + outside.path().filename().string() + "/secret.xml", m / "PLAN/UP.XML");  // relative, upwards
  Pipe(m / "PIPE.XML");
  Socket(m / "SOCKET.XML");
  WriteBytes(outside / "folder/IN.XML", "x");
  const std::string root = Text(m);
  const MediumFiles medium(root);
  struct Case {
    const char* rel;
    EntryKind kind;
  };
  const std::vector<Case> cases = {
      {"PLAN/PLAN.XML", EntryKind::File},     {"plan", EntryKind::Folder},          {"INNER.XML", EntryKind::File},
      {"CHAIN.XML", EntryKind::File},         {"OUT.XML", EntryKind::Outside},      {"CHAINOUT.XML", EntryKind::Outside},
      {"OUTDIR", EntryKind::Outside},         {"OUTDIR/IN.XML", EntryKind::Absent}, {"INDIR", EntryKind::Special},
      {"INDIR/PLAN.XML", EntryKind::Absent},  {"DANGLING.XML", EntryKind::Special}, {"LOOPA.XML", EntryKind::Special},
      {"ZERO.XML", EntryKind::Outside},       {"PLAN/UP.XML", EntryKind::Outside},  {"PIPE.XML", EntryKind::Special},
      {"SOCKET.XML", EntryKind::Special},     {"MISSING.XML", EntryKind::Absent},   {"../m/PLAN/PLAN.XML", EntryKind::File},
      {"../x", EntryKind::Absent},
  };
  for (const Case& c : cases) {
    const MediumEntry entry = medium.Look(JoinPath(root, c.rel));
    EXPECT_EQ(entry.kind, c.kind) << c.rel;
    EXPECT_EQ(medium.Find(JoinPath(root, c.rel)).has_value(), c.kind == EntryKind::File || c.kind == EntryKind::Folder)
        << c.rel;
  }
  // A page's documents, found in their folders' listings, are the files Look finds, spelled
  // as it finds them; so are names in another case, among names alike but for case, and
  // paths not in normal form.
  WriteBytes(m / "PLAN/Org.pdf", "a");
  WriteBytes(m / "PLAN/ORG.PDF", "b");
  WriteBytes(m / "PLAN/org.PDF", "c");
  WriteBytes(m / "TOP.PDF", "d");
  std::vector<std::string> asked;
  for (const Case& c : cases) asked.emplace_back(c.rel);
  for (const char* rel : {"plan/plan.xml", "PLAN/Org.pdf", "PLAN/ORG.PDF", "PLAN/org.pdf", "PLAN/ORG.pdf", "top.pdf",
                          "PLAN//PLAN.XML", "PLAN/./PLAN.XML", "PLAN/../TOP.PDF", "INDIR/../TOP.PDF", "PLAN/PLAN.XML/",
                          "PLAN/.", "PLAN/..", "NOFOLDER/TOP.PDF", "PIPE.XML/X", "\\PLAN\\PLAN.XML"}) {
    asked.emplace_back(rel);
  }
  const MediumFiles looking(root), listed(root);  // both from the medium as it stands now
  for (const std::string& rel : asked) {
    const std::string path = root + kSep + rel;
    const MediumEntry entry = looking.Look(path);
    const std::optional<std::string> looked =
        entry.kind == EntryKind::File ? std::optional(Text(entry.path)) : std::nullopt;
    EXPECT_EQ(listed.FileText(path), looked) << rel;
  }
  EXPECT_EQ(listed.FileText(root + kSep + "PLAN/org.pdf"), Text(m / "PLAN/ORG.PDF"));
  EXPECT_EQ(listed.FileText(root + kSep + "PLAN/org.PDF"), Text(m / "PLAN/org.PDF"));

  // The entries that cannot be opened say why, naming themselves.
  EXPECT_EQ(CannotOpenText(medium.Look(JoinPath(root, "OUT.XML"))), WithPath(kLinkOutOfMedium, Text(m / "OUT.XML")));
  EXPECT_EQ(CannotOpenText(medium.Look(JoinPath(root, "PIPE.XML"))), WithPath(kNotARegularFile, Text(m / "PIPE.XML")));
  EXPECT_EQ(CannotOpenText(medium.Look(JoinPath(root, "INNER.XML"))), std::nullopt);
  // A link into the medium is read as its target; nothing else is read at all.
  EXPECT_TRUE(LoadMediumXml(medium, JoinPath(root, "CHAIN.XML")).refused == std::nullopt);
  for (const char* rel : {"OUT.XML", "ZERO.XML", "PIPE.XML", "LOOPA.XML"}) {
    const MediumXml xml = LoadMediumXml(medium, JoinPath(root, rel));
    EXPECT_TRUE(xml.refused.has_value()) << rel;
    EXPECT_FALSE(xml.parsed.document) << rel;
  }
}

// A construction medium whose plan folder holds a link out, a pipe and a socket in its
// documents' places, and whose meeting folder is a link to a folder elsewhere.
struct HostileSession {
  ScratchDir outside;
  ScratchDir medium;
  FakeScreen screen;
  std::unique_ptr<Viewer> viewer;
  const std::string secret = "秘密の書類";

  HostileSession() {
    WriteManagedXml(medium / "INDEX_C.XML",
                    "<constdata DTD_version=\"06\"><基礎情報><メディア番号>1</メディア番号><メディア総枚数>1</メディア総枚数>"
                    "<適用要領基準>土木201903-01</適用要領基準><打合せ簿フォルダ名>MEET</打合せ簿フォルダ名>"
                    "<施工計画書フォルダ名>PLAN</施工計画書フォルダ名>"
                    "<施工計画書オリジナルファイルフォルダ名>PLAN/ORG</施工計画書オリジナルファイルフォルダ名></基礎情報></constdata>");
    const auto entry = [](const char* file) {
      return std::string("<オリジナルファイル情報><施工計画書オリジナルファイル名>") + file + "</施工計画書オリジナルファイル名></オリジナルファイル情報>";
    };
    WriteManagedXml(medium / "PLAN/PLAN.XML", "<plandata DTD_version=\"05\"><施工計画書情報>" + entry("PLA01_01.PDF") +
                                                  entry("OUT.PDF") + entry("PIPE.PDF") + entry("SOCK.PDF") +
                                                  "</施工計画書情報></plandata>");
    WriteDocument(medium / "PLAN/ORG/PLA01_01.PDF");
    WriteDocument(outside / "secret.pdf", "%PDF-1.4 " + secret);
    Link(outside / "secret.pdf", medium / "PLAN/ORG/OUT.PDF");
    Pipe(medium / "PLAN/ORG/PIPE.PDF");
    Socket(medium / "PLAN/ORG/SOCK.PDF");
    WriteManagedXml(outside / "MEET/MEET.XML", "<meetdata DTD_version=\"05\"><打合せ簿情報><打合せ簿名称>" + secret +
                                                   "</打合せ簿名称></打合せ簿情報></meetdata>");
    Link(outside / "MEET", medium / "MEET");
    Link(outside / "MEET/MEET.XML", medium / "OUTSIDE.XML");
    Pipe(medium / "PIPE.XML");
    viewer = std::make_unique<Viewer>(screen, QUILLMAR_DIR, Text(medium.path()), "C");
    screen.viewer = viewer.get();
  }
  const NameNode* Node(const std::string& text) const { return NodeNamed(viewer->Names(), text); }
  ExplorerNode* Entry(const std::string& name) {
    for (const auto& child : viewer->Explorer()->Children(viewer->Explorer()->Root())) {
      if (child->text == name) return child.get();
    }
    return nullptr;
  }
  bool PagesShow(const std::string& text) const {
    for (const fs::path& page : screen.pages) {
      if (ReadBytes(page).find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST(HostileMediumTest, NameTreeListsNothingOutsideAndOpensOnlyFiles) {
  HostileSession s;
  BoxLog boxes;
  s.viewer->FirstActivate();
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();
  // The meeting folder lies elsewhere: no branch. The plan's odd documents keep their
  // entries, which cannot be opened.
  EXPECT_EQ(TreeText(s.viewer->Names()),
            "電子成果品\n"
            "  工事管理ファイル\n"
            "  施工計画書フォルダ\n"
            "    施工計画書管理ファイル\n"
            "    施工計画書オリジナルファイルフォルダ\n"
            "      PLA01_01.PDF\n"
            "      OUT.PDF\n"
            "      PIPE.PDF\n"
            "      SOCK.PDF\n");
  for (const char* name : {"OUT.PDF", "PIPE.PDF", "SOCK.PDF", "PLA01_01.PDF"}) s.viewer->NameNodeActivated(s.Node(name));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{WithPath(kLinkOutOfMedium, Text(s.medium / "PLAN/ORG/OUT.PDF")),
                                                     WithPath(kNotARegularFile, Text(s.medium / "PLAN/ORG/PIPE.PDF")),
                                                     WithPath(kNotARegularFile, Text(s.medium / "PLAN/ORG/SOCK.PDF"))}));
  EXPECT_EQ(s.screen.opened, std::vector<fs::path>{s.medium / "PLAN/ORG/PLA01_01.PDF"});
  // The plan's page links only its real document.
  s.screen.SelectNameNode(s.Node("施工計画書管理ファイル"));
  ASSERT_FALSE(s.screen.pages.empty());
  const std::string page = ReadBytes(s.screen.pages.back());
  EXPECT_NE(page.find("href=\"" + Text(s.medium / "PLAN/ORG/PLA01_01.PDF") + "\""), std::string::npos);
  EXPECT_EQ(page.find("href=\"" + Text(s.medium / "PLAN/ORG/OUT.PDF") + "\""), std::string::npos);
  EXPECT_EQ(page.find(Text(s.outside.path())), std::string::npos);
  EXPECT_FALSE(s.PagesShow(s.secret));
}

TEST(HostileMediumTest, ExplorerShowsLinksOutAsEntriesThatCannotBeOpened) {
  HostileSession s;
  s.viewer->FirstActivate();
  BoxLog boxes;
  ExplorerNode* meet = s.Entry("MEET");
  ASSERT_NE(meet, nullptr);
  EXPECT_FALSE(meet->isFolder);
  EXPECT_TRUE(s.viewer->Explorer()->Children(meet).empty());  // the folder elsewhere is not listed
  s.viewer->ExplorerNodeActivated(meet);
  // An XML link out and a pipe are refused when selected, before anything is read.
  const PipeWriter writer(s.medium / "PIPE.XML", "<?xml version=\"1.0\"?><!DOCTYPE a [<!ELEMENT a (#PCDATA)>]><a>" +
                                                     s.secret + "</a>");
  const std::size_t pages = s.screen.pages.size();
  s.screen.SelectExplorerNode(s.Entry("OUTSIDE.XML"));
  s.screen.SelectExplorerNode(s.Entry("PIPE.XML"));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{WithPath(kLinkOutOfMedium, Text(s.medium / "MEET")),
                                                     WithPath(kLinkOutOfMedium, Text(s.medium / "OUTSIDE.XML")),
                                                     WithPath(kNotARegularFile, Text(s.medium / "PIPE.XML"))}));
  EXPECT_EQ(s.screen.pages.size(), pages);
  EXPECT_FALSE(s.PagesShow(s.secret));
  // A folder choice that leads out is refused alike.
  const auto& folders = s.screen.folderChoices;
  const int meetFolder = static_cast<int>(std::find(folders.begin(), folders.end(), "打合せ簿［MEET］") - folders.begin());
  ASSERT_LT(meetFolder, static_cast<int>(folders.size()));
  s.viewer->FolderChosen(meetFolder);
  EXPECT_EQ(boxes.Texts().back(), WithPath(kLinkOutOfMedium, Text(s.medium / "MEET")));
  EXPECT_EQ(s.viewer->Explorer()->Root()->path, s.medium.path());
}

TEST(HostileMediumTest, PipeAsManagementFileIsNeverOpened) {
  ScratchDir medium;
  Pipe(medium / "INDEX_C.XML");
  // What the pipe would give: a management file that loads.
  const PipeWriter writer(medium / "INDEX_C.XML",
                          "<?xml version=\"1.0\"?><!DOCTYPE constdata [<!ELEMENT constdata ANY><!ELEMENT 基礎情報 ANY>"
                          "<!ELEMENT 適用要領基準 (#PCDATA)><!ELEMENT メディア番号 (#PCDATA)><!ELEMENT メディア総枚数 (#PCDATA)>]>"
                          "<constdata><基礎情報><メディア番号>1</メディア番号><メディア総枚数>1</メディア総枚数>"
                          "<適用要領基準>土木201903-01</適用要領基準></基礎情報></constdata>");
  FakeScreen screen;
  Viewer viewer(screen, QUILLMAR_DIR, Text(medium.path()), "C");
  screen.viewer = &viewer;
  BoxLog boxes;
  viewer.FirstActivate();
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kBadManagementFile, kBadManagementFile}));
  EXPECT_TRUE(viewer.Names().Empty());
}

// Management XMLs with an internal subset, valid as written.
std::string Document(const std::string& subset, const std::string& content) {
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ELEMENT a ANY><!ELEMENT b (#PCDATA)>" + subset + "]>\n<a>" + content + "</a>\n";
}

std::string Repeat(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

TEST(HostileMediumTest, TextsBeyondTheParsersLimitAreRefused) {
  const std::string big(100000, 'A');
  struct Case {
    const char* label;
    std::string xml;
    bool loads;
  };
  const std::vector<Case> cases = {
      {"one entity of 100 KB referenced 20,000 times in one value",
       Document("<!ENTITY e \"" + big + "\">", "<b>" + Repeat("&e;", 20000) + "</b>"), false},
      {"the same spread over 200 values of 9 MB each",
       Document("<!ENTITY e \"" + big + "\">", Repeat("<b>" + Repeat("&e;", 90) + "</b>", 200)), false},
      {"an entity in an attribute", Document("<!ATTLIST b c CDATA #IMPLIED><!ENTITY e \"" + big + "\">",
                                             "<b c=\"" + Repeat("&e;", 200) + "\">x</b>"),
       false},
      {"a text of 12 MB split by a comment", Document("", "<b>" + std::string(6000000, 'B') + "<!---->" +
                                                          std::string(6000000, 'B') + "</b>"),
       false},
      {"nested entities", Document("<!ENTITY e \"" + big + "\"><!ENTITY f \"" + Repeat("&e;", 100) + "\">",
                                   "<b>" + Repeat("&f;", 20) + "</b>"),
       false},
      {"100 KB of entities in a file of 20 KB",
       Document("<!ENTITY e \"" + std::string(20000, 'D') + "\">", "<b>" + Repeat("&e;", 5) + "</b>"), true},
      {"4 MB of entities in a file of 100 KB",
       Document("<!ENTITY e \"" + big + "\">", "<b>" + Repeat("&e;", 40) + "</b>"), false},
      {"a long plain text", Document("", "<b>" + std::string(2000000, 'C') + "</b>"), true},
      {"200,000 references to an entity of one letter", Document("<!ENTITY e \"x\">", "<b>" + Repeat("&e;", 200000) + "</b>"),
       false},
      {"references to an entity of one letter within the limit",
       Document("<!ENTITY e \"x\">", "<b>" + Repeat("&e;", 1000) + "</b>"), true},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    WriteBytes(dir / "A.XML", c.xml);
    const platform::XmlParseResult parsed = LoadManagementXml(dir / "A.XML");
    EXPECT_EQ(parsed.ok(), c.loads) << c.label << ": " << parsed.errorText;
  }
}

// A file of many small elements would need a tree of many times its size: it is refused as
// too large as soon as its first megabyte is read. The same elements with the values of a
// real management file are read.
TEST(HostileMediumTest, ManySmallElementsAreRefusedAsTooLarge) {
  struct Case {
    const char* label;
    std::string xml;
    bool loads;
  } cases[] = {
      {"200,000 elements of one character", Document("", Repeat("<b>x</b>", 200000)), false},
      {"100,000 elements of real values", Document("", Repeat("<b>P0000001.JPG 2020-06-01 地質調査</b>\r\n", 100000)),
       true},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    WriteBytes(dir / "A.XML", c.xml);
    const platform::XmlParseResult parsed = LoadManagementXml(dir / "A.XML");
    EXPECT_EQ(parsed.ok(), c.loads) << c.label << ": " << parsed.errorText;
    if (!c.loads) {
      EXPECT_EQ(parsed.errorText, platform::kXmlOverLimitText) << c.label;
    }
  }
}

TEST(HostileMediumTest, OverlargeFilesAreNotRead) {
  ScratchDir medium;
  WriteManagedXml(medium / "REPORT/REPORT.XML", "<reportdata/>");
  fs::resize_file(medium / "REPORT/REPORT.XML", kMaxShownXmlBytes + 1);  // holes: nothing written
  const MediumXml xml = LoadMediumXml(MediumFiles(Text(medium.path())), Text(medium / "REPORT/REPORT.XML"));
  EXPECT_EQ(xml.refused, WithPath(kFileTooLarge, Text(medium / "REPORT/REPORT.XML")));
  EXPECT_FALSE(xml.parsed.document);
}

}  // namespace
}  // namespace varnel::viewer
