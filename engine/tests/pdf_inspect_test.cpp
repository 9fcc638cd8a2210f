#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "engine/pdf_inspect.h"

namespace varnel::engine {
namespace {

using testing::TextOf;

namespace fs = std::filesystem;

// A small PDF in the layout the scan expects: objects, then the trailer.
struct PdfParts {
  std::string header = "%PDF-1.4";
  std::string eol = "\r";
  std::string catalogEntries = "/Outlines 3 0 R";
  bool catalogObject = true;  // false: the catalog is elsewhere (compressed)
  bool outlineObject = true;
  std::string outlineCount = "/Count 2";
  std::string encrypt;         // dictionary body of object 5; empty: not encrypted
  bool encryptFirst = false;   // object 5 right after the header, not before the trailer
  std::string extraObjects;    // placed before the catalog
  std::size_t fillerBefore = 0;  // bytes of a stream object before the catalog
  std::string fillerUnit = "f";  // what the stream's bytes repeat
  bool trailer = true;
  std::string root = "1 0 R";
  std::string encryptRef = "5 0 R";
};

// unit over and over, size bytes of it.
std::string Repeated(const std::string& unit, std::size_t size) {
  std::string text;
  while (text.size() < size) text += unit;
  text.resize(size);
  return text;
}

std::string Build(const PdfParts& s) {
  const std::string& e = s.eol;
  std::string pdf = s.header + e;
  const std::string encryption = "5 0 obj" + e + "<< " + s.encrypt + " >>" + e + "endobj" + e;
  if (!s.encrypt.empty() && s.encryptFirst) pdf += encryption;
  if (s.fillerBefore) {
    const std::string filler = Repeated(s.fillerUnit, s.fillerBefore);
    pdf += "4 0 obj" + e + "<< /Length " + std::to_string(s.fillerBefore) + " >>" + e + "stream" + e;
    pdf += filler + e + "endstream" + e + "endobj" + e;
  }
  pdf += s.extraObjects;
  if (s.catalogObject)
    pdf += "1 0 obj" + e + "<< /Type /Catalog /Pages 2 0 R " + s.catalogEntries + " >>" + e + "endobj" + e;
  pdf += "2 0 obj" + e + "<< /Type /Pages /Kids [] /Count 0 >>" + e + "endobj" + e;
  if (s.outlineObject)
    pdf += "3 0 obj" + e + "<< /Type /Outlines /First 6 0 R " + s.outlineCount + " >>" + e + "endobj" + e;
  if (!s.encrypt.empty() && !s.encryptFirst) pdf += encryption;
  if (s.trailer) {
    pdf += "trailer" + e + "<< /Size 7 /Root " + s.root + " ";
    if (!s.encrypt.empty()) pdf += "/Encrypt " + s.encryptRef + " ";
    pdf += ">>" + e + "startxref" + e + "0" + e + "%%EOF" + e;
  }
  return pdf;
}

class PdfInspectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pdf_inspect_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& bytes, const std::string& name = "a.pdf") {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Codes raised for a file, in row order (size row included).
  std::vector<int> Raised(const std::string& bytes, const std::string& limit = "5") {
    std::vector<TPDFErrTbl> rows;
    const PdfInspectOutcome outcome = InspectPdf(Write(bytes), 1, "a.pdf", limit, rows);
    EXPECT_FALSE(outcome.Failed());
    std::vector<int> codes;
    for (const TPDFErrTbl& row : rows)
      if (row.ErrKind != 0) codes.push_back(row.ErrKind);
    return codes;
  }

  fs::path dir_;
};

TEST_F(PdfInspectTest, RowsForEveryCodeInOrder) {
  PdfParts pdf;
  pdf.encrypt = "/Filter /Standard /V 1 /R 2 /P -44 /O (o) /U (u)";
  std::vector<TPDFErrTbl> rows;
  ASSERT_FALSE(InspectPdf(Write(Build(pdf)), 2, "REP01.PDF", "5", rows).Failed());
  const std::vector<int> expected = {0, 3, 0, 5, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].ErrKind, expected[i]) << i;
    EXPECT_EQ(rows[i].MNo, 2);
    EXPECT_EQ(rows[i].FName, "REPORT\\REPORT.XML");
    EXPECT_EQ(rows[i].Name, "報告書ファイル名");
    EXPECT_EQ(rows[i].Data, "REP01.PDF");
  }
}

