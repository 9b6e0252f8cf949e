#pragma once
// The embedded message window: two fields of up to 32 characters, MessageLine1 and
// MessageLine2 of the document. A field is stored when it is left (and when the write
// command or closing the window asks); typing is filtered by MessageKeyAccepted and Enter
// moves on to the next control. A typed character a line cannot hold (above 127) is refused
// as it is typed, and LabelRefused under the fields says which and why, without a dialog
// that would stop the typing; the next edit clears it.
//
// Controls (object names): Text1_0, Text1_1 the two fields; LabelRefused; CommandClose.
#include "editors/widgets/ChildWindows.h"
#include "model/AppContext.h"

#include <QWidget>
#include <array>

class QLabel;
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
    // Tells that refused was not taken (with what was refused since the last edit); an
    // empty text clears the message.
    void showRefused(const QString& refused);

    AppContext& ctx;
    std::array<QLineEdit*, 2> Text1{};
    QLabel* LabelRefused = nullptr;
    QString m_refused;
    QPushButton* CommandClose = nullptr;
};

} // namespace qm
