#pragma once
// The template data files of the installation's Init folder, built from the initial values
// by the same engine the programs use:
//   <band>_QM-8300_New.dat  the start-up document of that band (initial values only);
//   <band>_QM-8300.dat      the factory template of "Initial Setting": the start-up document
//                           with a channel plan of common 10-metre frequencies in group A.
#include <QString>

namespace qm::installdata {

// One channel of the factory plan; txMHz empty means transmit on the receive frequency.
struct PlannedChannel {
    int channelNo;
    const char* rxMHz;
    const char* txMHz;
};

// Writes both templates of band flag 0 or 1 into initFolder. On failure returns false and
// sets error.
bool WriteTemplates(const QString& initFolder, int bandFlag, QString& error);

} // namespace qm::installdata
