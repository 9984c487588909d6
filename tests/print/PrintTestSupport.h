#pragma once
// What the print tests read from the PDF files a printer queue delivers:
// the words of each page where pdftotext places them, and pages as images
// for the bar-code reader.

#include "PdfTestSupport.h"

#include <QImage>
#include <QList>

constexpr double PointsPerCm = 72 / 2.54;

// The words of every page, page 1 first.
QList<QList<WordBox>> PdfPageWords(const QByteArray& APdf);
// The first word with this text on the page, or nullptr.
const WordBox* FindWord(const QList<WordBox>& AWords, const QString& AText);
// Page APage (from 1) at ADpi by poppler's cairo backend.
QImage RenderPdfPage(const QByteArray& APdf, int APage, int ADpi);
// The number of pages pdfinfo counts and the first page's size in points.
int PdfPageCount(const QByteArray& APdf);
QSizeF PdfPageSize(const QByteArray& APdf);
