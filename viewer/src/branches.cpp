/*
 * Turns one folder element of a medium into the rules its branch is built from: the folder, its
 * management file, and the XML paths that name its sub-folders, files and labels.
 * MakeFolderElement splits the element first; BranchesFor then takes a recipe by the resulting
 * kind, from the fixed table or from Survey or Registers, and fills in its placeholders. Recipes
 * are put together by nesting small helpers, each of which sets a few fields of a rule passed by
 * value. No management file is opened here; the rules just carry the paths.
 */
#include "viewer/branches.h"

#include <map>

#include "platform/cp932.h"
#include "platform/text_parts.h"
#include "shared/deliverable_kinds.h"
#include "viewer/medium_paths.h"

namespace varnel::viewer {

namespace {

// Branch descriptions are written with placeholders: {v} the folder value, {p1} and {p2}
// its components, {kind} the folder kind; XML paths are relative to the medium root.
using Recipe = std::vector<BranchRule>;

// Built on the first component alone, so a sub-folder's element still leads to its parent's
// management file: the value "MEET/ORG" gives "MEET\MEET.XML".
const char* const kOwnXml = "{p1}\\{p1}.XML";

// A null shownAs leaves the management file undisplayed while its path stays in the rule. Recipes
// with several rules on one file use this to show the file once. An empty string is not null and
// would still switch the display on.
BranchRule Base(const char* xml = "", const char* shownAs = nullptr) {
  BranchRule b;
  b.strFolderValue = "{v}";
  b.strFolderLabel = "{kind}";
  b.strXmlPath = xml;
  if (shownAs != nullptr) {
    b.blnShowXml = true;
    b.strXmlLabel = shownAs;
  }
  return b;
}

// The paths given to Files, Levels and Grouped are written relative to this entry element, hence
// their "../" steps.
BranchRule Entries(BranchRule b, const char* entries) {
  b.strEntryPath = entries;
  return b;
}

// Titles pair with names by position; without titles the rule carries no label paths.
BranchRule Files(BranchRule b, std::vector<std::string> names, std::vector<std::string> titles = {}) {
  b.arrFileNamePaths = std::move(names);
  b.arrFileLabelPaths = std::move(titles);
  return b;
}

BranchRule Levels(BranchRule b, std::vector<std::string> names, std::vector<std::string> titles = {}) {
  b.arrSubFolderNamePaths = std::move(names);
  b.arrSubFolderLabelPaths = std::move(titles);
  b.blnShowSubFolders = true;
  return b;
}

// The path is written from the entry element, like the file paths; mode and prefix are passed on
// unchanged.
BranchRule Grouped(BranchRule b, const char* path, int mode, int prefix) {
  b.strGroupPath = path;
  b.intGroupMode = mode;
  b.intGroupPrefix = prefix;
  return b;
}

// Replaces the "{v}" and "{kind}" that Base set, for a rule about a folder below the element's
// own.
BranchRule Folder(BranchRule b, const char* value, const char* label) {
  b.strFolderValue = value;
  b.strFolderLabel = label;
  return b;
}

// The element names share the word as their prefix: "計算書" gives the entries "計算書情報/オリジナルファイル情報"
// and the file name "計算書オリジナルファイル名". The file paths need a folder value of two components, as they
// use {p2}.
Recipe BFacility(const char* file, const char* shownAs, const std::string& word) {
  BranchRule b = Files(Base(file, shownAs), {word + "オリジナルファイル名"}, {word + "オリジナルファイル日本語名"});
  b.strEntryPath = word + "情報/オリジナルファイル情報";
  return {b};
}

// Three rules read the same file: the first shows it, the second adds the extra sub-folders it
// declares, the third places each drawing in the sub-folder its entry names.
Recipe Drawings() {
  return {Base(kOwnXml, "図面管理ファイル"),
          Levels(Entries(Base(kOwnXml), "共通情報/サブフォルダ"), {"追加サブフォルダ名称"}, {"追加サブフォルダ名称の概要"}),
          Files(Levels(Entries(Base(kOwnXml), "図面情報"), {"格納サブフォルダ"}), {"図面ファイル名"}, {"図面名"})};
}

Recipe Geology() {
  const char* const bed = "ボーリング情報";
  // GRNDTST.XML holds one 地点情報 per site; its lists lie in TEST, its sheets in the site's folder.
  const char* const site = "地点情報";
  BranchRule grndtstLists =
      Files(Entries(Folder(Base("{p1}\\TEST\\GRNDTST.XML", "土質試験及び地盤調査管理ファイル"), "{p1}\\TEST",
                           "土質試験及び地盤調査フォルダ"),
                    site),
            {"土質試験結果一覧表情報/電子土質試験結果一覧表ファイル名", "土質試験結果一覧表情報/土質試験結果一覧表データファイル名"});
  // Carries no caption for GRNDTST.XML, since grndtstLists shows that file already; a caption here
  // would show it twice.
  BranchRule grndtstSheets =
      Files(Levels(Entries(Folder(Base("{p1}\\TEST\\GRNDTST.XML"), "{p1}\\TEST", "土質試験及び地盤調査フォルダ"), site),
                   {"フォルダ名"}),
            {"各種試験情報/電子データシートファイル名", "各種試験情報/データシート交換用データファイル名",
             "各種試験情報/試料供試体写真情報/デジタル試料供試体写真ファイル名"});
  // These entries line up with the three file name paths above: the first two files lie directly
  // in the site's folder, the specimen photos one level deeper in TESTPIC. A file path added or
  // moved above needs the same change in both lists.
  grndtstSheets.arrFixedSubFolders = {"", "", "TESTPIC"};
  grndtstSheets.arrFixedSubFolderLabels = {"", "", "デジタル試料供試体写真フォルダ"};
  return {
      Base(kOwnXml, "地質情報管理ファイル"),
      Files(Entries(Folder(Base(kOwnXml), "{p1}\\DATA", "ボーリング交換用データフォルダ"), bed),
            {"ボーリング交換用データ/ボーリング交換用データファイル名"}),
      Files(Entries(Folder(Base(kOwnXml), "{p1}\\LOG", "電子柱状図フォルダ"), bed), {"電子柱状図/電子柱状図ファイル名"}),
      Files(Entries(Folder(Base(kOwnXml), "{p1}\\DRA", "電子簡略柱状図フォルダ"), bed),
            {"電子簡略柱状図/電子簡略柱状図ファイル名"}),
      Files(Entries(Folder(Base("{p1}\\PIC\\COREPIC.XML", "コア写真管理ファイル"), "{p1}\\PIC", "コア写真フォルダ"),
                    "デジタルコア写真情報"),
            {"写真ファイル名"}),
      grndtstLists,
      grndtstSheets,
      Files(Levels(Entries(Folder(Base("{p1}\\OTHRS\\OTHRFLS.XML", "その他管理ファイル"), "{p1}\\OTHRS",
                                  "その他の地質・土質調査成果フォルダ"),
                           "その他電子情報"),
                   {"フォルダ名"}),
            {"電子データファイル名"}, {"電子データファイル内容"}),
  };
}

Recipe Photos() {
  BranchRule photos = Files(Entries(Base(kOwnXml), "写真情報/写真ファイル情報"), {"写真ファイル名"}, {"写真ファイル日本語名"});
  // The sub-folder's name comes from the file's 基礎情報, once for the whole folder, and not from each
  // photo's entry; its label is fixed text.
  photos.strSubFolderPath = "基礎情報/写真フォルダ名";
  photos.strSubFolderLabel = "写真フォルダ";
  BranchRule drawings = Files(Entries(Base(kOwnXml), "写真情報/付加情報"), {"参考図ファイル名"}, {"参考図ファイル日本語名"});
  drawings.strSubFolderPath = "基礎情報/参考図フォルダ名";
  drawings.strSubFolderLabel = "参考図フォルダ";
  return {Base(kOwnXml, "写真管理ファイル"), photos, drawings};
}

// Gives four rules over the same original files, one for each way of classing them, so a file can
// appear under several groupings.
Recipe MeetingOriginals() {
  Recipe recipe;
  // The "../" of the first three climbs from オリジナルファイル情報 to the 打合せ簿情報 that holds it.
  const std::vector<std::pair<const char*, int>> groups = {
      {"../工事帳票種類", 1}, {"../打合せ簿種類", 1}, {"../管理区分", 1}, {"工種区分/工種", 3}};
  for (const auto& [path, mode] : groups) {
    BranchRule b = Grouped(Files(Entries(Base(kOwnXml), "打合せ簿情報/オリジナルファイル情報"), {"打合せ簿オリジナルファイル名"},
                                 {"打合せ簿オリジナルファイル日本語名"}),
                           path, mode, 2);
    b.blnWholePath = false;
    recipe.push_back(b);
  }
  return recipe;
}

// Compared exactly, here and in Registers, so another edition string takes the ordinary rules.
const char* const kMachineryFirstEdition = "機械200603-01";

Recipe Survey(const std::string& standardEdition) {
  // The kind's first listed file is the survey's own management file, which this rule covers; the
  // loop therefore starts at the second.
  Recipe recipe = {Base(kOwnXml, "測量情報管理ファイル")};
  // The survey kind's sub-files, each in a sub-folder of its own, in the kind's order.
  for (const shared::ListedFile& file : shared::FindKind("SURVEY")->listed.subspan(1)) {
    const std::string path(file.xmlPath);  // "SURVEY\\KITEN\\SURV_KTN.XML"
    // Needs a path with two separators. In the example they stand at 6 and 12, so sub is the 5
    // characters from 7, "KITEN", and the XML path becomes "{p1}\KITEN\SURV_KTN.XML". The leading
    // "SURVEY" is dropped for {p1}, the folder name the medium itself gives.
    const std::size_t first = path.find('\\'), last = path.rfind('\\');
    const std::string sub = path.substr(first + 1, last - first - 1);
    const std::string value = "{p1}\\" + sub;
    std::string label(file.viewerFolderCaption);
    if (sub == "CHIKEI" && standardEdition == kMachineryFirstEdition) label = "地形測量サブフォルダ";
    BranchRule b = Base("", std::string(file.viewerCaption).c_str());
    b.strFolderValue = value;
    b.strFolderLabel = label;
    b.strXmlPath = value + "\\" + path.substr(last + 1);
    if (sub == "DOC") {
      b = Files(Entries(b, "ドキュメント情報"), {"ドキュメントファイル名"}, {"ドキュメントファイル名副題"});
    } else {
      // The entry is a single file, so both folder names are read from its parent 測量成果情報; the same
      // elements serve as names and as labels.
      b = Files(Levels(Entries(b, "測量成果情報/測量成果ファイル情報"), {"../測量成果区分フォルダ名", "../測量細区分フォルダ名"},
                       {"../測量成果区分フォルダ名", "../測量細区分フォルダ名"}),
                {"測量成果ファイル名"}, {"測量成果ファイル副題"});
    }
    recipe.push_back(b);
  }
  return recipe;
}

Recipe Registers(const std::string& listKind, const std::string& standardEdition) {
  const char* const photosFirst = "着手前写真ファイル名";
  const char* const photosDone = "完成写真ファイル名";
  if (listKind != "MC") {
    // REGISTER.XML: each 台帳情報 of a sub-folder classes its originals (and, in construction
    // sets, its photos) by the 台帳管理区分-大分類 of its 台帳資料情報; all lie in the sub-folder.
    Recipe recipe = {Base(kOwnXml, "台帳管理ファイル"),
            Levels(Entries(Base(kOwnXml), "サブフォルダ情報"), {"台帳サブフォルダ名"}, {"台帳サブフォルダ日本語名"}),
            Files(Grouped(Levels(Entries(Base(kOwnXml), "サブフォルダ情報/台帳情報/オリジナルファイル情報"),
                                 {"../../台帳サブフォルダ名"}, {"../../台帳サブフォルダ日本語名"}),
                          "../台帳資料情報/台帳管理区分-大分類", 2, 0),
                  {"オリジナルファイル名"}, {"オリジナルファイル日本語名"})};
    // The photos are named in 台帳情報 itself, one level above the originals, so these paths take one
    // "../" less than the rule before.
    if (listKind.ends_with("C")) {
      recipe.push_back(Files(Grouped(Levels(Entries(Base(kOwnXml), "サブフォルダ情報/台帳情報"), {"../台帳サブフォルダ名"},
                                            {"../台帳サブフォルダ日本語名"}),
                                     "台帳資料情報/台帳管理区分-大分類", 2, 0),
                             {photosFirst, photosDone}));
    }
    return recipe;
  }
  // This edition's register folder is listed from its files, without a management file: the rule's
  // XML path stays empty.
  if (standardEdition == kMachineryFirstEdition) {
    BranchRule listing = Base();
    listing.blnListFiles = true;
    return {listing};
  }
  const char* const xml = "{p1}\\REGIST_M.XML";
  // Here the file name is fixed as REGIST_M.XML and does not follow the folder's name. The three
  // rules cover the photos, the originals of each register, and the originals of each sub-folder's
  // material grouped by their class.
  return {Files(Base(xml, "台帳管理ファイル"), {photosFirst, photosDone}),
          Files(Entries(Base(xml), "台帳情報/台帳オリジナルファイル情報"), {"台帳オリジナルファイル名"}, {"台帳オリジナルファイル日本語名"}),
          Files(Grouped(Levels(Entries(Base(xml), "サブフォルダ情報/資料情報/資料オリジナルファイル情報"),
                               {"../../台帳サブフォルダ名"}, {"../../台帳サブフォルダ日本語名"}),
                        "../台帳管理区分-大分類", 2, 0),
                {"資料オリジナルファイル名"}, {"資料オリジナルファイル日本語名"})};
}

// Folder kinds whose branches do not depend on the medium.
const std::map<std::string, Recipe>& FixedRecipes() {
  // Built once, at the first call, and shared afterwards. The recipes keep their placeholders, so
  // a caller must copy one before filling it.
  static const std::map<std::string, Recipe> recipes = [] {
    std::map<std::string, Recipe> r;
    r["報告書フォルダ"] = {Files(Entries(Base(kOwnXml, "報告書管理ファイル"), "報告書ファイル情報"), {"報告書ファイル名"},
                                {"報告書ファイル日本語名"})};
    r["報告書オリジナルファイルフォルダ"] = {Files(Entries(Base(kOwnXml), "報告書ファイル情報/報告書オリジナルファイル情報"),
                                        {"報告書オリジナルファイル名"}, {"報告書オリジナルファイル日本語名"})};
    // The keys are folder kinds, element names without their last character, and must match
    // exactly.
    for (const char* kind : {"図面フォルダ", "発注図フォルダ", "完成図フォルダ", "工事完成図フォルダ", "施工図面完成図フォルダ"}) {
      r[kind] = Drawings();
    }
    r["写真フォルダ"] = Photos();
    r["地質データフォルダ"] = Geology();
    BranchRule listing = Base();
    listing.blnListFiles = true;
    r["特記仕様書オリジナルファイルフォルダ"] = {listing};
    r["打合せ簿フォルダ"] = {Base(kOwnXml, "打合せ簿管理ファイル")};
    r["打合せ簿オリジナルファイルフォルダ"] = MeetingOriginals();
    r["施工計画書フォルダ"] = {Base(kOwnXml, "施工計画書管理ファイル")};
    r["施工計画書オリジナルファイルフォルダ"] = {Files(Entries(Base(kOwnXml), "施工計画書情報/オリジナルファイル情報"),
                                          {"施工計画書オリジナルファイル名"}, {"施工計画書オリジナルファイル日本語名"})};
    // One rule does both jobs, showing the management file and listing the originals. The "../../"
    // climbs from オリジナルファイル情報 past その他資料情報 to サブフォルダ情報.
    r["その他フォルダ"] = {Files(Levels(Entries(Base(kOwnXml, "その他管理ファイル"), "サブフォルダ情報/その他資料情報/オリジナルファイル情報"),
                                     {"../../その他サブフォルダ名"}, {"../../その他サブフォルダ日本語名"}),
                              {"オリジナルファイル名"}, {"オリジナルファイル日本語名"})};
    r["設備図書フォルダ"] = {Base(kOwnXml, "設備図書管理ファイル")};
    r["設備図書オリジナルファイルフォルダ"] = {Files(Entries(Base(kOwnXml), "設備図書情報/オリジナルファイル情報"),
                                          {"設備図書オリジナルファイル名"}, {"設備図書オリジナルファイル日本語名"})};
    // A plain folder: no management file and no files of its own.
    r["完成図書フォルダ"] = {Base()};
    r["B実施仕様書フォルダ"] = BFacility("{p1}\\{p2}\\BS.XML", "実施仕様書管理ファイル", "実施仕様書");
    r["B計算書フォルダ"] = BFacility("{p1}\\{p2}\\BC.XML", "計算書管理ファイル", "計算書");
    r["B施工図フォルダ"] = BFacility("{p1}\\{p2}\\BI.XML", "施工図管理ファイル", "施工図");
    r["B機器図フォルダ"] = BFacility("{p1}\\{p2}\\BD.XML", "機器図管理ファイル", "機器図");
    r["B施工管理記録書フォルダ"] = BFacility("{p1}\\{p2}\\BE.XML", "施工管理記録書管理ファイル", "施工管理記録書");
    r["B取扱説明書フォルダ"] = BFacility("{p1}\\{p2}\\BM.XML", "取扱説明書管理ファイル", "取扱説明書");
    r["公開用成果品フォルダ"] = {Files(Entries(Base(kOwnXml, "公開用成果品管理ファイル"), "公開用成果品ファイル情報"),
                                   {"公開用成果品ファイル名"}, {"公開用成果品ファイル日本語名"})};
    return r;
  }();
  return recipes;
}

// BranchesFor applies this to the folder value, folder label and XML path; a placeholder written
// in another field would stay as literal text.
std::string Fill(std::string text, const FolderElement& folder) {
  text = platform::ReplaceAll(text, "{v}", folder.value);
  text = platform::ReplaceAll(text, "{p1}", folder.p1);
  text = platform::ReplaceAll(text, "{p2}", folder.p2);
  return platform::ReplaceAll(text, "{kind}", folder.kind);
}

}  // namespace

FolderElement MakeFolderElement(const std::string& elementName, const std::string& value) {
  FolderElement folder;
  const std::u32string name = platform::Utf8ToUtf32(elementName);
  // The cut is made in UTF-32 because the last character can take several bytes in UTF-8:
  // "写真フォルダ名" becomes "写真フォルダ", the key of its recipe. An empty name gives an empty kind.
  folder.kind = name.empty() ? std::string() : platform::Utf32ToUtf8(std::u32string_view(name).substr(0, name.size() - 1));
  folder.value = value;
  const auto slash = value.find('/');
  // Without a slash the whole value is p1 and p2 stays empty.
  folder.p1 = value.substr(0, slash);
  if (slash != std::string::npos) {
    const auto next = value.find('/', slash + 1);
    // Stops at a second slash: for "A/B/C" the slashes are at 1 and 3, so p2 is the one character
    // "B" and "C" is left to the full value.
    folder.p2 = value.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
  }
  return folder;
}

// The rules come back in recipe order. An unknown kind gives an empty list and no error.
std::vector<BranchRule> BranchesFor(const FolderElement& folder, const std::string& rootPath,
                                    const std::string& listKind, const std::string& standardEdition) {
  Recipe recipe;
  if (folder.kind == "測量データフォルダ") {
    recipe = Survey(standardEdition);
  } else if (folder.kind == "台帳フォルダ") {
    recipe = Registers(listKind, standardEdition);
  } else if (const auto it = FixedRecipes().find(folder.kind); it != FixedRecipes().end()) {
    // Copies the shared recipe; filling it in place would leave this folder's names in the table
    // for the next folder of the kind.
    recipe = it->second;
  }
  for (BranchRule& b : recipe) {
    b.strFolderValue = Fill(b.strFolderValue, folder);
    b.strFolderLabel = Fill(b.strFolderLabel, folder);
    // An empty path means the rule has no management file, so it is kept empty and not joined to
    // the root.
    if (!b.strXmlPath.empty()) b.strXmlPath = JoinPath(rootPath, Fill(b.strXmlPath, folder));
  }
  return recipe;
}

}  // namespace varnel::viewer
