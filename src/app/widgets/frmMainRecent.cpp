// The main window's recent files in the File menu, and files dropped on the window: both
// open a file as File > Open does.
#include "app/widgets/frmMain.h"

#include "app/Backups.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace qm {

void frmMain::buildRecentEntries() {
    QMenu* file = m_menus.menu(QStringLiteral("mnuFile"));
    QAction* clear = m_menus.action(QStringLiteral("mnuFileClearRecent"));
    const QList<QAction*> entries = file->actions();
    const qsizetype at = entries.indexOf(clear);
    m_recentSeparator = at > 0 && entries[at - 1]->isSeparator() ? entries[at - 1] : nullptr;
    if (m_recentSeparator)
        m_recentSeparator->setObjectName(QStringLiteral("mnuFileRecentSeparator"));
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        auto* entry = new QAction(file);
        entry->setObjectName(QStringLiteral("mnuFileRecent%1").arg(i + 1));
        file->insertAction(clear, entry);
        connect(entry, &QAction::triggered, this, [this, i] { openRecentFile(i); });
        m_recentEntries << entry;
    }
    // The full path of an entry shows as its tooltip as well as in the status bar.
    file->setToolTipsVisible(true);
    connect(clear, &QAction::triggered, this, [this] {
        m_recent.clear();
        showRecentFiles();
        sayRecentFilesNotStored();
    });
    showRecentFiles();
}

void frmMain::showRecentFiles() {
    const QStringList& files = m_recent.files();
    for (int i = 0; i < m_recentEntries.size(); ++i) {
        QAction* entry = m_recentEntries[i];
        const QString path = files.value(i);
        QString name = QFileInfo(path).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&")); // no access key of its own
        entry->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        entry->setStatusTip(path);
        entry->setToolTip(path);
        entry->setVisible(i < files.size());
    }
    if (m_recentSeparator)
        m_recentSeparator->setVisible(!files.isEmpty());
    m_menus.action(QStringLiteral("mnuFileClearRecent"))->setVisible(!files.isEmpty());
}

void frmMain::noteRecentFile(const QString& path) {
    m_recent.add(path);
    showRecentFiles();
    sayRecentFilesNotStored();
}

void frmMain::sayRecentFilesNotStored() {
    const QString cause = m_recent.unsaidError();
    if (!cause.isEmpty())
        ctx.ask(TextId::MsgRecentNotStored, PromptIcon::Warning, PromptButtons::Ok, cause);
}

void frmMain::openRecentFile(int index) {
    const QString path = m_recent.files().value(index);
    if (path.isEmpty())
        return;
    // A file that is gone is said before anything else happens: the document, its windows
    // and the save question stay as they are.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        ctx.prompt.ask(TextId::MsgRecentFileGone, ctx.text(TextId::MsgRecentFileGone).arg(path),
                       PromptIcon::Warning, PromptButtons::Ok,
                       QFileInfo::exists(path) ? file.errorString() : QString());
        m_recent.remove(path);
        showRecentFiles();
        sayRecentFilesNotStored();
        return;
    }
    file.close();
    if (!offerToSaveChanges())
        return;
    openDataFile(path);
}

QString frmMain::droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    const bool dataFile = path.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive);
    if (!(dataFile || IsImageFileName(path)) || !QFileInfo(path).isFile())
        return {};
    return path;
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedFile(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void frmMain::dragMoveEvent(QDragMoveEvent* event) {
    if (droppedFile(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The file manager waits for the drop to end: the questions and the opening come after.
    QMetaObject::invokeMethod(
        this, [this, path] { openDroppedFile(path); }, Qt::QueuedConnection);
}

void frmMain::openDroppedFile(const QString& path) {
    if (!offerToSaveChanges())
        return;
    openDataFile(path);
}

} // namespace qm
