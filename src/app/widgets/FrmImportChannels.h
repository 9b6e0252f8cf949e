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
//   LabelRows + TableRows   the rows: line, receive and transmit MHz, group, channel, result
//   LabelCounts     the counts
//   LabelNotices + ListNotices   the notices
//   CommandOK (default button; disabled while nothing can be imported), CommandCancel
#include "interchange/ChannelCsv.h"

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
    // fileName: as the caption shows it; text: the file's contents; shownGroup: the group of
    // the channel window, the target group at the start.
    FrmImportChannels(AppContext& ctx, const QString& fileName, const QString& text, int shownGroup,
                      QWidget* parent = nullptr);
    ~FrmImportChannels() override;

    // The choices as they stand. nullopt: the groups the file names.
    std::optional<int> targetGroup() const;

    // The rows the table shows, for tests: the text of row's cell in column.
    QString cellText(int row, int column) const;
    int rowCount() const;

private:
    void replan();
    void showChoices();
    void CommandOK_Click();

    AppContext& ctx;
    QString m_text;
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
    QLabel* LabelRows;
    QTableView* TableRows;
    QLabel* LabelCounts;
    QLabel* LabelNotices;
    QListWidget* ListNotices;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
};

} // namespace qm
