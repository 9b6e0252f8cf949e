#pragma once
// The optional features window: the 22 labelled lists and the check boxes of the option
// record. Every list choice and every check box click is stored at once by SaveOptFeat, and
// the window then shows what the rule did (the channel options cleared and disabled by
// "Single Change Data", a mode box ticked again).
//
// Controls (object names): Combo1_0..Combo1_21 the lists with Label1_0..Label1_21;
// Check1_0..Check1_17 the check boxes (7, 8 and 10 exist but are never shown); Frame1 the
// "Mode Option" frame, Frame2 the frame of "Single Change Data"; CommandClose.
#include "editors/OptionRules.h"
#include "editors/widgets/ChildWindows.h"
#include "model/AppContext.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qm {

class FrmOptFeatures : public QWidget, public EditorWindow {
    Q_OBJECT
public:
    explicit FrmOptFeatures(AppContext& ctx, QWidget* parent = nullptr);

    // Fills the lists again and shows the option record.
    void ReShowData();
    // Lists and boxes store at once: nothing is ever pending.
    void validateEdits() override {}

signals:
    // A choice of the user's went into the document (see ChildWindows.h).
    void edited(const qm::TextMessage& name);

private:
    void buildControls();
    void fillLists();
    void ChangShowByLanguage();
    void showOptions();
    // Stores one control (SaveOptFeat code and value) and shows the rule's effect.
    void SaveOptFeat(int code, int value);
    void setBox(int box, bool ticked);

    AppContext& ctx;
    std::array<QComboBox*, kOptionListCount> Combo1{};
    std::array<QLabel*, kOptionListCount> Label1{};
    std::array<QCheckBox*, kOptionCheckBoxCount> Check1{};
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* CommandClose = nullptr;
};

} // namespace qm
