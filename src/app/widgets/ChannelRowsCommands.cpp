// The main window's row commands: Edit > Copy channels, Cut, Paste, Delete, Insert empty row,
// Move up, Move down and Sort group by receive frequency, also in the channel grid's context
// menu. They act on the rows the channel window offers in the group it shows, through the
// row functions of editors/ChannelRows.h and the clipboard text of interchange/ChannelCsv.h.
#include "app/widgets/frmMain.h"

#include "interchange/ChannelCsv.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <array>

namespace qm {
namespace {

struct RowEntry {
    const char* name; // the Edit menu entry (MainMenus)
    frmMain::RowCommand command;
};

constexpr std::array kRowEntries{
    RowEntry{"mnuEditCopyRows", frmMain::RowCommand::Copy},
    RowEntry{"mnuEditCutRows", frmMain::RowCommand::Cut},
    RowEntry{"mnuEditPasteRows", frmMain::RowCommand::Paste},
    RowEntry{"mnuEditDeleteRows", frmMain::RowCommand::Delete},
    RowEntry{"mnuEditInsertRow", frmMain::RowCommand::InsertRow},
    RowEntry{"mnuEditMoveUp", frmMain::RowCommand::MoveUp},
    RowEntry{"mnuEditMoveDown", frmMain::RowCommand::MoveDown},
    RowEntry{"mnuEditSortGroup", frmMain::RowCommand::SortGroup},
};

// Clipboard text that holds nothing to read: said as "no channels to paste", not as a fault
// of a file.
bool holdsNoChannels(const ChannelTextRead& read) {
    return read.errors.size() == 1 && read.errors.front().problem.id == TextId::CsvNoChannels;
}

} // namespace

void frmMain::connectRowCommands() {
    for (const RowEntry& entry : kRowEntries) {
        const RowCommand command = entry.command;
        connect(m_menus.action(QString::fromLatin1(entry.name)), &QAction::triggered, this,
                [this, command] { channelRowCommand(command); });
    }
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &frmMain::showRowCommandEntries);
    connect(m_menus.menu(QStringLiteral("mnuEdit")), &QMenu::aboutToShow, this,
            &frmMain::showRowCommandEntries);
    showRowCommandEntries();
}

QList<QAction*> frmMain::channelRowActions() const {
    // The Edit menu from the first row command on, its separators included.
    const QList<QAction*> all = m_menus.menu(QStringLiteral("mnuEdit"))->actions();
    const qsizetype first = all.indexOf(m_menus.action(QString::fromLatin1(kRowEntries[0].name)));
    return first < 0 ? QList<QAction*>() : all.mid(first);
}

ChannelRowsWindow* frmMain::activeChannelRows() const {
    QMdiSubWindow* sub = m_mdi->currentSubWindow();
    return sub ? dynamic_cast<ChannelRowsWindow*>(sub->widget()) : nullptr;
}

void frmMain::showRowCommandEntries() {
    const bool channelWindow = activeChannelRows() != nullptr;
    for (const RowEntry& entry : kRowEntries)
        m_menus.action(QString::fromLatin1(entry.name))->setEnabled(channelWindow);
}

void frmMain::channelRowCommand(RowCommand command) {
    ChannelRowsWindow* window = activeChannelRows();
    if (!window)
        return;
    // A value still open in a cell editor is a change of its own, made before the command.
    validateChildWindows();
    const int group = shownGroup();
    const std::vector<int> rows = window->chosenRows();
    const int lang = ctx.languageId;
    QClipboard* clipboard = QGuiApplication::clipboard();

    if (command == RowCommand::Copy) {
        const std::vector<ChannelRow> copied = CopyRows(ctx.doc, group, rows);
        if (!copied.empty())
            clipboard->setText(ChannelRowsToClipboard(copied));
        return;
    }
    if (command == RowCommand::Paste) {
        const ChannelTextRead read = ChannelRowsFromClipboard(clipboard->text(), ctx.doc, group);
        if (!read.ok() && !holdsNoChannels(read)) {
            QStringList lines;
            for (const ChannelTextError& error : read.errors)
                lines << error.text(lang);
            ctx.prompt.ask(TextId::RowsPasteRefused, text(TextId::RowsPasteRefused, lang),
                           PromptIcon::Warning, PromptButtons::Ok, lines.join(QLatin1Char('\n')));
            return;
        }
        // A trial on a copy first: a refused paste says why before any question is asked.
        DocumentState trial = ctx.doc;
        const int atRow = rows.front();
        const RowEdit probe = PasteRows(trial, group, atRow, read.rows);
        if (probe.refused()) {
            ctx.prompt.ask(probe.refusal.front().id, probe.refusalText(lang), PromptIcon::Warning,
                           PromptButtons::Ok);
            return;
        }
        // Channels are overwritten only when the user says so.
        const int count = int(read.rows.size());
        if (const int overwritten = ChannelsUnderPaste(ctx.doc, group, atRow, count)) {
            const TextMessage question =
                CountMessage(TextId::AskPasteOverwriteOne, TextId::AskPasteOverwrite, overwritten,
                             {QString::number(atRow), QString::number(atRow + count - 1)});
            if (ctx.prompt.ask(TextId::AskPasteOverwrite, question.text(lang), PromptIcon::Question,
                               PromptButtons::YesNo) != PromptAnswer::Yes)
                return;
        }
        const RowEdit edit = PasteRows(ctx.doc, group, atRow, read.rows);
        if (edit.changed)
            window->showChangedRows(edit.rows);
        m_session.recordEdit(edit.name, {group, edit.rows});
        showTitle();
        return;
    }

    const std::vector<ChannelRow> cut =
        command == RowCommand::Cut ? CopyRows(ctx.doc, group, rows) : std::vector<ChannelRow>();
    const RowEdit edit = runRowCommand(command, group, rows);
    if (edit.refused()) {
        ctx.prompt.ask(edit.refusal.front().id, edit.refusalText(lang), PromptIcon::Warning,
                       PromptButtons::Ok);
        return;
    }
    if (!cut.empty() && edit.changed)
        clipboard->setText(ChannelRowsToClipboard(cut));
    const std::vector<int> changedRows = edit.rows.empty() ? rows : edit.rows;
    if (edit.changed)
        window->showChangedRows(changedRows);
    m_session.recordEdit(edit.name, {group, changedRows});
    showTitle();
    TellEmergencyMoves(ctx, edit.emergencyMoves);
}

void frmMain::channelsEdited(const TextMessage& name, int group, const std::vector<int>& rows) {
    m_session.recordEdit(name, {group, rows});
}

ChannelRowsWindow* frmMain::openChannelRows() const {
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (auto* rowsWindow = dynamic_cast<ChannelRowsWindow*>(sub->widget()))
            return rowsWindow;
    return nullptr;
}

RowEdit frmMain::runRowCommand(RowCommand command, int group, const std::vector<int>& rows) {
    switch (command) {
    case RowCommand::Cut:
        return CutRows(ctx.doc, group, rows);
    case RowCommand::Delete:
        return DeleteRows(ctx.doc, group, rows);
    case RowCommand::InsertRow:
        return InsertEmptyRow(ctx.doc, group, rows.front());
    case RowCommand::MoveUp:
        return MoveRows(ctx.doc, group, rows, MoveDirection::Up);
    case RowCommand::MoveDown:
        return MoveRows(ctx.doc, group, rows, MoveDirection::Down);
    case RowCommand::SortGroup:
        return SortGroupByReceive(ctx.doc, group);
    case RowCommand::Copy:
    case RowCommand::Paste:
        break;
    }
    return {};
}

} // namespace qm
