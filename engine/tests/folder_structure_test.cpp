/*
 * Lays out real files, links and pipes on a scratch medium, lets LoadFolderStructure and
 * AppendMediaTree walk it, and compares the folder lists, the media tree and the messages of the
 * file-structure grid. The ticked options and the edition recorded for the management file decide
 * which folders are walked and in what form. Items read "<medium*name>" or "<medium*name*size>",
 * and those of the whole medium just "<path>". The lists grow from one load to the next, as needed
 * for several media, so a test that loads twice either clears them or expects both sets of items.
 * Two groups of checks go lower and call the recursive listings and GetListedFileSize directly.
 */
#include "engine/folder_structure.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/result_grids.h"
#include "engine_fixture.h"
#include "platform/upper_case.h"

namespace varnel::engine::testing {
namespace {

namespace fs = std::filesystem;

// Keeps the progress texts in the order in which the engine shows them.
class ProgressRecorder : public NullUserInterface {
 public:
  void SetProgressText(const std::string& line1, const std::string& line2, const std::string& line3) override {
    // The three lines are joined by "/". Folder names in the progress use "\", so the part after
    // the last "/" is the third line.
    lines.push_back(line1 + "/" + line2 + "/" + line3);
  }
  std::vector<std::string> lines;
};

class FolderStructureTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The engine has only the address of ui_, which therefore has to live as long as the engine
    // reports progress.
    engine_.ui = &ui_;
  }

  // A file of `bytes` bytes below the medium; "/" separates folders.
  void Touch(const std::string& rel, std::size_t bytes = 0) { WriteBytes(media_ / rel, std::string(bytes, 'x')); }
  // Creates the folder with its parents and leaves it empty.
  void Folder(const std::string& rel) { fs::create_directories(media_ / rel); }
  // Ticks add up within a test; nothing here takes back an earlier one.
  void Tick(std::initializer_list<CheckOption> choices) {
    for (CheckOption choice : choices) engine_.options[choice] = ChoiceState{true, true, true};
  }
  // Makes the run a design check. The edition is recorded under INDEX_D.XML, the design management
  // file; construction tests record INDEX_C.XML instead.
  void Design(const std::string& edition) {
    engine_.state.CheckKind = "D";
    RecordEdition("INDEX_D.XML", edition);
  }
  // A reference into the engine's state, so after another load it shows the new text.
  const std::string& List(FolderList entry) const { return engine_.state.media.folderLists[entry]; }
  // Hides the fixture's function of the same name. Starts below the heading row and passes over
  // blank lines, so an unused grid gives an empty result.
  std::vector<std::string> FileStructureMessages() const {
    std::vector<std::string> texts;
    const auto& grid = engine_.grids[kGridFileStructure];
    for (std::size_t row = 1; row < grid.RowCount(); ++row) {
      if (!grid.Cell(row, 0).empty()) texts.push_back(grid.Cell(row, 0));
    }
    return texts;
  }

  ProgressRecorder ui_;
};

// Three forms side by side. The report list is flat: upper-cased names, each with its size, a
// folder with size 0. The register list goes into subfolders, gives paths as they are written and
// no sizes. The drawing list goes into subfolders too, with sizes for files and none for folders.
TEST_F(FolderStructureTest, ItemFormsOfEachWalk) {
  Design("R0403");
  Tick({CheckOption::Reports, CheckOption::DesignDrawings, CheckOption::DesignRegisters});
  // The number leads each item, so the expected ones start with 2.
  engine_.state.MediaNo = 2;
  Touch("report/report01.pdf", 1234);  // the folder found whatever its case
  Touch("report/ｒｅｐ.pdf", 3);        // full-width letters: upper-cased in the flat list
  Folder("report/sub");
  Touch("REGISTER/ORG001/a.pdf", 10);
  Touch("DRAWING/SUB1/D0001.P21", 500);
  Touch("DRAWING/D0002.P21", 7);

  LoadFolderStructure(engine_);

  // Full-width letters are upper-cased here as well, unlike in the media tree, where only a to z
  // change.
  EXPECT_EQ(List(kListReport), "<2*REPORT01.PDF*1234><2*SUB*0><2*ＲＥＰ.PDF*3>");
  EXPECT_EQ(List(kListReportOrg), "");  // no REPORT\ORG on this medium
  EXPECT_EQ(List(kListRegister), "<2*ORG001><2*ORG001\\a.pdf>");  // relative path, case kept
  EXPECT_EQ(List(kListDrawing), "<2*D0002.P21*7><2*SUB1><2*SUB1\\D0001.P21*500>");
  EXPECT_EQ(List(kListPhotoPic), "");  // not a check target
}

