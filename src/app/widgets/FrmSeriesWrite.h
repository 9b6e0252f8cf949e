#pragma once
// Program > Write to Series of Radios...: writes the document to one radio after another on
// the stored port, each with the safety steps chosen here, and logs every radio (SeriesWrite
// runs the series; this window shows it).
//
// The plan written is the document as it is in memory when the window opens (the value still
// being edited in an editor window included), also when it has changes not saved or no file
// yet: the window names it so, and, being modal, keeps it from changing during the series.
//
// Controls (object names): TextPlan and TextBand (the plan's file name and band), CheckBackup
// and CheckVerify (the safety steps, ticked as the Setup menu's Backup before Write and
// Verify after Write are; a choice here holds for this window only), TextLogFile (the log
// file, chosen in the save dialog that Start opens, proposed in the backup folder), GridLog
// (a line per radio of the log; a log chosen again goes on, its earlier lines shown first),
// LabelStatus (what the series is doing, with the step under way and its progress; a screen
// reader reads it as its name), ProgressStep (the bar of that step), LabelCount ("12 written,
// 1 failed", the radios of this run), CommandStart, CommandStop (ends the series after the
// radio in progress) and CommandClose. The timer SeriesTimer paces the tries for a radio.
// No button is the default: Enter never starts a series. Closing the window (Close, Esc, the
// title bar) while a series runs asks first; Yes stops after the radio in progress and
// closes once the series has ended.
//
// The window has a link of its own on the stored port (the main window's is idle while it is
// open); the port the settings search finds is stored as after any search.
#include "app/SeriesWrite.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace qm {

struct AppContext;
class LinkEngine;
class PortSource;
class SerialTransport;
class WaitTimer;

class FrmSeriesWrite : public QDialog {
    Q_OBJECT
public:
    // ports: where the settings search looks, as for the main window's transfers.
    FrmSeriesWrite(AppContext& ctx, PortSource& ports, QWidget* parent = nullptr);
    ~FrmSeriesWrite() override;

    // The firmware question started another program version during the series: the program
    // ends now (the main window's end at once).
    std::function<void()> onOtherVersionStarted;

    bool running() const;
    const SeriesWrite& series() const { return *m_series; }

protected:
    void reject() override;

private:
    enum Column {
        ColNumber,
        ColTime,
        ColSerial,
        ColModel,
        ColBand,
        ColFirmware,
        ColResult,
        ColBackup,
        ColumnCount
    };

    void buildWindow();
    void ChangShowByLanguage();
    void connectSeries();
    void CommandStart_Click();
    void CommandStop_Click();
    // Whether the window may close now; while a series runs, asks, and on Yes stops it and
    // closes once it has ended.
    bool mayClose();
    void seriesStatusChanged(const TextMessage& status);
    void stepBegun(WriteStep step);
    void stepProgress(int percent);
    void seriesFinished();
    void addLine(const SeriesLogLine& line);
    void showStatus(const QString& status);
    void showCount();
    void showRunning(bool running);

    AppContext& ctx;
    std::unique_ptr<SerialTransport> m_transport;
    std::unique_ptr<WaitTimer> m_waitTimer;
    std::unique_ptr<LinkEngine> m_engine;
    std::unique_ptr<WaitTimer> m_tryTimer;
    std::unique_ptr<SeriesWrite> m_series;
    bool m_closeWhenEnded = false;
    // The series' status while a radio is written, and the step under way then.
    QString m_seriesStatus;
    std::optional<WriteStep> m_step;
    WriteSafety m_steps; // the steps of each radio of the series under way

    QLabel* LabelPlan;
    QLineEdit* TextPlan;
    QLabel* LabelBand;
    QLineEdit* TextBand;
    QCheckBox* CheckBackup;
    QCheckBox* CheckVerify;
    QLabel* LabelLogFile;
    QLineEdit* TextLogFile;
    QLabel* LabelLog;
    QTableWidget* GridLog;
    QLabel* LabelStatus;
    QProgressBar* ProgressStep;
    QLabel* LabelCount;
    QPushButton* CommandStart;
    QPushButton* CommandStop;
    QPushButton* CommandClose;
};

} // namespace qm
