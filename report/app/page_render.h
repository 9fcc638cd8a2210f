#pragma once
// Drawing the report's pages with QPainter: onto a PDF file, a printer or a preview.
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>

#include <filesystem>
#include <string>
#include <vector>

#include "report/page_model.h"

namespace varnel::report {

// Registers the Japanese font shipped in the program folder ("fonts/ipag.ttf"), once; the
// pages use it so that they look the same on every machine. False when it is missing (the
// system's fonts then serve).
bool RegisterReportFont();

// One page into the target rectangle (device coordinates), keeping the page's proportions.
void RenderPage(QPainter& painter, const Page& page, const QRectF& target);

// Every page on its own sheet of A4 landscape. False with *error when the device could
// not be painted on.
bool PaintPages(QPagedPaintDevice& device, const std::vector<Page>& pages, std::string* error);

// The pages as a PDF file: false with *error when nothing or only part of it was written;
// no partial file is left.
bool WritePdf(const std::vector<Page>& pages, const std::filesystem::path& file, std::string* error);

}  // namespace varnel::report