// Before H2005 the drawing folder is listed flat: SUB1 appears as an entry of size 0 and the file
// in it not at all. From H2005 on, the walk enters SUB1 and lists D0001.P21 with its 500 bytes. An
// unknown edition "?" goes with the older ones.
TEST_F(FolderStructureTest, ManagementFileBeforeH2005SelectsTheFlatWalks) {
  struct Case {
    std::string edition;
    std::string drawing;
  };
  const Case cases[] = {
      {"?", "<1*SUB1*0>"},
      {"H1606", "<1*SUB1*0>"},
      {"H2005", "<1*SUB1><1*SUB1\\D0001.P21*500>"},
  };
  Touch("DRAWING/SUB1/D0001.P21", 500);
  for (const Case& c : cases) {
    // Both are left over from the case before: its recorded edition, and its items, to which the
    // next load would add.
    std::filesystem::remove(engine_.WorkPath("VersionKanri.BIN"));
    engine_.state.media.folderLists = {};
    Design(c.edition);
    Tick({CheckOption::DesignDrawings});
    LoadFolderStructure(engine_);
    EXPECT_EQ(List(kListDrawing), c.drawing) << c.edition;
  }
}

// For the older edition only OTHRS\ORG is listed, flat and upper-cased. Under H2209 the whole of
// OTHRS is walked, so the same file becomes ORG\o1.pdf in its own case, next to its folder and
// OTHRS.XML.
TEST_F(FolderStructureTest, ConstructionFoldersByEdition) {
  Tick({CheckOption::ConstructionBoring, CheckOption::OtherDocuments});
  Touch("OTHRS/ORG/o1.pdf");
  Touch("OTHRS/OTHRS.XML");
  Touch("BORING/DATA/BED0001.XML");
  Touch("BORING/TEST/T1/g.pdf");

  LoadFolderStructure(engine_);  // no edition recorded: "?" sorts before H2005
  EXPECT_EQ(List(kListOthrsOrg), "<1*O1.PDF>");
  EXPECT_EQ(List(kListBoringData), "");  // construction boring folders only from H2005

  // Without this the items of the first load would stand before those of the second.
  engine_.state.media.folderLists = {};
  RecordEdition("INDEX_C.XML", "H2209");
  LoadFolderStructure(engine_);
  EXPECT_EQ(List(kListOthrsOrg), "<1*ORG><1*ORG\\o1.pdf><1*OTHRS.XML>");
  EXPECT_EQ(List(kListBoringData), "<1*BED0001.XML>");
  EXPECT_EQ(List(kListBoringTest), "<1*T1><1*T1\\g.pdf>");
}

