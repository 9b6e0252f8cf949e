#include "infotool/widgets/ToolFieldRules.h"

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
#include <QTimer>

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
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::ControlModifier &&
            (key->key() == Qt::Key_X || key->key() == Qt::Key_C || key->key() == Qt::Key_V))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Moves on as Tab does.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(watched, &tab);
            return true;
        }
        const QString text = key->text();
        if (text.isEmpty())
            return false;
        const QChar c = text.front();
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
        return true;
    default:
        return false;
    }
}

bool FocusRules::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn)
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(watched)) {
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
    return false;
}

void InstallFocusRules(QWidget* box, bool fillToday) {
    box->installEventFilter(new FocusRules(box, fillToday));
}

QString DescriptionForRecord(const QString& shown) {
    QString s = shown;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

QString DescriptionForDisplay(const QString& stored) {
    QString s = stored;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

void LimitDescription(QPlainTextEdit* box, int maxStored) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxStored] {
        const QString shown = box->toPlainText();
        if (DescriptionForRecord(shown).size() <= maxStored)
            return;
        // Cut the shown text where its stored form reaches the limit.
        QString kept;
        int stored = 0;
        for (const QChar c : shown) {
            const int cost = c == QLatin1Char('\n') ? 2 : 1;
            if (stored + cost > maxStored)
                break;
            kept += c;
            stored += cost;
        }
        QTextCursor cursor = box->textCursor();
        const int position = std::min(cursor.position(), static_cast<int>(kept.size()));
        const QSignalBlocker blocker(box);
        box->setPlainText(kept);
        cursor = box->textCursor();
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    });
}

} // namespace qm::infotool
