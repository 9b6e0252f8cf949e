#pragma once
// The document that did not come from a file or a radio: computed initial values, then the
// template data file of the program's Init folder over them.
//
//   <programFolder>/Init/<band flag>_QM-8300_New.dat   start-up and "New"
//   <programFolder>/Init/<band flag>_QM-8300.dat       "Initial Setting" (factory template)
#include "model/RadioDocument.h"

#include <QDate>
#include <QString>
#include <array>

namespace qm {

struct AppContext;
struct DocumentState;

// One row of the default test frequency table: band text, limits in MHz and the six receive
// and transmit frequencies as decimal texts ("155.05").
struct TestFrequencyRow {
    QString bandText;
    double lower;
    double upper;
    std::array<QString, 6> rx;
    std::array<QString, 6> tx;
};

// The six rows, computed from the band limits.
const std::array<TestFrequencyRow, 6>& DefaultTestFrequencyTable();
// The row whose band text equals the first 13 characters of bandText, else row 0.
int TestFrequencyRowFor(const QString& bandText);

// Display form of the initial frequency of channel 1 of group 0..5.
QString InitialChannelFrequency(int group);

// Every member of the document at its initial value: one channel 1 per group, the option
// values, the settings blocks and lists, the test frequencies of the band row, and the model
// record of the current state with the creation date today.
RadioDocument InitialDocument(const DocumentState& state, const QDate& today);

// Template path for the current band: "_New" template, or the factory template.
QString TemplatePath(const AppContext& ctx, bool factory);

// Start-up: HasNoFile, "new.dat", no link operation; the initial values; the information
// record cleared; the "_New" template over them; the model record of the current state;
// SavedDocument := RadioDocument, so the new document counts as not modified.
void InitialiseNewDocument(AppContext& ctx, const QDate& today);
void InitialiseNewDocument(AppContext& ctx); // today from the system clock

// The core of the "New" command: the "_New" template over the document (CurrentFilePath and
// HasNoFile stay as they are).
void LoadNewTemplate(AppContext& ctx);
// The core of the "Initial Setting" command: the factory template over the document.
void LoadFactoryTemplate(AppContext& ctx);

} // namespace qm
