#include "platform/kept_parse.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "helpers/scratch.h"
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

}  // namespace
}  // namespace varnel::platform
