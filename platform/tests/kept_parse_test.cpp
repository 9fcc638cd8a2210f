#include "platform/kept_parse.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "helpers/scratch.h"
#include "platform/cp932.h"
#include "platform/medium_file.h"
#include "platform/xml.h"
#include "platform/xml_outline.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

const std::string kDocument =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE a SYSTEM \"A.DTD\">\n<a><b>1</b><b>2</b></a>\n";

// A medium's file parsed as if it lay elsewhere: its DTD is the one beside that place, not
// beside the medium's file, and every byte read lands in the copy.
TEST(ParseFromReader, ResolvesAtTheGivenPlaceAndCopiesWhatItReads) {
  ScratchDir dir;
  WriteBytes(dir / "medium/A.XML", kDocument);
  WriteBytes(dir / "medium/A.DTD", "<!ELEMENT a (c*)>\n");  // the medium's own: not read
  WriteBytes(dir / "staged/A.DTD", "<!ELEMENT a (b*)>\n<!ELEMENT b (#PCDATA)>\n");
  MediumFileReader reader(dir / "medium", dir / "medium/A.XML");
  XmlOutline outline;
  XmlParseOptions options;
  options.allowedEntityRoots = {dir / "staged"};
  options.outline = &outline;
  std::string copied;
  const XmlParseResult r = ParseXmlFile(reader, dir / "staged/A.XML", kDocument.size(), options,
                                        [&](std::string_view bytes) { copied.append(bytes); });
  EXPECT_TRUE(r.valid) << r.errorText;
  EXPECT_EQ(r.systemId, "A.DTD");
  EXPECT_EQ(outline.ElementCount(), 2u);
  EXPECT_EQ(copied, kDocument);

  // A parse still reading at its deadline is broken off and says so.
  MediumFileReader late(dir / "medium", dir / "medium/A.XML");
  options.deadline = std::chrono::steady_clock::now();
  const XmlParseResult stopped = ParseXmlFile(late, dir / "staged/A.XML", kDocument.size(), options);
  EXPECT_TRUE(stopped.timedOut);
  EXPECT_FALSE(stopped.wellFormed);
}

KeptParse ParseOf(const fs::path& file) {
  KeptParse kept;
  XmlParseOptions options;
  options.loadDtd = false;
  options.validate = false;
  options.outline = &kept.outline;
  kept.parse = ParseXmlFile(file, options);
  return kept;
}

// A kept parse is handed over once, for the same file (renamed into place or not), and
// never for a file that is not that one any more.
TEST(KeptParse, HandedOverOnceForTheSameFileOnly) {
  ScratchDir dir;
  struct Case {
    const char* name;
    void (*after)(const fs::path& kept, const fs::path& asked);
    bool handed;
  };
  const Case cases[] = {
      {"asked where kept", [](const fs::path&, const fs::path&) {}, true},
      {"renamed into place", [](const fs::path& kept, const fs::path& asked) { fs::rename(kept, asked); }, true},
      {"copied into place", [](const fs::path& kept, const fs::path& asked) { fs::copy_file(kept, asked); }, false},
      {"rewritten", [](const fs::path& kept, const fs::path&) { WriteBytes(kept, kDocument + " "); }, false},
  };
  for (const Case& c : cases) {
    const fs::path kept = dir / (std::string(c.name) + "/scan/A.XML");
    WriteBytes(kept, kDocument);
    const bool moved = std::string(c.name) != "asked where kept" && std::string(c.name) != "rewritten";
    const fs::path asked = moved ? dir / (std::string(c.name) + "/A.XML") : kept;
    KeepParse(kept, ParseOf(kept));
    c.after(kept, asked);
    auto taken = TakeParse(asked);
    EXPECT_EQ(taken.has_value(), c.handed) << c.name;
    if (taken) {
      EXPECT_TRUE(taken->parse.wellFormed);
      EXPECT_EQ(taken->outline.ElementCount(), 2u);
    }
    EXPECT_FALSE(TakeParse(asked)) << c.name << ": handed over twice";
    DropKeptParses();
  }

  const fs::path file = dir / "dropped/A.XML";
  WriteBytes(file, kDocument);
  KeepParse(file, ParseOf(file));
  DropKeptParses();
  EXPECT_FALSE(TakeParse(file));
  EXPECT_EQ(ReadBytes(file), kDocument);
}


