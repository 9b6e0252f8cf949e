#pragma once
// The command line of qm8300-radio.
#include "PtyRadio.h"
#include "RadioProtocol.h"
#include "RadioSeries.h"

#include <QString>
#include <QStringList>

namespace qm::emulator {

struct EmulatorOptions {
    RadioIdentity identity;
    FaultPlan faults;
    FactoryModeWords factory;
    PtyOptions line;
    QString imageFile;   // memory at start; blank (0xFF) when empty
    QString saveFile;    // memory written here when the radio stops
    QString registerIni; // mysetup.ini to register the line in
    int comNumber = 0;   // COM number to register it under
    // Series mode (--series): the radios, swapped on SIGUSR1 or swapAfterMs after their data.
    bool series = false;
    SeriesPlan seriesPlan;
    int swapGapMs = 2000; // the line stays quiet at least this long between two radios
    int swapAfterMs = 0;  // 0: swap on SIGUSR1 only
};

// In series mode, the file a radio's memory is saved to: saveFile with "{serial}" replaced.
QString SeriesSaveFile(const QString& saveFile, const QByteArray& serial);

struct ParsedEmulatorOptions {
    EmulatorOptions options;
    bool help = false;
    QString error; // wrong use; empty when the options are good
};

ParsedEmulatorOptions ParseEmulatorOptions(const QStringList& args);
QString EmulatorUsage();

} // namespace qm::emulator
