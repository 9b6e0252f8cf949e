#pragma once
// The progress window of a read or write: caption by kind and language, the progress bar
// ProgressBar1, the label Label1, the percentage label Label2 and the button CommandCancel.
// It is shown modally; its loading starts the exchange, and only the end of the link
// operation closes it: the title bar cannot, and Cancel (or Esc) asks the operation to stop
// (what that means is the caller's, onCancel).
#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qm {

struct AppContext;

// What the window shows the progress of: a read, a write, and the two reads around a write
// that the Setup menu may turn on.
enum class ProgressKind { Read = 1, Write = 2, BackupRead = 3, VerifyRead = 4 };

class FrmProgress : public QDialog {
    Q_OBJECT
public:
    // onLoaded runs once the window is on screen (it sends "PROGRAM").
    FrmProgress(AppContext& ctx, ProgressKind kind, std::function<void()> onLoaded,
                QWidget* parent = nullptr);

    // CommandCancel was clicked.
    std::function<void()> onCancel;

    void SetProgressValue(int percent);
    // Bar and percentage label together, as a restart or the progress of a transfer sets them.
    void showPercent(int percent);
    // The caption of the settings search while it runs; empty puts the own caption back.
    void showSearchCaption(const QString& caption);
    // The stop has been asked for: Cancel has done its work.
    void stopRequested();
    // The next step of a job of several link steps (a write with its backup and verify reads)
    // runs in the same window: its caption, the bar from 0 again, Cancel available again.
    void showStep(const QString& caption);
    // The end of the link operation unloads the window.
    void unload();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ChangShowByLanguage(ProgressKind kind);
    void justSize();

    AppContext& ctx;
    std::function<void()> m_onLoaded;
    QString m_ownCaption;
    QProgressBar* ProgressBar1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* CommandCancel;
    bool m_loaded = false;
    bool m_unloading = false;
};

} // namespace qm
