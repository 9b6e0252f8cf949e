/*
 * Keeps a line edit to the keys its rule accepts: typed text is checked character by character,
 * clipboard shortcuts, middle-button paste and input-method text are swallowed, and Enter runs the
 * given action instead of reaching the field.
 */
#include "editors/widgets/TextFieldFilter.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>

namespace qm {
namespace {

constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
constexpr int kCtrlX = 24;

bool isClipboardShortcut(const QKeyEvent* key) {
    return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
           key->matches(QKeySequence::Paste);
}

} // namespace

// For example, '7' (55), '.' and backspace (8) pass, while 'a' and 22 (Ctrl+V) are refused.
bool FrequencyKeyAccepted(int code) {
    if (code == kCtrlC || code == kCtrlV || code == kCtrlX)
        return false;
    if (code < 32 || code == 127)
        return true;
    return (code >= '0' && code <= '9') || code == '.';
}

void SuppressContextMenu(QLineEdit* field) {
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setAcceptDrops(false);
    field->setDragEnabled(false);
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
}

// Parented to the field, the filter is deleted with it.
TextFieldFilter::TextFieldFilter(QLineEdit* field, CharRule accepts, std::function<void()> onEnter,
                                 std::function<void(const QString&)> onRefused)
    : QObject(field), accepts(std::move(accepts)), onEnter(std::move(onEnter)),
      onRefused(std::move(onRefused)) {
    SuppressContextMenu(field);
    field->installEventFilter(this);
}

bool TextFieldFilter::eventFilter(QObject* watched, QEvent* event) {
    Q_UNUSED(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter is swallowed even without an action, so the field itself never sees it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (onEnter)
                onEnter();
            return true;
        }
        if (isClipboardShortcut(key))
            return true;
        // A control key held with a letter types that letter's control code.
        if ((key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_C || key->key() == Qt::Key_V || key->key() == Qt::Key_X))
            return true;
        const QString text = key->text();
        // One refused character drops the whole key text; only a printable one is reported, so
        // refused control codes stay silent, and empty text (a lone modifier) passes.
        for (const QChar ch : text) {
            if (!accepts(ch.unicode())) {
                if (onRefused && ch.isPrint())
                    onRefused(text);
                return true;
            }
        }
        return false;
    }
    case QEvent::ShortcutOverride: {
        // Keep the clipboard shortcuts away from the window's own actions too.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override sends the key on as a KeyPress, which the branch above swallows,
        // so no window shortcut runs it either.
        if (isClipboardShortcut(key)) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // X11 pastes the selection with the middle button.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    case QEvent::InputMethod: {
        const QString committed = static_cast<QInputMethodEvent*>(event)->commitString();
        if (onRefused && !committed.isEmpty())
            onRefused(committed);
        // Input-method text is always swallowed, even text the rule would accept.
        return true;
    }
    default:
        return false;
    }
}

} // namespace qm
