#pragma once
// File > Export Channels...: which groups go into the CSV file. The file is chosen after OK.
//
// Controls (object names): FrameGroups holding the boxes CheckGroupA..CheckGroupF (each names its
// group and how many channels it holds), CommandAll "Select All", CommandNone "Clear All",
// LabelLocations (how Location is numbered), CommandOK (the default button; disabled while no
// group is ticked), CommandCancel. The group the channel window shows is ticked at the start.
#include "model/RadioDocument.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qm {

struct AppContext;

class FrmExportChannels : public QDialog {
    Q_OBJECT
public:
    FrmExportChannels(const AppContext& ctx, int shownGroup, QWidget* parent = nullptr);

    // The groups ticked, ascending.
    std::vector<int> chosenGroups() const;
    QCheckBox* groupBox(int group) const { return CheckGroup[size_t(group)]; }

private:
    void setAll(bool ticked);
    void showChoice();

    QGroupBox* FrameGroups;
    std::array<QCheckBox*, kGroupCount> CheckGroup{};
    QPushButton* CommandAll;
    QPushButton* CommandNone;
    QLabel* LabelLocations;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
};

} // namespace qm
