#pragma once
// Documents the tests write, with a fixed creation time.
#include "pdf/pdf_print.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace pdftest {

// The creation time every test document carries: 2026-03-04 05:06:07.
QDateTime fixedTime();

// A writer with the fixed time and a page of `page` PDF units.
void prepare(pdf::TPDFPrint& writer, QSize page = QSize(788, 1044));

// A plain image of one colour.
QImage solidImage(QSize size, QColor colour = Qt::white);

// `pages` pages, each with one `image` placed at 0,0; the finished bytes.
QByteArray documentOfPages(int pages, QSize image = QSize(768, 1014), QSize page = QSize(788, 1044),
                           const QString& title = QStringLiteral("Sample"));

} // namespace pdftest
