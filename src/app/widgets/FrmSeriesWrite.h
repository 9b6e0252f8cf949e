#pragma once
// Program > Write to Series of Radios...: writes the document to one radio after another on
// the stored port, each with the safety steps chosen here, and logs every radio.
//
// The plan written is the document as it is in memory when the window opens (the value still
// being edited in an editor window included), also when it has changes not saved or no file
// yet: the window names it so, and, being modal, keeps it from changing during the series.
//
// Controls (object names): TextPlan and TextBand (the plan's file name and band), CheckBackup
// and CheckVerify (the safety steps, ticked as the Setup menu's Backup before Write and
// Verify after Write are), TextLogFile (the log file, chosen in the save dialog that Start
// opens), GridLog (a line per radio), LabelStatus (what the series is doing; a screen reader
// reads it as its name), ProgressStep (the progress of the step under way), LabelCount
// ("12 written, 1 failed"), CommandStart, CommandStop (ends the series after the radio in
// progress) and CommandClose. No button is the default: Enter never starts a series.
// Closing the window (Close, Esc, the title bar) while a series runs asks first; Yes stops
// after the radio in progress and closes then.
#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace qm {

struct AppContext;
class LinkEngine;

class FrmSeriesWrite : public QDialog {
    Q_OBJECT
public:
    // engine: the link on the stored port the series runs on, idle while the window is open.
    FrmSeriesWrite(AppContext& ctx, LinkEngine& engine, QWidget* parent = nullptr);
    ~FrmSeriesWrite() override;

    bool running() const;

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
    void CommandStart_Click();
    void CommandStop_Click();
    // Whether the window may close now; while a series runs, asks, and on Yes stops it and
    // closes once it has ended.
    bool mayClose();
    void showStatus(const QString& status);
    void showCount(int written, int failed);
    void showRunning(bool running);
    // The log file proposed at Start: the backup folder's series_DATE_TIME.csv.
    QString proposedLogFile() const;

    AppContext& ctx;
    LinkEngine& m_engine;
    bool m_closeWhenEnded = false;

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