// The order of the walk is fixed and does not follow the order of the ticks: the photos come last,
// and the drawings ahead of the meeting records. The medium is empty here, so a folder is
// announced whether it exists or not. The first text names no folder.
TEST_F(FolderStructureTest, ProgressNamesEachFolderInWalkOrder) {
  RecordEdition("INDEX_C.XML", "R0203");
  Tick({CheckOption::OrderDrawings, CheckOption::FinalDrawings, CheckOption::MeetingRecords, CheckOption::Plans, CheckOption::ConstructionBoring, CheckOption::OtherDocuments, CheckOption::ConstructionRegisters, CheckOption::ConstructionPhotos});
  LoadFolderStructure(engine_);
  std::vector<std::string> labels;
  for (const std::string& line : ui_.lines) {
    ASSERT_TRUE(line.starts_with("チェック中/フォルダ構成情報の取得中/")) << line;
    // Takes what follows the last "/", which is the folder label, empty for the first text.
    labels.push_back(line.substr(line.rfind('/') + 1));
  }
  const std::vector<std::string> expected = {
      "",           "DRAWINGS\\",   "DRAWINGF\\",  "MEET\\ORG\\",  "PLAN\\ORG\\", "BORING\\DATA",
      "BORING\\LOG", "BORING\\DRA", "BORING\\PIC", "BORING\\TEST", "BORING\\OTHRS", "OTHRS\\",
      "REGISTER\\", "PHOTO\\PIC\\", "PHOTO\\DRA\\"};
  EXPECT_EQ(labels, expected);
}

// The list of the whole medium carries no medium number and takes folders, XML and DTD files;
// R0001.PDF is not in it. A second medium is added behind the first, so INDEX_D.XML, present on
// both, stands there twice.
TEST_F(FolderStructureTest, WholeMediumListsFoldersAndXmlOfEveryMedium) {
  Design("R0403");
  Touch("INDEX_D.XML");
  Touch("REPORT/REPORT.XML");
  Touch("REPORT/R0001.PDF");
  LoadFolderStructure(engine_);
  EXPECT_EQ(List(kListWholeMedium), "<INDEX_D.XML><REPORT\\><REPORT\\REPORT.XML>");

  const fs::path second = root_ / "media2";
  WriteBytes(second / "INDEX_D.XML", "");
  WriteBytes(second / "DRAWING" / "sub" / "x.dtd", "");
  // The root is given with its closing slash, as wherever these tests change the medium.
  engine_.state.MediaRoot = second.string() + "/";
  engine_.state.MediaNo = 2;
  LoadFolderStructure(engine_);
  EXPECT_EQ(List(kListWholeMedium),
            "<INDEX_D.XML><REPORT\\><REPORT\\REPORT.XML><DRAWING\\><DRAWING\\sub\\><DRAWING\\sub\\x.dtd><INDEX_D.XML>");
}

