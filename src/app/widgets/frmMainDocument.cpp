// The main window's document commands: new, open (a data file or a backup image), save,
// save as, compare with a file, initial setting, and the save question before the document is
// replaced or the window closes.
#include "app/widgets/frmMain.h"

#include "app/Backups.h"
#include "app/DataFileMessages.h"
#include "app/DocumentCompare.h"
#include "app/FileFolders.h"
#include "app/widgets/FrmCompare.h"
#include "app/widgets/FrmExportChannels.h"
#include "app/widgets/FrmImportChannels.h"
#include "common/SafeSave.h"
#include "interchange/ChannelCsv.h"
#include "interchange/ChannelImport.h"
#include "model/DataFile.h"
#include "model/InitialValues.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QTimer>

namespace qm {

void frmMain::LoadNewDoc_() {
    TimerReNew->start();
}

void frmMain::NewDocumentCommand() {
    closeAllChildWindows();
    LoadNewTemplate(ctx);
    // The title keeps the previous file's name, but the new document is not that file: a
    // later Save asks where to save it.
    ctx.doc.hasNoFile = true;
    Change_Language();
    openChildWindow(ChildKind::Channel);
    showTitle();
    m_mdi->cascadeSubWindows();
    resetHistory();
}

void frmMain::InitialSettingCommand() {
    closeAllChildWindows();
    LoadFactoryTemplate(ctx);
    ctx.doc.hasNoFile = true; // as after New: a later Save asks where
    openChildWindow(ChildKind::Channel);
    m_mdi->cascadeSubWindows();
    resetHistory();
}

void frmMain::documentEdited(const TextMessage& name) {
    m_session.recordEdit(name);
}

void frmMain::documentReplacing() {
    closeAllChildWindows();
}

void frmMain::documentReplaced() {
    showTitle();
    Change_Language();
    openChildWindow(ChildKind::Channel);
    m_mdi->cascadeSubWindows();
    resetHistory();
}

void frmMain::showUndoEntries() {
    const int lang = ctx.languageId;
    const DocumentHistory& history = m_session.history();
    QAction* undo = m_menus.action(QStringLiteral("mnuEditUndo"));
    QAction* redo = m_menus.action(QStringLiteral("mnuEditRedo"));
    undo->setText(history.canUndo()
                      ? text(TextId::MenuEditUndoNamed, lang).arg(history.undoName().text(lang))
                      : text(TextId::MenuEditUndo, lang));
    redo->setText(history.canRedo()
                      ? text(TextId::MenuEditRedoNamed, lang).arg(history.redoName().text(lang))
                      : text(TextId::MenuEditRedo, lang));
    undo->setEnabled(history.canUndo());
    redo->setEnabled(history.canRedo());
}

void frmMain::undoCommand() {
    stepHistory(false);
}

void frmMain::redoCommand() {
    stepHistory(true);
}

void frmMain::stepHistory(bool forward) {
    // What an editor still holds is a change of its own, recorded before the step.
    validateChildWindows();
    const DocumentHistory& history = m_session.history();
    if (forward ? !history.canRedo() : !history.canUndo())
        return;
    const EditPlace place = forward ? history.redoPlace() : history.undoPlace();
    const QList<ChildKind> open = openChildKinds();
    closeAllChildWindows();
    if (forward)
        m_session.redo();
    else
        m_session.undo();
    // A change of the channel grid is shown where it was made: its group, its rows selected.
    if (ValidGroup(place.group))
        ctx.doc.document.channels.CurrentGroup = int16_t(place.group);
    for (ChildKind kind : open)
        openChildWindow(kind);
    // The options window stores the values it shows as it opens, as on any opening: that is
    // no change of the user's.
    m_session.takeDocumentAsIs();
    if (ValidGroup(place.group))
        if (ChannelRowsWindow* channels = openChannelRows())
            channels->showChangedRows(place.rows);
    showTitle();
}

void frmMain::newCommand(bool confirm) {
    if (!offerToSaveChanges())
        return;
    if (confirm && ctx.ask(TextId::MsgClearAll, PromptIcon::Warning, PromptButtons::OkCancel) !=
                       PromptAnswer::Ok)
        return;
    NewDocumentCommand();
}

void frmMain::mnuFileNew_Click() {
    newCommand(true);
}

bool frmMain::saveForQuestion() {
    if (ctx.doc.hasNoFile)
        return saveThroughDialog();
    bool saved = SaveDataFileAndTell(ctx, ctx.doc.currentFilePath);
    if (saved)
        noteRecentFile(ctx.doc.currentFilePath);
    showTitle();
    return saved;
}

bool frmMain::offerToSaveChanges() {
    // A value still open in an editor is part of the document the question is about.
    validateChildWindows();
    if (!m_session.modified())
        return true;
    switch (ctx.ask(TextId::MsgSaveChanges, PromptIcon::Warning, PromptButtons::YesNoCancel)) {
    case PromptAnswer::Yes:
        // A failed save, or a cancelled Save As dialog, keeps the changes on screen rather
        // than going on over them.
        return saveForQuestion();
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

void frmMain::mnuFileOpen_Click() {
    if (!offerToSaveChanges())
        return;
    const QString path = askOpenPath(m_openFilter);
    if (!path.isEmpty())
        openDataFile(path);
}

void frmMain::openBackupCommand() {
    if (!offerToSaveChanges())
        return;
    const QString folder = BackupFolder(ctx);
    const QString path =
        askOpenPath(m_openFilter, QFileInfo(folder).isDir() ? folder : dialogStartFolder());
    if (!path.isEmpty())
        openDataFile(path);
}

QString frmMain::dialogStartFolder() const {
    return DialogStartFolder(ctx.doc.currentFilePath, LastFolder(ctx.paths.settingsFile),
                             DocumentsFolder());
}

QString frmMain::askOpenPath(const QString& filter, const QString& folder) {
    const QString path =
        ctx.prompt.askOpenFile(filter, folder.isEmpty() ? dialogStartFolder() : folder);
    if (!path.isEmpty())
        StoreLastFolder(ctx.paths.settingsFile, path);
    return path;
}

QString frmMain::askSavePath(const QString& fileName, const QString& filter) {
    const QString path =
        ctx.prompt.askSaveFile(ProposedSavePath(dialogStartFolder(), fileName), filter);
    if (!path.isEmpty())
        StoreLastFolder(ctx.paths.settingsFile, path);
    return path;
}

void frmMain::openDataFile(const QString& path) {
    closeAllChildWindows();
    bool opened = false;
    if (IsImageFileName(path)) {
        // A backup image becomes the document as a read makes it: "new.dat", no file.
        opened = OpenImageFile(ctx, path);
    } else {
        opened = OpenDataFileAndTell(ctx, path);
        endIfRequested();
        if (opened) {
            ctx.doc.currentFilePath = path;
            ctx.doc.hasNoFile = false;
        }
    }
    if (opened)
        noteRecentFile(path);
    // Refused or not: the current document is shown again in its channel window.
    openChildWindow(ChildKind::Channel);
    showTitle();
    Change_Language();
    m_mdi->cascadeSubWindows();
    resetHistory();
}

void frmMain::mnuFileSave_Click() {
    validateChildWindows();
    if (ctx.doc.hasNoFile) {
        mnuFileSaveAs_Click();
        return;
    }
    QString question = QLatin1Char('"') + ctx.doc.currentFilePath + QLatin1Char('"') +
                       ctx.text(TextId::MsgOverwrite);
    if (ctx.prompt.ask(TextId::MsgOverwrite, question, PromptIcon::Question,
                       PromptButtons::OkCancel) == PromptAnswer::Ok)
        saveForQuestion();
}

void frmMain::mnuFileSaveAs_Click() {
    validateChildWindows();
    saveThroughDialog();
}

bool frmMain::saveThroughDialog() {
    const QString path = askSavePath(ctx.doc.currentFilePath, m_fileFilter);
    if (path.isEmpty())
        return false;
    // The chosen name becomes the document's only once the file is written: after a failed
    // save the title and a later Save still name the previous file.
    const bool saved = SaveDataFileAndTell(ctx, path);
    if (saved)
        noteRecentFile(path);
    showTitle();
    return saved;
}

int frmMain::shownGroup() const {
    const int group = ctx.doc.document.channels.CurrentGroup;
    return group >= 0 && group < kGroupCount ? group : 0;
}

namespace {

QString CsvFilter(const AppContext& ctx) {
    return ctx.text(TextId::FilterCsvFiles) + QStringLiteral(" (*.csv)|*.csv");
}

} // namespace

void frmMain::exportChannelsCommand() {
    validateChildWindows();
    FrmExportChannels chooser(ctx, shownGroup(), this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    const std::vector<int> groups = chooser.chosenGroups();
    if (groups.empty())
        return;
    const QFileInfo document(ctx.doc.currentFilePath);
    const QString proposed = document.completeBaseName() + QStringLiteral(".csv");
    const QString path = askSavePath(proposed, CsvFilter(ctx));
    if (path.isEmpty())
        return;
    const SaveResult saved = SaveFileSafely(path, ExportChannelsCsv(ctx.doc, groups).toUtf8());
    if (!saved)
        ctx.ask(TextId::MsgExportFailed, PromptIcon::Critical, PromptButtons::Ok, saved.cause);
}

void frmMain::importChannelsCommand() {
    validateChildWindows();
    const QString path = askOpenPath(CsvFilter(ctx));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ctx.ask(TextId::MsgImportUnreadable, PromptIcon::Warning, PromptButtons::Ok,
                file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ctx.ask(TextId::MsgImportUnreadable, PromptIcon::Warning, PromptButtons::Ok,
                file.errorString());
        return;
    }
    FrmImportChannels chooser(ctx, QFileInfo(path).fileName(), bytes, shownGroup(), this);
    const ChannelImportPlan& first = chooser.plan();
    if (!first.fileErrors.empty()) {
        // Nothing to choose from: the message says what the file looked like (the reader's
        // error names the encoding, the separator and the header fields it saw).
        QStringList lines{ctx.text(TextId::MsgImportNotAList)};
        for (const ChannelTextError& error : first.fileErrors)
            lines << error.text(ctx.languageId);
        ctx.prompt.ask(TextId::MsgImportNotAList, lines.join(QLatin1Char('\n')),
                       PromptIcon::Warning, PromptButtons::Ok);
        return;
    }
    if (chooser.exec() != QDialog::Accepted)
        return;
    // The editor windows close around the change, as around undo, so that none writes back
    // what it showed of the document before; then they show the imported channels.
    const QList<ChildKind> open = openChildKinds();
    closeAllChildWindows();
    const AppliedImport applied = ApplyChannelImport(ctx.doc, chooser.plan());
    for (ChildKind kind : open)
        openChildWindow(kind);
    if (applied.edit.refused()) {
        ctx.ask(TextId::RowsImportRefused, PromptIcon::Warning, PromptButtons::Ok,
                applied.edit.refusalText(ctx.languageId));
        return;
    }
    if (!applied.edit.changed)
        return;
    // Undo and redo show the group the channels went to when that is one group.
    const std::vector<PlannedGroup>& groups = chooser.plan().groups;
    const EditPlace place{groups.size() == 1 ? groups.front().group : -1, {}};
    m_session.recordEdit(applied.edit.name, place);
    showTitle();
    TellEmergencyMoves(ctx, applied.emergencyMoves);
}

void frmMain::compareWithFileCommand() {
    // A value still open in an editor is part of the document compared.
    validateChildWindows();
    const QString path = askOpenPath(m_openFilter);
    if (path.isEmpty())
        return;
    const DocumentSource source =
        IsImageFileName(path) ? DocumentSource::RadioImage : DocumentSource::DataFile;
    const std::optional<ComparedDocument> other = OpenForCompare(ctx, path, source);
    if (!other)
        return;
    const QStringList lines = DocumentDifferences(
        {other->state, other->source, other->bytes},
        {ctx.doc, other->source, EditedDocumentBytes(ctx, other->source)}, ctx.languageId);
    FrmCompare window(ctx, QFileInfo(path).fileName(), lines, this);
    window.exec();
}

void frmMain::endIfRequested() {
    if (ctx.exitRequested)
        endProgramAtOnce();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!offerToSaveChanges()) {
        event->ignore();
        return;
    }
    if (!isMinimized())
        storeWindowPosition();
    closeAllChildWindows();
    event->accept();
}

} // namespace qm
