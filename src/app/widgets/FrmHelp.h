#pragma once
// The user guide window (Help > User Guide): the manual shipped in the version folder,
// help/UserGuide_en.html or help/UserGuide_zh.html by the interface language, in a text
// browser. One window at a time; it stays open beside the main window.
#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace qm {

struct AppContext;

class FrmHelp : public QDialog {
    Q_OBJECT
public:
    explicit FrmHelp(AppContext& ctx, QWidget* parent = nullptr);

    // Loads the guide of the current interface language (again, after a language change).
    void showGuide();
    // The guide's file for a language.
    static QString guideFile(const QString& programFolder, int languageId);

private:
    AppContext& ctx;
    QTextBrowser* HelpBrowser;
    QPushButton* CommandClose;
};

// Shows the user guide window of parent, creating it when there is none.
FrmHelp* showUserGuide(AppContext& ctx, QWidget* parent);

} // namespace qm
