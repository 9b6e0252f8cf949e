#pragma once
// The factory tool's settings in mysetup.ini, the file the programming program uses too:
//
//   <installation folder>/language/mysetup.ini
//   [language]  comPort      serial port number (written back when the user picks a port)
//               Handshaking  0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both
//               StopBit      1 or 2
//   [factory]   EntryWord    the radio's entry word of its factory information mode,
//                            7 upper-case letters (default SERVICE)
//               EntryAnswer  the two letters of its answer, which 0x06 follows (default SV)
//   [SerialPorts]            COM numbers of the devices (common/PortDirectory.h)
//
// A missing key or a value that is no number (or out of range) reads as the default. When
// the installation's language folder cannot be written, the per-user copy the programming
// program uses (~/.config/QM_8300/mysetup.ini) is taken, seeded from the installation's file.
#include "infotool/ToolTexts.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qm::infotool {

// A value of the file that could not be used: the message (of the tool's table) and its text
// with the value, the file and the default taken instead.
struct ToolProblem {
    ToolText id;
    QString text;
};

struct ToolSettings {
    QString settingsFile;
    int comPort = 1;
    int handshaking = 0;
    int stopBits = 1;
    QByteArray entryWord;   // 7 upper-case letters
    QByteArray entryAnswer; // 2 upper-case letters
    // Messages about values of the file that could not be used (shown at start).
    QList<ToolProblem> problems;
};

// The settings file for the program file at programFilePath (see above).
QString ResolveToolSettingsFile(const QString& programFilePath);

ToolSettings LoadToolSettings(const QString& settingsFile);

// Writes comPort. Empty when it was written; otherwise why not ("path: cause").
QString SaveToolPort(const QString& settingsFile, int port);

// n upper-case ASCII letters A..Z.
bool IsUpperLetters(const QByteArray& text, int n);

} // namespace qm::infotool
