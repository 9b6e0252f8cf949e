/*
 * Puts key, focus and size rules on the factory tool's text boxes, using event filters, a
 * validator and a document hook. SerialNumberKeys blocks every way of pasting into the serial
 * number box and lets through only digits and control keys. FocusRules selects a box's whole text
 * once the focus event has been handled, and can fill an empty date box. EncodedByteLimit and
 * LimitDescription both pass the text before the edit, the edited text, the cursor and the byte
 * limit to FitEdit, then take its fitted text and cursor. Each filter or validator is a child of
 * its box, so it is deleted with the box.
 */
#include "infotool/widgets/ToolFieldRules.h"

#include "infotool/FieldBytes.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QValidator>

#include <memory>

namespace qm::infotool {

QString TodayText() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

bool SerialNumberKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
            key->matches(QKeySequence::Paste))
            return true;
        // Only a bare Ctrl counts here; the keypad flag is dropped so that it does not break the
        // comparison, and the matches() checks above already cover the platform's own cut, copy
        // and paste bindings.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::ControlModifier &&
            (key->key() == Qt::Key_X || key->key() == Qt::Key_C || key->key() == Qt::Key_V))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Moves on as Tab does.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            // The made-up Tab goes through this filter again; it has no text, so it reaches the
            // box, whose focus handling moves on.
            QApplication::sendEvent(watched, &tab);
            return true;
        }
        const QString text = key->text();
        if (text.isEmpty())
            return false;
        const QChar c = text.front();
        // Any character above ASCII is refused before the digit test, so of the printable
        // characters only '0'..'9' get through; control keys such as backspace are not printable
        // and pass.
        if (c.unicode() > 127)
            return true;
        if (c.isPrint() && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return true;
        return false;
    }
    case QEvent::MouseButtonRelease:
        // Middle-button paste of the selection.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    // Drag and drop and input-method text are refused here, and InstallSerialNumberRules also
    // turns them off on the box.
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

bool FocusRules::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn)
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(watched)) {
        // Only an empty box that can be edited gets today's date, so a date already typed is kept.
        if (m_fillToday && line->text().isEmpty() && !line->isReadOnly())
            line->setText(TodayText());
        // After the mouse press that gave the focus has placed the cursor.
        QTimer::singleShot(0, line, [box = QPointer<QLineEdit>(line)] {
            if (box && box->hasFocus())
                box->selectAll();
        });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(watched)) {
        QTimer::singleShot(0, plain, [box = QPointer<QPlainTextEdit>(plain)] {
            if (box && box->hasFocus())
                box->selectAll();
        });
    }
    // Always false, so the box still handles its own focus-in.
    return false;
}

void InstallFocusRules(QWidget* box, bool fillToday) {
    box->installEventFilter(new FocusRules(box, fillToday));
}

QString DescriptionForRecord(const QString& shown) {
    QString s = shown;
    // This runs in two steps so that existing CR LF pairs are not doubled: "a\r\nb\nc" becomes
    // "a\nb\nc" and then "a\r\nb\r\nc". A lone CR is left as it is.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

QString DescriptionForDisplay(const QString& stored) {
    QString s = stored;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

namespace {

// Refuses what does not fit in the field (FitEdit); knows the text before each edit.
class EncodedByteLimit final : public QValidator {
public:
    EncodedByteLimit(QLineEdit* box, int maxBytes)
        : QValidator(box), m_maxBytes(maxBytes), m_before(box->text()) {
        // validate() is const and cannot record the text itself, so every change, including
        // setText, updates m_before here.
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_before = text; });
    }
    State validate(QString& input, int& pos) const override {
        const FittedEdit fitted = FitEdit(m_before, input, pos, m_maxBytes, false);
        input = fitted.text;
        pos = fitted.cursor;
        // The validator never refuses. It rewrites input and pos to FitEdit's result and accepts
        // that.
        return Acceptable;
    }

private:
    int m_maxBytes;
    QString m_before;
};

} // namespace

void LimitEncodedBytes(QLineEdit* box, int maxBytes) {
    box->setValidator(new EncodedByteLimit(box, maxBytes));
}

void LimitDescription(QPlainTextEdit* box, int maxBytes) {
    // The text before each edit; the document tells of every change, also of those made while
    // the box's own signals are blocked.
    auto before = std::make_shared<QString>(box->toPlainText());
    QTextDocument* document = box->document();
    QObject::connect(document, &QTextDocument::contentsChanged, box, [box, maxBytes, before] {
        const QString after = box->toPlainText();
        const FittedEdit fitted =
            FitEdit(*before, after, box->textCursor().position(), maxBytes, true);
        *before = fitted.text;
        // insertText below fires contentsChanged again; by then before already holds the fitted
        // text, and this return ends that round once FitEdit leaves the text unchanged.
        if (fitted.text == after)
            return;
        // Replace the differing middle only, so that the rest keeps its place and its undo.
        qsizetype head = 0;
        // For example, after "abXYZcd" and fitted "abcd" give head 2 and tail 2, so only "XYZ" is
        // replaced, with the empty middle.
        while (head < fitted.text.size() && head < after.size() && fitted.text[head] == after[head])
            ++head;
        qsizetype tail = 0;
        // The bounds stop head and tail from overlapping in either string when characters repeat,
        // for example "aa" against "aaa".
        while (tail < fitted.text.size() - head && tail < after.size() - head &&
               fitted.text[fitted.text.size() - 1 - tail] == after[after.size() - 1 - tail])
            ++tail;
        QTextCursor cursor(box->document());
        cursor.setPosition(static_cast<int>(head));
        cursor.setPosition(static_cast<int>(after.size() - tail), QTextCursor::KeepAnchor);
        cursor.insertText(fitted.text.mid(head, fitted.text.size() - tail - head));
        // The cursor goes where FitEdit puts it, not to the end of the inserted text.
        cursor.setPosition(fitted.cursor);
        box->setTextCursor(cursor);
    });
}

void InstallSerialNumberRules(QLineEdit* box) {
    box->installEventFilter(new SerialNumberKeys(box));
    // These four settings turn off, on the box itself, the context menu, drag and drop, and
    // input-method paths that the filter also blocks.
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->setDragEnabled(false);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
}

} // namespace qm::infotool
