#pragma once
// The print list window: what to print, and the printing itself.
//
// Controls (object names): Check1 and Check2 the channel information, each with a range of
// groups From (Text1, Text3) -- To (Text2, Text4) under Label1; Check3 the optional features;
// Check4 the local information (the message lines); Check5 the embedded message (the
// information record of the last information read; disabled when there was none);
// Command1 "Select All", Command2 "Clear All"; Command3 "Setup" (page setup), CommandPreview
// "Preview" (print preview), Command4 "OK" (print dialog), Command5 "Cancel".
//
// A range field holds a group letter A..F; an empty From means A and an empty To means F.
// Groups without channels are left out of the report. The report goes to the chosen system
// printer, or to a PDF file ("Print to File (PDF)"), which is saved safely.
#include "report/ReportChoice.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace qm {

struct AppContext;
struct Report;

class FrmPrintList : public QDialog {
    Q_OBJECT
public:
    FrmPrintList(AppContext& ctx, QWidget* parent = nullptr);
    ~FrmPrintList() override;

    // What the boxes and ranges choose; nullopt after telling the user why there is nothing
    // to print (no box ticked, a range that is no range).
    std::optional<ReportChoice> checkedChoice();
    // The printer the page setup, the preview and the print dialog work on.
    QPrinter& printer() { return *m_printer; }

private:
    void buildControls();
    void setDefaults();
    void Command1_Click(); // Select All
    void Command2_Click(); // Clear All
    void Command3_Click(); // Setup
    void Command4_Click(); // OK
    void CommandPreview_Click();
    std::optional<Report> reportToPrint();
    // The report on printer: a PDF file is rendered in memory and saved safely, anything
    // else is painted on the printer. False (and the cause told) when it failed.
    bool printReport(const Report& report, QPrinter& printer);

    AppContext& ctx;
    std::unique_ptr<QPrinter> m_printer;
    std::array<QCheckBox*, 5> Check{};
    std::array<QLineEdit*, 4> Text{};
    std::array<QPushButton*, 5> Command{};
    QPushButton* CommandPreview = nullptr;
};

} // namespace qm
