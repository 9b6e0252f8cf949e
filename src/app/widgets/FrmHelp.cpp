/*
 * Shows the user guide HTML for the interface language in a text browser, or, when that file is
 * absent, a plain note naming the path it looked for. showUserGuide reuses a guide window that is
 * a direct child of the parent and reloads it, so a language change takes effect, or else creates
 * one. The window deletes itself when closed, so the next call after a close always builds a new
 * one.
 */
#include "app/widgets/FrmHelp.h"

#include "app/widgets/MainMenus.h"
#include "model/AppContext.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace qm {

FrmHelp::FrmHelp(AppContext& context, QWidget* parent)
    : QDialog(parent), ctx(context), HelpBrowser(new QTextBrowser(this)),
      CommandClose(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmHelp"));
    HelpBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    CommandClose->setObjectName(QStringLiteral("CommandClose"));
    // Because the window is deleted on close, showUserGuide finds no child afterwards and creates
    // a fresh window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    HelpBrowser->setOpenExternalLinks(true);
    connect(CommandClose, &QPushButton::clicked, this, &QDialog::close);
    CommandClose->setDefault(true); // Enter closes the guide, as Esc does

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HelpBrowser, 1);
    layout->addLayout(buttons);
    resize(760, 600);
    showGuide();
}

// Any language other than kChinese gets the English guide; the path is relative to the program
// folder.
QString FrmHelp::guideFile(const QString& programFolder, int languageId) {
    return QDir(programFolder)
        .filePath(languageId == kChinese ? QStringLiteral("help/UserGuide_zh.html")
                                         : QStringLiteral("help/UserGuide_en.html"));
}

void FrmHelp::showGuide() {
    setWindowTitle(ctx.text(TextId::HelpTitle));
    CommandClose->setText(ctx.text(TextId::CaptionClose));
    const QString file = guideFile(ctx.paths.programFolder, ctx.languageId);
    // A missing file leaves the browser holding the missing-guide text and, on the next line, the
    // path tried.
    if (QFileInfo::exists(file)) {
        HelpBrowser->setSource(QUrl::fromLocalFile(file));
    } else {
        HelpBrowser->setPlainText(ctx.text(TextId::HelpMissing) + QLatin1Char('\n') + file);
    }
}

FrmHelp* showUserGuide(AppContext& ctx, QWidget* parent) {
    // Only direct children of parent are searched, so a guide window owned by some other widget is
    // not reused.
    auto* window = parent->findChild<FrmHelp*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new FrmHelp(ctx, parent);
    else
        window->showGuide();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace qm
