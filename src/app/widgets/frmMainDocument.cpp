// The main window's document commands: new, open (a data file or a backup image), save,
// save as, initial setting, and the unsaved-changes question when the window closes.
#include "app/widgets/frmMain.h"

#include "app/Backups.h"
#include "model/DataFile.h"
#include "model/InitialValues.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QTimer>

namespace qm {

void frmMain::LoadNewDoc_() {
    TimerReNew->start();
}

void frmMain::NewDocumentCommand() {
    closeAllChildWindows();
    LoadNewTemplate(ctx);
    Change_Language();
    openChildWindow(ChildKind::Channel);
    showTitle();
    m_mdi->cascadeSubWindows();
}

void frmMain::InitialSettingCommand() {
    closeAllChildWindows();
    LoadFactoryTemplate(ctx);
    openChildWindow(ChildKind::Channel);
    m_mdi->cascadeSubWindows();
}

void frmMain::mnuFileNew_Click() {
    validateChildWindows();
    if (ctx.ask(TextId::MsgClearAll, PromptIcon::Warning, PromptButtons::OkCancel) ==
        PromptAnswer::Ok)
        NewDocumentCommand();
}

bool frmMain::saveWithoutDialog() {
    bool saved = SaveDataFile(ctx, ctx.doc.currentFilePath);
    showTitle();
    return saved;
}

bool frmMain::offerToSaveChanges() {
    // A value still open in an editor is part of the document the question is about.
    validateChildWindows();
    if (!IsDocumentModified(ctx.doc))
        return true;
    switch (ctx.ask(TextId::MsgSaveChanges, PromptIcon::Warning, PromptButtons::YesNoCancel)) {
    case PromptAnswer::Yes:
        // A failed save keeps the changes on screen rather than going on over them.
        return saveWithoutDialog();
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

void frmMain::mnuFileOpen_Click() {
    if (!offerToSaveChanges())
        return;
    const QString path = ctx.prompt.askOpenFile(m_openFilter);
    if (!path.isEmpty())
        openDataFile(path);
}

void frmMain::openDataFile(const QString& path) {
    closeAllChildWindows();
    if (IsImageFileName(path)) {
        // A backup image becomes the document as a read makes it: "new.dat", no file.
        OpenImageFile(ctx, path);
    } else {
        bool opened = OpenDataFile(ctx, path);
        endIfRequested();
        if (opened) {
            ctx.doc.currentFilePath = path;
            ctx.doc.hasNoFile = false;
        }
    }
    // Refused or not: the current document is shown again in its channel window.
    openChildWindow(ChildKind::Channel);
    showTitle();
    Change_Language();
    m_mdi->cascadeSubWindows();
}

void frmMain::mnuFileSave_Click() {
    validateChildWindows();
    if (ctx.doc.hasNoFile) {
        mnuFileSaveAs_Click();
        return;
    }
    QString question = QLatin1Char('"') + ctx.doc.currentFilePath + QLatin1Char('"') +
                       ctx.text(TextId::MsgOverwrite);
    if (ctx.prompt.ask(question, PromptIcon::Question, PromptButtons::OkCancel) == PromptAnswer::Ok)
        saveWithoutDialog();
}

void frmMain::mnuFileSaveAs_Click() {
    validateChildWindows();
    QString path = ctx.prompt.askSaveFile(ctx.doc.currentFilePath, m_fileFilter);
    if (path.isEmpty())
        return;
    // The chosen name becomes the document's only once the file is written: after a failed
    // save the title and a later Save still name the previous file.
    SaveDataFile(ctx, path);
    showTitle();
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