TEST_F(PdfInspectTest, BookmarkAndVersionCases) {
  struct Case {
    std::string what;
    PdfParts pdf;
    std::vector<int> codes;
    std::string tail = {};  // bytes after the parts
  };
  std::vector<Case> cases;
  cases.push_back({"outline with a count", {}, {}});
  {
    PdfParts s;
    s.outlineCount = "/Count 12";  // read as "1"
    cases.push_back({"count 12", s, {}});
    s.outlineCount = "/Count 0";
    cases.push_back({"count 0", s, {1}});
    s.outlineCount = "/Count -3";
    cases.push_back({"count -3", s, {}});
    s.outlineCount = "/Count -x";
    cases.push_back({"count -x", s, {1}});
    s.outlineCount = "/Last 6 0 R";
    cases.push_back({"outline without count", s, {1}});
  }
  {
    PdfParts s;
    s.catalogEntries = "";
    cases.push_back({"catalog without outlines", s, {1}});
  }
  {
    PdfParts s;
    s.outlineObject = false;
    cases.push_back({"outline object not found", s, {}});
  }
  // The other writers' line ends, CR LF and LF, as CR (the parts' own) below: for a small
  // file and for one whose catalog straddles the first block boundary.
  for (const std::string eol : {"\r\n", "\n"}) {
    const std::string ends = eol == "\n" ? "LF: " : "CR LF: ";
    PdfParts s;
    s.eol = eol;
    cases.push_back({ends + "outline with a count", s, {}});
    s.outlineCount = "/Count 0";
    cases.push_back({ends + "count 0", s, {1}});
    s.outlineCount = "/Count 2";
    s.encrypt = "/Filter /Standard /V 1 /R 2 /P -44 /O (o) /U (u)";
    cases.push_back({ends + "encrypted", s, {3, 5, 7}});
    s.encrypt.clear();
    s.fillerBefore = kPdfBlockSize - 100;
    cases.push_back({ends + "catalog across the block boundary", s, {}});
    s.catalogEntries = "";
    cases.push_back({ends + "catalog across the block boundary, no outlines", s, {1}});
  }
  {
    // A cross-reference stream in place of the trailer: its dictionary names the catalog.
    PdfParts s;
    s.eol = "\n";
    s.trailer = false;
    const std::string xref = "9 0 obj\n<< /Type /XRef /Size 10 /Root 1 0 R /W [1 2 1] /Length 4 >>\nstream\n"
                             "\x01\x02\x03\x04\nendstream\nendobj\nstartxref\n0\n%%EOF\n";
    cases.push_back({"cross-reference stream", s, {}, xref});
  }
  {
    PdfParts s;
    s.header = "%PDF-2.0";
    s.encrypt = "/Filter /Standard /P -3904";
    cases.push_back({"PDF 2.0: only the version code", s, {18}});
  }
  {
    PdfParts s;
    s.encrypt = "/Filter /Standard /P -4";
    s.extraObjects = "15 0 obj\r<< /Filter /Standard /P -3904 >>\rendobj\r";
    cases.push_back({"encryption object 5, not 15", s, {3}});
  }
  {
    PdfParts s;
    s.fillerBefore = kPdfBlockSize - 100;  // the catalog straddles the first block boundary
    cases.push_back({"catalog across the block boundary", s, {}});
    s.catalogEntries = "";
    cases.push_back({"catalog across the block boundary, no outlines", s, {1}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Raised(Build(c.pdf) + c.tail, "100"), c.codes);
  }
  EXPECT_EQ(Raised("plain text, not a PDF"), std::vector<int>{18});
}

// Incremental saves leave an end-of-file mark each: a file of a few MB may hold hundreds of
// thousands before its last trailer. Each mark is a trailer section of its own; only the one
// holding "/Root " names the catalog.
TEST_F(PdfInspectTest, ManyEndOfFileMarksBeforeTheTrailer) {
  struct Case {
    const char* what;
    std::size_t bytesOfMarks;
  };
  const Case cases[] = {{"1 MB of marks, one block", 1'000'000}, {"3 MB of marks, across blocks", 3'000'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PdfParts pdf;
    pdf.encrypt = "/Filter /Standard /V 1 /R 2 /P -44 /O (o) /U (u)";
    std::string marks;
    while (marks.size() < c.bytesOfMarks) marks += "startxref\r1234\r%%EOF\r";
    pdf.extraObjects = marks;
    EXPECT_EQ(Raised(Build(pdf)), (std::vector<int>{3, 5, 7}));
  }
}

// Writers that put the encryption dictionary first: in a file of more than a block it lies
// in another work text than the trailer that names it.
TEST_F(PdfInspectTest, EncryptionDictionaryBlocksBeforeTheTrailer) {
  for (const char* eol : {"\r", "\n"}) {
    SCOPED_TRACE(eol[0] == '\r' ? "CR" : "LF");
    PdfParts pdf;
    pdf.eol = eol;
    pdf.encrypt = "/Filter /Standard /V 1 /R 2 /P -44 /O (o) /U (u)";
    pdf.encryptFirst = true;
    pdf.fillerBefore = kPdfBlockSize + 100;
    EXPECT_EQ(Raised(Build(pdf), "100"), (std::vector<int>{3, 5, 7}));
    pdf.fillerBefore = 3 * kPdfBlockSize;
    EXPECT_EQ(Raised(Build(pdf), "100"), (std::vector<int>{3, 5, 7}));
  }
}

// One token of a megabyte, beside a stream of the same characters: a search for a key taken
// out of such a file must still read the file once.
TEST_F(PdfInspectTest, OneVeryLongTokenGivesTheFindingsOfItsShape) {
  constexpr std::size_t kLong = 1'000'000;
  struct Case {
    const char* what;
    std::string unit;  // what the token and the stream beside it repeat
    PdfParts pdf;
    std::vector<int> codes;
  };
  std::vector<Case> cases;
  {
    PdfParts s;  // the catalog reference runs a megabyte to its "R": no catalog of that key
    s.root = Repeated("1 ", kLong) + "0 R";
    cases.push_back({"long key of the catalog reference", "1 ", s, {1}});
  }
  {
    PdfParts s;  // the encryption reference likewise: no encryption dictionary of that key
    s.encrypt = "/Filter /Standard /V 1 /R 2 /P -44 /O (o) /U (u)";
    s.encryptRef = Repeated("5 ", kLong) + "0 R";
    cases.push_back({"long encryption reference", "5 ", s, {}});
  }
  {
    PdfParts s;
    s.encrypt = "/Filter /Standard /V 1 /R 2 /O <" + Repeated("0A", kLong) + "> /U (u) /P -44";
    cases.push_back({"long value in the encryption dictionary", "0A", s, {3, 5, 7}});
  }
  {
    PdfParts s;  // the outline reference behind a long name: the outline object is not found
    s.catalogEntries = "/Outlines /" + Repeated("N", kLong) + " 3 0 R";
    cases.push_back({"long name before the outline reference", "N", s, {}});
  }
  {
    PdfParts s;
    s.catalogEntries = "/" + Repeated("K", kLong) + " true /Outlines 3 0 R";
    cases.push_back({"long key in the catalog", "K", s, {}});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.pdf.fillerBefore = 2 * kLong;
    c.pdf.fillerUnit = c.unit;
    EXPECT_EQ(Raised(Build(c.pdf), "100"), c.codes);
  }
}

// An object stream as writers put it: the header of number and offset pairs, then the
// objects, deflated.
struct ObjectStream {
  std::vector<std::pair<int, std::string>> objects;
  // The dictionary in the writer's own order and spacing; {N}, {F} and {L} stand for the
  // values of /N, /First and /Length.
  std::string dictionary = " /Type /ObjStm /N {N} /First {F} /Length {L} /Filter /FlateDecode ";
  std::string afterKeyword = "\n";  // the line end after "stream"
  std::size_t blankMiB = 0;          // blanks that follow the last object
  enum class Damage { None, Corrupt, Truncated } damage = Damage::None;
};

// bytes deflated, then blankMiB mebibytes of blanks. Each mebibyte is deflated once with the
// history reset before it, so that its bytes can repeat: a gigabyte costs a megabyte.
std::string Deflate(const std::string& bytes, std::size_t blankMiB = 0) {
  z_stream z{};
  EXPECT_EQ(deflateInit(&z, Z_BEST_COMPRESSION), Z_OK);
  std::string out;
  auto step = [&](const std::string& in, int flush) {
    std::string part(deflateBound(&z, uLong(in.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(part.data());
    z.avail_out = uInt(part.size());
    EXPECT_NE(deflate(&z, flush), Z_STREAM_ERROR);
    part.resize(part.size() - z.avail_out);
    return part;
  };
  out = step(bytes, Z_FULL_FLUSH);
  uLong adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()));
  if (blankMiB > 0) {
    const std::string blanks(1u << 20, ' ');
    const std::string run = step(blanks, Z_FULL_FLUSH);
    const uLong runAdler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(blanks.data()), uInt(blanks.size()));
    for (std::size_t i = 0; i < blankMiB; ++i) {
      out += run;
      adler = adler32_combine(adler, runAdler, z_off_t(blanks.size()));
    }
  }
  out += step({}, Z_FINISH);
  deflateEnd(&z);
  for (int i = 0; i < 4; ++i) out[out.size() - 1 - i] = char((adler >> (8 * i)) & 0xff);  // the whole data's sum
  return out;
}

std::string Stream(int number, const ObjectStream& s) {
  std::string head, body;
  for (const auto& [object, text] : s.objects) {
    head += std::to_string(object) + " " + std::to_string(body.size()) + " ";
    body += text + "\n";
  }
  std::string data = Deflate(head + body, s.blankMiB);
  if (s.damage == ObjectStream::Damage::Corrupt)
    for (std::size_t i = 2; i < data.size(); i += 3) data[i] = char(data[i] ^ 0x5a);
  if (s.damage == ObjectStream::Damage::Truncated) data.resize(data.size() / 2);
  std::string dictionary = s.dictionary;
  for (const auto& [mark, value] : {std::pair<std::string, std::size_t>{"{N}", s.objects.size()},
                                    {"{F}", head.size()}, {"{L}", data.size()}})
    dictionary.replace(dictionary.find(mark), mark.size(), std::to_string(value));
  return std::to_string(number) + " 0 obj\n<<" + dictionary + ">>\nstream" + s.afterKeyword + data +
         "\nendstream\nendobj\n";
}

// A PDF 1.5 file of object streams behind a cross-reference stream naming the catalog; plain
// objects of the parts (the page tree, an encryption dictionary) stand between the streams.
std::string CompressedPdf(const std::string& streams, const std::string& root = "1 0 R", PdfParts s = {}) {
  s.header = "%PDF-1.5";
  s.eol = "\n";
  s.catalogObject = false;
  s.outlineObject = false;
  s.trailer = false;
  s.extraObjects = streams + s.extraObjects;
  std::string xref = "9 0 obj\n<< /Type /XRef /Size 10 /Root " + root;
  if (!s.encrypt.empty()) xref += " /Encrypt 5 0 R";
  xref += " /W [1 2 1] /Length 4 >>\nstream\n\x01\x02\x03\x04\nendstream\nendobj\nstartxref\n0\n%%EOF\n";
  return Build(s) + xref;
}

TEST_F(PdfInspectTest, CatalogAndOutlineInObjectStreams) {
  const std::string catalog = "<< /Type /Catalog /Pages 2 0 R /Outlines 3 0 R >>";
  const std::string outline = "<< /Type /Outlines /First 6 0 R /Last 6 0 R /Count 2 >>";
  const std::string outline0 = "<< /Type /Outlines /Count 0 >>";
  const std::string item = "<< /Title (1 Outline) /Parent 3 0 R /Count 0 >>";
  auto one = [](std::vector<std::pair<int, std::string>> objects) {
    ObjectStream s;
    s.objects = std::move(objects);
    return s;
  };
  struct Case {
    std::string what;
    std::string pdf;
    std::vector<int> codes;
  };
  std::vector<Case> cases;
  cases.push_back({"catalog and outline in one stream", CompressedPdf(Stream(8, one({{1, catalog}, {3, outline}}))), {}});
  cases.push_back({"outline count 0", CompressedPdf(Stream(8, one({{1, catalog}, {3, outline0}}))), {1}});
  cases.push_back({"catalog without outlines",
                   CompressedPdf(Stream(8, one({{1, "<< /Type /Catalog /Pages 2 0 R >>"}, {3, outline}}))), {1}});
  // The catalog's text ends where the next object begins: the next one's entries are not its own.
  cases.push_back({"outlines named only by the next object",
                   CompressedPdf(Stream(8, one({{1, "<< /Type /Catalog >>"}, {7, "<< /Outlines 3 0 R >>"}}))), {1}});
  cases.push_back({"outline in an earlier stream than the catalog",
                   CompressedPdf(Stream(7, one({{3, outline0}, {6, item}})) + Stream(8, one({{1, catalog}}))), {1}});
  cases.push_back({"outline in a later stream",
                   CompressedPdf(Stream(7, one({{1, catalog}})) + Stream(8, one({{6, item}, {3, outline}}))), {}});
  {
    PdfParts plainOutline;  // the outline has a header of its own
    plainOutline.outlineCount = "/Count 0";
    plainOutline.extraObjects = "3 0 obj\n<< /Type /Outlines /Count 0 >>\nendobj\n";
    cases.push_back({"plain outline of a compressed catalog",
                     CompressedPdf(Stream(8, one({{1, catalog}})), "1 0 R", plainOutline), {1}});
  }
  {
    // A plain catalog whose outline is compressed; a plain outline wins over a compressed one.
    PdfParts s;
    s.eol = "\n";
    s.outlineObject = false;
    s.extraObjects = Stream(8, one({{3, outline0}}));
    cases.push_back({"compressed outline of a plain catalog, count 0", Build(s), {1}});
    s.extraObjects = Stream(8, one({{3, outline}}));
    cases.push_back({"compressed outline of a plain catalog", Build(s), {}});
    s.outlineObject = true;
    s.extraObjects = Stream(8, one({{3, outline0}}));
    cases.push_back({"plain and compressed outline", Build(s), {}});
  }
  {
    // The dictionaries of other writers: no blanks, the keys before /Type, CR LF after "stream".
    ObjectStream s = one({{1, catalog}, {3, outline}});
    s.dictionary = "/Filter/FlateDecode/First {F}/Length {L}/N {N}/Type/ObjStm/Extends 7 0 R";
    s.afterKeyword = "\r\n";
    cases.push_back({"writer's own dictionary", CompressedPdf(Stream(8, s)), {}});
  }
  // A later stream holds the version of an incremental save.
  cases.push_back({"catalog saved again without outlines",
                   CompressedPdf(Stream(7, one({{1, catalog}, {3, outline}})) +
                                 Stream(8, one({{1, "<< /Type /Catalog /Pages 2 0 R >>"}}))),
                   {1}});
  // Objects in streams have generation 0.
  cases.push_back({"catalog reference of generation 1",
                   CompressedPdf(Stream(8, one({{1, catalog}, {3, outline}})), "1 1 R"), {1}});
  for (const auto damage : {ObjectStream::Damage::Corrupt, ObjectStream::Damage::Truncated}) {
    ObjectStream s = one({{3, outline}, {1, catalog}});
    s.damage = damage;
    cases.push_back({damage == ObjectStream::Damage::Corrupt ? "corrupt stream" : "truncated stream",
                     CompressedPdf(Stream(8, s)), {1}});
  }
  {
    ObjectStream s;
    s.objects = {{1, catalog}};
    s.dictionary = " /Type /ObjStm /N {N} /First {F} /Length {L} /Filter /FlateDecode /DecodeParms << /Predictor 12 >> ";
    cases.push_back({"stream with a predictor", CompressedPdf(Stream(8, s)), {1}});
    s.dictionary = " /Type /ObjStm /N {N} /First {F} /Length {L} /Filter /LZWDecode ";
    cases.push_back({"stream of another filter", CompressedPdf(Stream(8, s)), {1}});
  }
  cases.push_back({"stream shorter than its header",
                   CompressedPdf("8 0 obj\n<< /Type /ObjStm /N 1 /First 4 /Length 8 /Filter /FlateDecode >>\nstream\n"
                                 "x\x9c\x03\x00\x00\x00\x00\x01\nendstream\nendobj\n"),
                   {1}});
  {
    // The streams of an encrypted file are encrypted: never read, whatever they seem to hold.
    PdfParts s;
    s.encrypt = "/Filter /Standard /V 1 /R 2 /P -44 /O (o) /U (u)";
    s.outlineObject = false;
    cases.push_back({"encrypted", CompressedPdf(Stream(8, one({{1, catalog}, {3, outline}})), "1 0 R", s), {1, 3, 5, 7}});
    // A direct encryption dictionary gives no code of its own, but its streams are not read either.
    cases.push_back({"encryption dictionary in the cross-reference stream",
                     CompressedPdf(Stream(8, one({{1, catalog}, {3, outline}})),
                                   "1 0 R /Encrypt<</Filter/Standard/V 1/R 2/P -44>>"),
                     {1}});
  }
  // Inflate bombs: a stream whose last object, the catalog, runs on for a gigabyte is not read
  // past the limit of a stream; after such streams have spent the limit of the pass, a sound one
  // is not read either.
  {
    ObjectStream bomb = one({{3, outline}, {1, catalog}});
    bomb.blankMiB = 1024;
    cases.push_back({"catalog that inflates to a gigabyte", CompressedPdf(Stream(8, bomb)), {1}});
    bomb.blankMiB = 3;
    std::string bombs;
    for (int i = 0; i < 16; ++i) bombs += Stream(7, bomb);
    const std::string sound = Stream(8, one({{1, catalog}, {3, outline}}));
    cases.push_back({"bombs before a sound stream", CompressedPdf(bombs + sound), {1}});
    cases.push_back({"a bomb before a sound stream", CompressedPdf(Stream(7, bomb) + sound), {}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Raised(c.pdf, "100"), c.codes);
  }
}

// A file bigger than a block is read at most three times, wherever its catalog and outline
// lie: a stream of object streams or not, the scan finds both within its three passes.
TEST_F(PdfInspectTest, LargeFileReadAtMostThreeTimes) {
  // A file in memory that counts the bytes the scan takes out of it.
  struct CountingBuffer : std::stringbuf {
    using std::stringbuf::stringbuf;
    std::streamsize xsgetn(char* s, std::streamsize n) override {
      const std::streamsize got = std::stringbuf::xsgetn(s, n);
      taken += std::size_t(got);
      return got;
    }
    std::size_t taken = 0;
  };
  const std::string catalog = "<< /Type /Catalog /Pages 2 0 R /Outlines 3 0 R >>";
  const std::string outline = "<< /Type /Outlines /First 6 0 R /Last 6 0 R /Count 2 >>";
  const std::string outline0 = "<< /Type /Outlines /Count 0 >>";
  auto stream = [](std::vector<std::pair<int, std::string>> objects) {
    ObjectStream s;
    s.objects = std::move(objects);
    return Stream(8, s);
  };
  PdfParts large;
  large.fillerBefore = 3 * kPdfBlockSize;
  PdfParts largeLf = large;  // the line ends of the object streams' writers
  largeLf.eol = "\n";
  struct Case {
    std::string what;
    std::string pdf;
    std::vector<int> codes;  // of the scan, no size row
  };
  std::vector<Case> cases;
  cases.push_back({"plain catalog and outline", Build(large), {}});
  cases.push_back({"catalog and outline compressed", CompressedPdf(stream({{1, catalog}, {3, outline}}), "1 0 R", large), {}});
  cases.push_back({"compressed outline of count 0", CompressedPdf(stream({{1, catalog}, {3, outline0}}), "1 0 R", large), {1}});
  {
    PdfParts s = largeLf;  // a plain catalog whose outline is compressed
    s.outlineObject = false;
    s.extraObjects = stream({{3, outline}});
    cases.push_back({"plain catalog, compressed outline", Build(s), {}});
    s.extraObjects = stream({{3, outline0}});
    cases.push_back({"plain catalog, compressed outline of count 0", Build(s), {1}});
  }
  {
    PdfParts s = large;  // a compressed catalog whose outline has a header of its own
    s.extraObjects = "3 0 obj\n<< /Type /Outlines /Count 0 >>\nendobj\n";
    cases.push_back({"compressed catalog, plain outline", CompressedPdf(stream({{1, catalog}}), "1 0 R", s), {1}});
  }
  cases.push_back({"catalog found nowhere", CompressedPdf(stream({{7, catalog}}), "1 0 R", large), {1}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.pdf.size(), 3 * kPdfBlockSize);
    CountingBuffer file(c.pdf, std::ios::in | std::ios::binary);
    std::istream in(&file);
    const pdf::PdfScan scan = pdf::ScanPdf(in);
    ASSERT_EQ(scan.status, PdfInspectStatus::Inspected);
    std::vector<int> codes;
    for (int code = 0; code < int(scan.failed.size()); ++code)
      if (scan.failed[code]) codes.push_back(code);
    EXPECT_EQ(codes, c.codes);
    EXPECT_LE(file.taken, 3 * c.pdf.size());
  }
}

// The scan keeps its buffers from file to file: a file read whole after one of many blocks
// (and the other way round) is judged by its own bytes, not by what a buffer still holds.
TEST_F(PdfInspectTest, EachFileJudgedByItsOwnBytesWhateverCameBefore) {
  PdfParts withOutline;
  PdfParts noOutline;
  noOutline.catalogEntries = "";
  PdfParts largeWithOutline = withOutline;
  largeWithOutline.fillerBefore = kPdfBlockSize + 100;
  PdfParts largeNoOutline = noOutline;
  largeNoOutline.fillerBefore = kPdfBlockSize - 100;  // the catalog straddles the block boundary
  PdfParts smallFiller = noOutline;
  smallFiller.fillerBefore = 30'000;
  struct Case {
    std::string what;
    std::string pdf;
    std::vector<int> codes;
  };
  const std::vector<Case> files = {
      {"small, outline", Build(withOutline), {}},
      {"large, no outline", Build(largeNoOutline), {1}},
      {"small, no outline", Build(noOutline), {1}},
      {"large, outline", Build(largeWithOutline), {}},
      {"small filler, no outline", Build(smallFiller), {1}},
      {"small, outline again", Build(withOutline), {}},
      {"large, outline again", Build(largeWithOutline), {}},
      {"large, no outline again", Build(largeNoOutline), {1}},
  };
  for (const Case& c : files) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Raised(c.pdf, "100"), c.codes);
  }
}

TEST_F(PdfInspectTest, SizeLimitAtAndAboveTheLimit) {
  const std::string pdf = Build({});
  const std::string atLimit = pdf + std::string(1'048'576 - pdf.size(), '%');
  EXPECT_EQ(Raised(atLimit, "1"), std::vector<int>{});
  EXPECT_EQ(Raised(atLimit + "%", "1"), std::vector<int>{19});

  std::vector<TPDFErrTbl> rows;
  const PdfInspectOutcome outcome = InspectPdf(Write(pdf), 1, "a.pdf", "abc", rows);
  EXPECT_FALSE(outcome.sizeChecked);
  EXPECT_EQ(rows.size(), 15u);  // every code row, no size row

  // limit x 1 MiB beyond 32 bits, and beyond 64 bits
  EXPECT_EQ(PdfSizeWithinLimit(Write(pdf), "4096"), true);
  EXPECT_EQ(PdfSizeWithinLimit(Write(pdf), "8796093022208"), true);
  EXPECT_EQ(PdfSizeWithinLimit(Write(pdf), "0"), false);
  EXPECT_EQ(PdfSizeWithinLimit(Write(pdf), "5MB"), std::nullopt);
  EXPECT_EQ(TextOf(PdfFinding(19, "5")),
            "【注意】PDFのファイルサイズが5MBを超えています。PDFのファイルサイズは受発注者協議により決定してください。");
}

TEST_F(PdfInspectTest, FilesThatCannotBeJudgedFailWithoutRows) {
  std::vector<TPDFErrTbl> rows;
  EXPECT_EQ(InspectPdf(dir_ / "missing.pdf", 1, "missing.pdf", "5", rows).status, PdfInspectStatus::CannotOpen);
  PdfParts noTrailer;
  noTrailer.trailer = false;
  EXPECT_EQ(InspectPdf(Write(Build(noTrailer)), 1, "a.pdf", "5", rows).status, PdfInspectStatus::NoCatalog);
  EXPECT_EQ(InspectPdf(Write("%PDF-1.4\rtrailer\r<< /Size 1 >>\r%%EOF\r"), 1, "a.pdf", "5", rows).status,
            PdfInspectStatus::NoCatalog);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(PdfFailureMessage("R1.PDF"), "R1.PDFのチェックに失敗しました。");
}

TEST(PdfResults, GridListsFindingsSortedByNameKeepingCodeOrder) {
  std::vector<TPDFErrTbl> table = {
      {1, "", "", "b.pdf", 3}, {1, "", "", "b.pdf", 0}, {1, "", "", "b.pdf", 5},
      {2, "", "", "a.pdf", 1}, {1, "", "", "a.pdf", 19},
  };
  GridModel grid;
  grid.SetCell(0, 0, "ファイル名");
  grid.SetCell(0, 1, "メッセージ");
  grid.SetRowCount(4);
  grid.SetCell(3, 0, "stale");
  Engine engine;
  ShowPdfResults(engine, table, grid, "7");
  ASSERT_EQ(grid.RowCount(), 5u);
  EXPECT_EQ(grid.Cell(0, 0), "ファイル名");
  EXPECT_EQ(grid.Cell(1, 0), "a.pdf");
  EXPECT_EQ(grid.Cell(1, 1), TextOf(PdfFinding(1, "7")));
  EXPECT_EQ(grid.Id(1), "PDF/NO_BOOKMARKS");
  EXPECT_EQ(grid.Cell(2, 1), TextOf(PdfFinding(19, "7")));
  EXPECT_EQ(grid.Cell(3, 0), "b.pdf");
  EXPECT_EQ(grid.Cell(3, 1), "標準パスワードセキュリティが設定されています。");
  EXPECT_EQ(grid.Cell(4, 1), "文書変更が許可されていません。");

  std::vector<TPDFErrTbl> none = {{1, "", "", "c.pdf", 0}};
  ShowPdfResults(engine, none, grid, "7");
  ASSERT_EQ(grid.RowCount(), 2u);
  EXPECT_EQ(grid.Cell(1, 0), "");
  EXPECT_EQ(grid.Id(1), "");
  // A code the inspection never raises has no finding of the catalogue.
  EXPECT_EQ(PdfFinding(2, "7").id, "PDF/2");
  EXPECT_EQ(TextOf(PdfFinding(2, "7")), "");
}

}  // namespace
}  // namespace varnel::engine
