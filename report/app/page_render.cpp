#include "page_render.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPen>

#include <fstream>
#include <system_error>

#include "platform/paths.h"
#include "platform/regular_file.h"
#include "report/text_fit.h"

namespace varnel::report {

namespace fs = std::filesystem;

namespace {

QString g_family;

QColor Color(std::uint32_t rgb) { return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The file ends as a whole PDF does.
bool IsCompletePdf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  char head[5] = {};
  in.read(head, 5);
  if (std::string(head, 5) != "%PDF-") return false;
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::streamoff>(in.tellg());
  const std::streamoff tail = size < 64 ? size : 64;
  std::string end(static_cast<std::size_t>(tail), '\0');
  in.seekg(size - tail);
  in.read(end.data(), tail);
  return end.find("%%EOF") != std::string::npos;
}

QFont PageFont(const PageItem& item) {
  QFont font(g_family.isEmpty() ? QStringLiteral("IPAGothic") : g_family);
  font.setPointSizeF(item.pointSize);
  font.setBold(item.bold);
  return font;
}

int HorizontalFlags(Align align) {
  return align == Align::Center ? Qt::AlignHCenter : align == Align::Right ? Qt::AlignRight : Qt::AlignLeft;
}

// The lines as they were laid out: one below the other at their pitch, the block centred
// in the rectangle or from its top. A line drawn wider than laid out (another font than the report's) is
// narrowed to its room rather than cut.
void DrawLines(QPainter& painter, const PageItem& item, const QRectF& rect, double scale) {
  QFont font = PageFont(item);
  painter.setFont(font);
  painter.setPen(Color(item.color));
  const double em = EmOf(item.pointSize) * scale;
  const double pitch = item.linePitch * scale;
  const double block = em + pitch * static_cast<double>(item.lines.size() - 1);
  const double room = rect.width() - 2 * kCellPadX * scale;
  const QFontMetricsF metrics(font, painter.device());
  double top = item.alignTop ? rect.top() + kCellPadY * scale : rect.top() + (rect.height() - block) / 2;
  for (const std::string& line : item.lines) {
    const QString text = QString::fromStdString(line);
    const double drawn = metrics.horizontalAdvance(text);
    QFont lineFont = font;
    if (drawn > room && drawn > 0) lineFont.setStretch(std::max(1, static_cast<int>(100 * room / drawn)));
    painter.setFont(lineFont);
    const QRectF at(rect.left() + kCellPadX * scale, top, room, em);
    painter.drawText(at, HorizontalFlags(item.align) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
    top += pitch;
  }
}

}  // namespace

bool RegisterReportFont() {
  if (!g_family.isEmpty()) return true;
  const fs::path file = platform::ProgramFolder() / "fonts" / "ipag.ttf";
  const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
  if (id < 0) return false;
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) return false;
  g_family = families.front();
  return true;
}

void RenderPage(QPainter& painter, const Page& given, const QRectF& target) {
  // Texts are drawn as laid out; a page that was not is laid out here.
  Page page = given;
  FitPage(page);
  const double scale = std::min(target.width() / kPageWidth, target.height() / kPageHeight);
  const QPointF origin = target.topLeft();
  const auto map = [&](const PageRect& r) {
    return QRectF(origin.x() + r.x * scale, origin.y() + r.y * scale, r.w * scale, r.h * scale);
  };
  painter.save();
  for (const PageItem& item : page.items) {
    if (!item.visible) continue;
    const QRectF rect = map(item.rect);
    if (item.fill != kNoFill) painter.fillRect(rect, Color(item.fill));
    if (!item.imageFile.empty()) {
      const QImage image(QString::fromStdString(item.imageFile));
      if (!image.isNull()) {
        QSizeF size = image.size();
        size.scale(rect.size(), Qt::KeepAspectRatio);
        const QRectF at(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2, size.width(),
                        size.height());
        painter.drawImage(at, image);
      }
    }
    if (item.border) {
      QPen pen(Color(item.color));
      pen.setWidthF(std::max(1.0, scale * 0.8));
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(rect);
    }
    if (!item.lines.empty()) DrawLines(painter, item, rect, scale);
  }
  painter.restore();
}

bool PaintPages(QPagedPaintDevice& device, const std::vector<Page>& pages, std::string* error) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&device)) {
    if (error) *error = "印刷を開始できません。";
    return false;
  }
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0 && !device.newPage()) {
      painter.end();
      if (error) *error = "ページを追加できません。";
      return false;
    }
    RenderPage(painter, pages[i], QRectF(painter.viewport()));
  }
  if (!painter.end()) {
    if (error) *error = "印刷を終了できません。";
    return false;
  }
  return true;
}

bool WritePdf(const std::vector<Page>& pages, const fs::path& file, std::string* error) {
  const std::string shown = platform::PathToUtf8(file);  // as the user gave it
  const auto fail = [&](const std::string& text) {
    if (error) *error = text;
    return false;
  };
  if (pages.empty()) return fail("出力するページがありません。" + shown);
  // Drawn into a new file beside it, which takes the name only when it is whole: a link at
  // the name is replaced, and an earlier report stays until then.
  const auto folder = platform::OutputFolder::Open(file.has_parent_path() ? file.parent_path() : fs::path("."));
  if (!folder) return fail("PDFファイル " + shown + " を作成できません。");
  const std::string name = platform::PathToUtf8(file.filename());
  // Only a file of an earlier report gives way; a folder of that name stays as it is.
  if (folder->KindOf(name) == platform::EntryKind::Other) {
    return fail("PDFファイル " + shown + " を作成できません。同じ名前のフォルダなどがあります。");
  }
  platform::NewFile pdf(*folder, name);
  if (!pdf.Opened()) return fail("PDFファイル " + shown + " を作成できません。");
  bool painted = false;
  {
    QFile device;
    if (device.open(pdf.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
      QPdfWriter writer(&device);
      writer.setResolution(600);
      writer.setTitle(QStringLiteral("チェック結果"));
      writer.setCreator(QStringLiteral("Ostrip"));
      std::string why;
      painted = PaintPages(writer, pages, &why);
    }
    painted = painted && device.flush() && device.error() == QFileDevice::NoError;
  }  // the writer has written its end here
  if (!painted || !IsCompletePdf(pdf.Path())) return fail("PDFファイル " + shown + " を書き込めませんでした。");
  switch (pdf.Commit()) {
    case platform::RegularFileWrite::Written:
      return true;
    case platform::RegularFileWrite::NotRegular:
      return fail("PDFファイル " + shown + " を作成できません。同じ名前のフォルダなどがあります。");
    default:
      return fail("PDFファイル " + shown + " を書き込めませんでした。");
  }
}

}  // namespace varnel::report