// The names a raw scan may find a tag of: those of the elements, for a well-formed file read
// as CP932 without an internal subset; for any other file none are given (it is scanned).
TEST(RawScannableNames, TheElementsOfAFileReadAsTheRawScansReadIt) {
  ScratchDir dir;
  const std::string sjis = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";
  struct Case {
    const char* name;
    std::string text;  // UTF-8, written as CP932
    std::optional<ElementNames> names;
  };
  const Case cases[] = {
      {"elements", sjis + "<写真><写真フォルダ名>PHOTO/PIC</写真フォルダ名><b a=\"1\"/></写真>", ElementNames{"写真", "写真フォルダ名", "b"}},
      {"only the document element", sjis + "<写真/>", ElementNames{"写真"}},
      {"in a comment, CDATA, a PI and attributes",
       sjis + "<!DOCTYPE 写真 SYSTEM \"<参考図フォルダ名>\">\n<写真 参考図フォルダ名=\"&lt;参考図フォルダ名&gt;\"><!-- <参考図フォルダ名> -->"
              "<![CDATA[<参考図フォルダ名>]]><?pi <参考図フォルダ名>?></写真>",
       ElementNames{"写真"}},
      {"any case of Shift_JIS", "<?xml version=\"1.0\" encoding=\"shift_jis\"?><a/>", ElementNames{"a"}},
      {"an internal subset", sjis + "<!DOCTYPE a [<!ENTITY e \"<b/>\">]><a>&e;</a>", std::nullopt},
      {"an internal subset of a comment", sjis + "<!DOCTYPE a [<!-- -->]><a/>", std::nullopt},
      {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", std::nullopt},
      {"no declaration", "<a/>", std::nullopt},
      {"a byte order mark", "\xEF\xBB\xBF" + sjis + "<a/>", std::nullopt},
      {"not well-formed", sjis + "<a><b></a>", std::nullopt},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / (std::string(c.name) + ".XML");
    WriteBytes(file, Utf8ToCp932(c.text));
    const KeptParse kept = ParseOf(file);
    EXPECT_EQ(RawScannableNames(kept.parse, kept.outline, ReadBytes(file).substr(0, 5)), c.names) << c.name;
    KeepElementNames(file, kept.parse, kept.outline);
    const auto names = KeptElementNames(file);
    EXPECT_EQ(names != nullptr, c.names.has_value()) << c.name;
    if (names && c.names) {
      EXPECT_EQ(*names, *c.names) << c.name;
    }
  }
  // Another document's outline is not this parse's.
  const fs::path a = dir / "elements.XML";
  EXPECT_FALSE(RawScannableNames(ParseOf(a).parse, XmlOutline(), "<?xml"));
}

// The names stay for the file, asked for as often as wanted, and go when it changes.
TEST(RawScannableNames, KeptWhileTheFileIsThatOne) {
  ScratchDir dir;
  const fs::path file = dir / "A.XML";
  const std::string text = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a><b/></a>";
  WriteBytes(file, text);
  const KeptParse kept = ParseOf(file);
  KeepElementNames(file, kept.parse, kept.outline);
  ASSERT_TRUE(KeptElementNames(file));
  ASSERT_TRUE(KeptElementNames(file));
  EXPECT_TRUE(RawScanMayFind(*KeptElementNames(file), "b"));
  EXPECT_FALSE(RawScanMayFind(*KeptElementNames(file), "c"));
  DropKeptParses();  // the scan's parses, not these
  EXPECT_TRUE(KeptElementNames(file));
  WriteBytes(file, text + " ");
  EXPECT_FALSE(KeptElementNames(file));
}

}  // namespace
}  // namespace varnel::platform
