#pragma once
// The pictures of the installation, drawn by our own code: the splash pictures StartE.jpg
// (English) and StartC.jpg (Chinese), and the background tiles PIC/BK_1.jpg (English) and
// PIC/BK_2.jpg (Chinese) of the main window's client area.
#include <QImage>
#include <QString>

namespace qm::installdata {

constexpr int kSplashWidth = 480;
constexpr int kSplashHeight = 300;
constexpr int kTileSize = 128;

// The splash for languageId 1 (English) or 2 (Chinese).
QImage DrawSplash(int languageId);
// The background tile for languageId 1 or 2: a quiet pattern with the model name.
QImage DrawBackgroundTile(int languageId);

// The font family used for Chinese texts; empty when no CJK font is installed.
QString ChineseFontFamily();

} // namespace qm::installdata
