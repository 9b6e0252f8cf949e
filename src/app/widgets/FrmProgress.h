#pragma once
// The progress window of a read or write: caption by kind and language, the progress bar
// ProgressBar1, the label Label1 and the percentage label Label2. It is shown modally; its
// loading starts the exchange, and only the end of the link operation closes it.
#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;

namespace qm {

struct AppContext;

class FrmProgress : public QDialog {
    Q_OBJECT
public:
    // kind: 1 read, 2 write. onLoaded runs once the window is on screen (it sends "PROGRAM").
    FrmProgress(AppContext& ctx, int kind, std::function<void()> onLoaded,
                QWidget* parent = nullptr);

    void SetProgressValue(int percent);
    // Bar and percentage label together, as a restart or the progress of a transfer sets them.
    void showPercent(int percent);
    // The caption of the settings search while it runs; empty puts the own caption back.
    void showSearchCaption(const QString& caption);
    // The end of the link operation unloads the window.
    void unload();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ChangShowByLanguage(int kind);
    void justSize();

    AppContext& ctx;
    std::function<void()> m_onLoaded;
    QString m_ownCaption;
    QProgressBar* ProgressBar1;
    QLabel* Label1;
    QLabel* Label2;
    bool m_loaded = false;
    bool m_unloading = false;
};

} // namespace qm
