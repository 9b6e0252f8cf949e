#pragma once
// The embedded message window: two fields of up to 32 characters, MessageLine1 and
// MessageLine2 of the document. A field is stored when it is left (and when the write
// command or closing the window asks); typing is filtered by MessageKeyAccepted and Enter
// moves on to the next control.
//
// Controls (object names): Text1_0, Text1_1 the two fields; CommandClose.
#include "editors/widgets/ChildWindows.h"
#include "model/AppContext.h"

#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;

namespace qm {

class FrmEmbMsg : public QWidget, public EditorWindow {
    Q_OBJECT
public:
    explicit FrmEmbMsg(AppContext& ctx, QWidget* parent = nullptr);

    // Stores both fields.
    void validateEdits() override;

signals:
    // A line of the user's went into the document (see ChildWindows.h).
    void edited(const qm::TextMessage& name);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storeField(int index);

    AppContext& ctx;
    std::array<QLineEdit*, 2> Text1{};
    QPushButton* CommandClose = nullptr;
};

} // namespace qm
