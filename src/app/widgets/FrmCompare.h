#pragma once
// The differences from a compared file to the document being edited, one line per
// difference in the words of the windows.
//
// Controls (object names): ListDifferences the lines, LabelCount how many there are (or that
// there are none), CommandCopy puts the lines on the clipboard as text, one a line,
// CommandClose closes the window. The caption names the compared file.
#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace qm {

struct AppContext;

class FrmCompare : public QDialog {
    Q_OBJECT
public:
    // fileName: the compared file as the caption and the count line name it.
    FrmCompare(const AppContext& ctx, const QString& fileName, const QStringList& lines,
               QWidget* parent = nullptr);

private:
    void CommandCopy_Click();

    QStringList m_lines;
    QListWidget* ListDifferences;
    QLabel* LabelCount;
    QPushButton* CommandCopy;
    QPushButton* CommandClose;
};

} // namespace qm
