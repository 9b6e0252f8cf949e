#pragma once
// The key and focus rules of the factory tool's text boxes, as event filters.
//
// - Serial number box: Ctrl+X, Ctrl+C and Ctrl+V (and pasting with the middle button or by
//   dropping) do nothing; Enter moves the focus on; of the printable characters only the
//   digits 0 to 9 are taken; control keys such as backspace work.
// - Every text box selects its whole text when it gets the focus; a date box that gets the
//   focus while empty is filled with today's date in the system's short date format.
// - Every text box holds no more than its field of the record takes: its width in bytes of
//   the code page (GBK), a Chinese character taking two bytes and a line break of the service
//   description (a multi-line box) the two bytes CR LF it is stored as. What does not fit
//   whole is not taken, and characters the code page lacks are refused as typed, so what the
//   box shows is what the radio gets.
// - The serial number box has no context menu and takes no input-method text.
#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace qm::infotool {

// Today's date as a date box is filled with.
QString TodayText();

class SerialNumberKeys final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class FocusRules final : public QObject {
public:
    // fillToday: the box is a date box.
    FocusRules(QObject* parent, bool fillToday) : QObject(parent), m_fillToday(fillToday) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_fillToday;
};

// Installs FocusRules on box (a QLineEdit or QPlainTextEdit).
void InstallFocusRules(QWidget* box, bool fillToday);

// The description as stored (line breaks CR LF) and as shown (line breaks LF).
QString DescriptionForRecord(const QString& shown);
QString DescriptionForDisplay(const QString& stored);

// Keeps box's text within maxBytes bytes of the code page.
void LimitEncodedBytes(QLineEdit* box, int maxBytes);
// Keeps the stored form of box's text (line breaks CR LF) within maxBytes bytes.
void LimitDescription(QPlainTextEdit* box, int maxBytes);

// The serial number box: its key rules, and no context menu, drop or input-method text.
void InstallSerialNumberRules(QLineEdit* box);

} // namespace qm::infotool
