#pragma once
// The document the print tests print: channels in groups A and C only (added out of channel
// order, with an emergency channel each), options with values of their own, and two message
// lines; and the text of a PDF read back with pdftotext (poppler-utils, which ./dev installs).
#include "model/AppContext.h"

#include <QString>

namespace qm::test {

namespace printdoc {
// Group A: channel 7 (the emergency channel, transmit apart), channel 2 (BUSY on).
inline const QString kA7Rx = QStringLiteral("28.015000");
inline const QString kA7Tx = QStringLiteral("28.115000");
inline const QString kA2Rx = QStringLiteral("29.125000");
// Group C: channel 60 (the emergency channel) and channel 11.
inline const QString kC60Rx = QStringLiteral("29.695000");
inline const QString kC11Rx = QStringLiteral("28.305000");
inline const QString kLine1 = QStringLiteral("CQ CQ DE QM8300 KAVEL");
inline const QString kLine2 = QStringLiteral("  73 AND GOOD DX");
} // namespace printdoc

// A new document in ctx, then the channels, options and lines above: Tot at 120 s, scan
// mode "Time Scan", LSB off.
void MakePrintDocument(AppContext& ctx);

// The text of the PDF file at path (pdftotext -layout); fails the test when it cannot be read.
QString PdfText(const QString& path);
// pdfinfo's lines for the PDF file at path; fails the test when it cannot be read.
QString PdfInfo(const QString& path);

} // namespace qm::test
