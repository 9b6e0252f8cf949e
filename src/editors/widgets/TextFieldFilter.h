#pragma once
// Key filter of the editor windows' data-entry text fields.
//
// Installed on a QLineEdit, it drops every typed character the field's rule refuses,
// Ctrl+C, Ctrl+V and Ctrl+X (codes 3, 22, 24) and every other copy, cut or paste shortcut
// (Shift+Insert, Ctrl+Insert, Shift+Delete); it takes Enter to the given action. The field
// also loses its context menu (SuppressContextMenu), the middle-button paste, drops and
// input-method text, so nothing reaches it except through the filtered keys. Typed text the
// rule refuses (a character, or the text an input method commits) is handed to onRefused, so
// that the window can say why nothing appeared; the clipboard keys are refused silently.
#include <QObject>
#include <functional>

class QLineEdit;

namespace qm {

class TextFieldFilter : public QObject {
public:
    using CharRule = std::function<bool(int code)>;

    // accepts: rule for a typed character code (control codes included); onEnter: action of
    // Enter (Return or the keypad's Enter).
    // onRefused: told the refused text, when the window says so.
    TextFieldFilter(QLineEdit* field, CharRule accepts, std::function<void()> onEnter,
                    std::function<void(const QString&)> onRefused = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CharRule accepts;
    std::function<void()> onEnter;
    std::function<void(const QString&)> onRefused;
};

// Removes the standard context menu of a text field (and the other ways of pasting into it).
void SuppressContextMenu(QLineEdit* field);

// Frequency editor: the digits, the point and the control codes below 32 and 127 (such as
// backspace), but not Ctrl+C, Ctrl+V, Ctrl+X.
bool FrequencyKeyAccepted(int code);

} // namespace qm
