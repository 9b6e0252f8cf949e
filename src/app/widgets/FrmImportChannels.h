#pragma once
// File > Import Channels...: what an import of a channel list will do, before it does it.
//
// The window shows every row of the file with where it lands (group, channel) or why it is
// skipped, the choices, the counts and the notices; a changed choice plans the import again at
// once. The document is not touched here: OK asks the question that names what will happen and
// closes the window with the plan accepted, which the main window then applies as one change.
//
// Controls (object names):
//   FrameWhere      OptionGroup "Into group" with ComboGroup (A..F), OptionFileGroups "Into
//                   the groups the file names"
//   FrameHow        OptionReplace "Replace the group", OptionMerge "Update"
//   CheckRenumber   Location ignored, rows numbered 1, 2, 3... in file order
//   CheckSkipInvalid  only the rows that fit are taken
//   LabelFile       how the file was read: encoding, separator, header line
//   LabelRows + TableRows   the rows: line, receive and transmit MHz, group, channel, result
//   LabelCounts     the counts
//   LabelNotices + ListNotices   the rows that do not fit, grouped by cause, and the notices
//   CommandOK (default button; disabled while nothing can be imported), CommandCancel
#include "interchange/ChannelImport.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;

namespace qm {

struct AppContext;
class ImportRowsModel;

class FrmImportChannels : public QDialog {
    Q_OBJECT
public:
    // fileName: as the caption shows it; bytes: the file's contents; shownGroup: the group of
    // the channel window. The window plans at once: into the groups the file names when it
    // names any (a Group column, a Location above 60), else into shownGroup; replacing, as
    // numbered, all or nothing. A file that cannot be read as a channel list leaves
    // plan().fileErrors, and the window is not for showing then.
    FrmImportChannels(AppContext& ctx, const QString& fileName, const QByteArray& bytes,
                      int shownGroup, QWidget* parent = nullptr);
    ~FrmImportChannels() override;

    // The import as the choices plan it now; after OK, the one to apply.
    const ChannelImportPlan& plan() const { return m_plan; }
    // The choices as they stand.
    ChannelImportOptions options() const;

    // The table's text of row's cell in column (0 line .. 5 result), as shown.
    QString cellText(int row, int column) const;
    int rowCount() const;

private:
    void buildControls();
    void setChoices(const ChannelImportOptions& options);
    void replan();
    void showPlan();
    // The question that names what OK does; true when the user agrees.
    bool confirmImport();
    void CommandOK_Click();

    AppContext& ctx;
    QByteArray m_bytes;
    ChannelImportPlan m_plan;
    std::unique_ptr<ImportRowsModel> m_rows;

    QGroupBox* FrameWhere;
    QRadioButton* OptionGroup;
    QComboBox* ComboGroup;
    QRadioButton* OptionFileGroups;
    QGroupBox* FrameHow;
    QRadioButton* OptionReplace;
    QRadioButton* OptionMerge;
    QCheckBox* CheckRenumber;
    QCheckBox* CheckSkipInvalid;
    QLabel* LabelFile;
    QLabel* LabelRows;
    QTableView* TableRows;
    QLabel* LabelCounts;
    QLabel* LabelNotices;
    QListWidget* ListNotices;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
};

} // namespace qm