// Which entries each recursive listing takes, by extension in any case: a folder named as an
// XML is listed as a folder and, without its "\\", as an XML too.
TEST_F(FolderStructureTest, RecursiveListingsByForm) {
  // The names try the edges of the extension test: c.xmlx has a longer extension and XML has none,
  // so both appear among the entries but not among the XML files. F.XML is a folder.
  Touch("a.xml", 3);
  Touch("B.Dtd");
  Touch("c.xmlx");
  Touch("XML");
  Touch("sub/d.XML");
  Folder("F.XML");
  const std::string top = media_.string() + "/";
  // Runs one listing from the top of the medium without a cache and cuts the top off each path, so
  // that the expected names are short.
  const auto listed = [&](auto walk, ListingOptions options) {
    std::vector<std::string> list;
    walk(top, list, options, media_, nullptr);
    for (std::string& path : list) path.erase(0, top.size());
    return list;
  };
  struct Case {
    const char* what;
    // The three listings have the same parameters, which lets one table drive them all.
    void (*walk)(const std::string&, std::vector<std::string>&, const ListingOptions&, const fs::path&,
                 platform::ListingCache*);
    ListingOptions options;
    std::vector<std::string> expected;
  };
  // Top folders lose their closing "\", so F.XML stands there twice in the same spelling, once as
  // a folder and once as an XML.
  ListingOptions bare;
  bare.folderBackslash = false;
  // Folders are still named but not entered, so sub\d.XML is missing.
  ListingOptions flat;
  flat.recurse = false;
  // The expected order takes no notice of case: a, B, c, F, sub, XML.
  const std::vector<Case> cases = {
      {"folders and XML", &ListFilesRecursive, {}, {"a.xml", "B.Dtd", "F.XML\\", "sub\\", "sub\\d.XML"}},
      {"top folders bare", &ListFilesRecursive, bare, {"a.xml", "B.Dtd", "F.XML", "F.XML", "sub", "sub\\d.XML"}},
      {"entries", &ListEntriesRecursive, {}, {"a.xml", "B.Dtd", "c.xmlx", "F.XML\\", "sub\\", "sub\\d.XML", "XML"}},
      {"entries of the top", &ListEntriesRecursive, flat, {"a.xml", "B.Dtd", "c.xmlx", "F.XML\\", "sub\\", "XML"}},
      {"drawings with sizes", &ListDrawingEntries, {},
       {"a.xml*3", "B.Dtd*0", "c.xmlx*0", "F.XML\\", "sub\\", "sub\\d.XML*0", "XML*0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(listed(c.walk, c.options), c.expected) << c.what;
}

// The items "<REL>" of a medium as an independent walk sees them, sorted.
std::vector<std::string> ExpectedWholeMedium(const fs::path& root) {
  std::vector<std::string> items;
  // By default this iterator does not enter links to folders, which agrees with the engine's own
  // walk.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string rel = entry.path().lexically_relative(root).generic_string();
    std::replace(rel.begin(), rel.end(), '/', '\\');
    // Upper-cased first, so that .xml and .Dtd count too.
    const std::string ext = platform::AsciiUpperCase(entry.path().extension().string());
    if (entry.is_directory()) items.push_back("<" + rel + "\\>");
    else if (ext == ".XML" || ext == ".DTD") items.push_back("<" + rel + ">");
  }
  std::sort(items.begin(), items.end());
  return items;
}

// Cuts a list into its items, "<A\><B.XML>" into "<A\>" and "<B.XML>". This works because names
// holding "<" or ">" are kept out of the lists.
std::vector<std::string> SortedItems(const std::string& list) {
  std::vector<std::string> items;
  for (std::size_t open = list.find('<'); open != std::string::npos; open = list.find('<', open + 1)) {
    items.push_back(list.substr(open, list.find('>', open) - open + 1));
  }
  std::sort(items.begin(), items.end());
  return items;
}

TEST_F(FolderStructureTest, WholeMediumOfTheShippedSamples) {
  const fs::path samples = fs::path(VARNEL_SOURCE_DIR) / "samples";
  Design("R0403");
  for (const fs::path& medium : {samples / "design" / "1", samples / "design" / "2", samples / "construction" / "medium"}) {
    // Each medium is compared on its own, so the items of the one before must go.
    engine_.state.media.folderLists = {};
    engine_.state.MediaRoot = medium.string() + "/";
    LoadFolderStructure(engine_);
    // The directory iterator promises no order, so both sides are sorted before they are compared.
    EXPECT_EQ(SortedItems(List(kListWholeMedium)), ExpectedWholeMedium(medium)) << medium;
  }
}

// The medium number keeps the two items apart although the file name is the same, so neither is
// dropped as a double.
TEST_F(FolderStructureTest, TwoMediaWithTheSameFileKeepBothItems) {
  Tick({CheckOption::ConstructionPhotos});
  Touch("PHOTO/PIC/P0000001.JPG");
  LoadFolderStructure(engine_);
  const fs::path second = root_ / "media2";
  WriteBytes(second / "PHOTO" / "PIC" / "P0000001.JPG", "");
  engine_.state.MediaRoot = second.string() + "/";
  engine_.state.MediaNo = 2;
  LoadFolderStructure(engine_);
  EXPECT_EQ(List(kListPhotoPic), "<1*P0000001.JPG><2*P0000001.JPG>");
}

// The tree keeps folders and files in separate tables. Names are relative to the medium and use
// "/", not the "\" of the folder lists.
TEST_F(FolderStructureTest, MediaTreeNamesAndPaths) {
  engine_.state.MediaNo = 3;
  Touch("CORV/ｃｉｍ/model.ifc");
  Touch("index_c.xml");
  AppendMediaTree(engine_);
  // A path in the tree is the upper-cased root followed by the entry's name, so the expected value
  // is built the same way.
  const std::string root = platform::AsciiUpperCase(engine_.state.MediaRoot);

  // CORV and the folder in it; the files are counted below. The sizes are checked before the
  // elements are read.
  ASSERT_EQ(engine_.state.media.folders.size(), 2u);
  EXPECT_EQ(engine_.state.media.folders[0].Name, "CORV");
  EXPECT_EQ(engine_.state.media.folders[1].Name, "CORV/ｃｉｍ");  // only a-z upper-cased
  ASSERT_EQ(engine_.state.media.files.size(), 2u);
  const TStrcFileFolderTbl& model = engine_.state.media.files[0];
  EXPECT_EQ(model.MNo, "3");
  EXPECT_EQ(model.Name, "CORV/ｃｉｍ/MODEL.IFC");
  EXPECT_EQ(model.Path, root + "CORV/ｃｉｍ/MODEL.IFC");  // in the root's form throughout
  EXPECT_EQ(model.Umu, 0);
  EXPECT_EQ(engine_.state.media.files[1].Name, "INDEX_C.XML");
}

TEST_F(FolderStructureTest, NameWindowsCannotHoldIsReportedOnceAndNeverListed) {
  Design("R0403");
  Tick({CheckOption::Reports, CheckOption::DesignRegisters});
  Touch("REPORT/A><REPORT");         // would forge the item <REPORT> of entry 20
  Touch("REPORT/B.PDF", 2);
  Touch("REGISTER/c:d/e.xml");       // a folder: left out with its contents
  LoadFolderStructure(engine_);
  // The second walk meets the same names again; the messages below must still hold each of them
  // once.
  AppendMediaTree(engine_);

  EXPECT_EQ(List(kListReport), "<1*B.PDF*2>");
  EXPECT_EQ(List(kListRegister), "");
  EXPECT_EQ(List(kListWholeMedium), "<REGISTER\\><REPORT\\>");
  for (const auto& entry : engine_.state.media.files) EXPECT_EQ(entry.Name.find('>'), std::string::npos);
  // Only REPORT/B.PDF is left: e.xml falls away with the folder c:d that holds it.
  EXPECT_EQ(engine_.state.media.files.size(), 1u);
  const std::string prefix = "フォルダ名またはファイル名にWindowsで使用できない文字が含まれています。メディア番号1：";
  const std::vector<std::string> expected = {prefix + "REGISTER\\c:d", prefix + "REPORT\\A><REPORT"};
  EXPECT_EQ(FileStructureMessages(), expected);
}

TEST_F(FolderStructureTest, LinksToFoldersAreListedButNeverEntered) {
  Design("R0403");
  Tick({CheckOption::DesignRegisters});
  const fs::path outside = root_ / "outside";
  WriteBytes(outside / "secret.xml", "x");
  Folder("REGISTER/SUB");
  std::error_code ec;
  fs::create_directory_symlink(media_ / "REGISTER" / "SUB", media_ / "REGISTER" / "link", ec);
  fs::create_directory_symlink(outside, media_ / "REGISTER" / "away", ec);
  fs::create_directory_symlink(outside, media_ / "SURVEY", ec);
  if (ec) GTEST_SKIP() << "no symbolic links here";
  // SURVEY is ticked so that its list would be filled if the link were followed.
  Tick({CheckOption::SurveyData});
  LoadFolderStructure(engine_);
  AppendMediaTree(engine_);
  // The link inside the medium is listed by name, with nothing below it; the one that leads
  // outside is not listed.
  EXPECT_EQ(List(kListRegister), "<1*link><1*SUB>");
  EXPECT_EQ(List(kListSurvey), "");  // a standard folder that is a link is not walked
  // Neither link appears here, not even the one that stays inside the medium.
  EXPECT_EQ(List(kListWholeMedium), "<REGISTER\\><REGISTER\\SUB\\>");
  // Names in the tree are upper-cased, so secret.xml would show up as SECRET.
  for (const auto& entry : engine_.state.media.files) EXPECT_EQ(entry.Name.find("SECRET"), std::string::npos);
  // The links out of the medium are told once each, from the media tree.
  const std::string outsideLink = "メディアの外にあるファイルへのリンクのため、読み込みません。メディア番号1：";
  const std::vector<std::string> expected = {outsideLink + "REGISTER\\away", outsideLink + "SURVEY"};
  EXPECT_EQ(FileStructureMessages(), expected);
}

// Only regular files are listed: a pipe would hang whoever opens it, a link out of the
// medium would be read from elsewhere, and a dangling link is no file. A link to a file
// inside the medium stands for that file.
TEST_F(FolderStructureTest, PipesAndLinksOfFilesAreLeftOutAndToldOnce) {
  Design("R0403");
  Tick({CheckOption::Reports});
  Touch("REPORT/REPORT01.PDF", 3);
  WriteBytes(root_ / "outside" / "SECRET.PDF", "outside");
  std::error_code ec;
  fs::create_symlink(root_ / "outside" / "SECRET.PDF", media_ / "REPORT" / "REPORT02.PDF", ec);
  // The target does not exist. This link is neither listed nor reported.
  fs::create_symlink(media_ / "REPORT" / "GONE.PDF", media_ / "REPORT" / "REPORT03.PDF", ec);
  fs::create_symlink(media_ / "REPORT" / "REPORT01.PDF", media_ / "REPORT" / "REPORT04.PDF", ec);
  if (ec) GTEST_SKIP() << "no symbolic links here";
  ASSERT_EQ(::mkfifo((media_ / "REPORT" / "REPORT05.PDF").c_str(), 0600), 0);
  // Named as an XML at the top, so that by its name alone it would belong in the list of the whole
  // medium.
  ASSERT_EQ(::mkfifo((media_ / "X.XML").c_str(), 0600), 0);
  LoadFolderStructure(engine_);
  AppendMediaTree(engine_);

  // The link REPORT04.PDF is listed under its own name with the 3 bytes of the file it points to.
  EXPECT_EQ(List(kListReport), "<1*REPORT01.PDF*3><1*REPORT04.PDF*3>");
  EXPECT_EQ(List(kListWholeMedium), "<REPORT\\>");
  std::vector<std::string> files;
  for (const auto& entry : engine_.state.media.files) files.push_back(entry.Name);
  EXPECT_EQ(files, (std::vector<std::string>{"REPORT/REPORT01.PDF", "REPORT/REPORT04.PDF"}));
  // Named by medium and path on it, as the other structure findings name entries.
  const std::string pipe = "メディアに格納できない種類のファイル(名前付きパイプ、デバイス等)です。メディア番号1：";
  const std::string outsideLink = "メディアの外にあるファイルへのリンクのため、読み込みません。メディア番号1：";
  const std::vector<std::string> expected = {outsideLink + "REPORT\\REPORT02.PDF", pipe + "REPORT\\REPORT05.PDF",
                                             pipe + "X.XML"};
  EXPECT_EQ(FileStructureMessages(), expected);
}

// A drawing of 2 GiB or more keeps its size in the list (the work files take its lower
// 32 bits).
TEST(ListedFileSize, WholeSize) {
  struct Case {
    std::uint64_t size;
    bool folder;
    std::uint64_t listed;
  };
  // 0x100000005 is 4294967301, and its lower 32 bits alone would give 5. 0xFFFFFFFF is the largest
  // value 32 bits hold. A folder counts as 0 whatever size its entry carries.
  const Case cases[] = {{1234, false, 1234}, {0x100000005ull, false, 0x100000005ull}, {0xFFFFFFFFull, false, 0xFFFFFFFFull},
                        {4096, true, 0}};
  for (const Case& c : cases) {
    // The entry is filled by hand, so no file of that size has to be written.
    platform::DirEntry entry;
    entry.size = c.size;
    entry.isDirectory = c.folder;
    EXPECT_EQ(GetListedFileSize(entry), c.listed) << c.size;
  }
}

}  // namespace
}  // namespace varnel::engine::testing
