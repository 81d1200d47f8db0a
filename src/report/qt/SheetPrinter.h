#pragma once
// The calculation sheet on pages: a title block on every page, the sections
// one after another, tables broken only between rows with their headers
// repeated, numbers right-aligned.
#include "report/CalcSheet.h"

#include <QPageSize>
#include <QString>

class QPagedPaintDevice;

namespace kestro {

/// Lays the sheet out on the device's pages; false when painting cannot start.
bool paintCalcSheet(QPagedPaintDevice& device, const CalcSheet& sheet);

/// The sheet as a PDF file, written whole or not at all, portrait on the paper
/// given. Returns an error text, empty on success.
std::string writeCalcSheetPdf(const std::string& path, const CalcSheet& sheet,
                              QPageSize::PageSizeId paper = QPageSize::A4);

} // namespace kestro
