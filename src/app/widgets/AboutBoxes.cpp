/*
 * Builds and shows the program's about dialog, whose object name and buttons depend on whether the
 * interface language is Chinese. The constructor sets an icon beside a column of title, version
 * and model name, with an OK button that accepts. Only the Chinese box adds a system information
 * button, and its handler just shows a message. showAboutBox builds the box on the stack and runs
 * it modally.
 */
#include "app/widgets/AboutBoxes.h"

#include "app/widgets/MainMenus.h"
#include "app/widgets/ToolbarIcons.h"
#include "model/AppContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

AboutBox::AboutBox(AppContext& context, QWidget* parent) : QDialog(parent), ctx(context) {
    // Any language id other than kChinese counts as English here, so it gets FrmAbout2 and no
    // system information button.
    const bool english = ctx.languageId != kChinese;
    setObjectName(english ? QStringLiteral("FrmAbout2") : QStringLiteral("frmAbout"));
    // The caption reuses the Help menu's About text, passed through withoutAccessKey.
    setWindowTitle(withoutAccessKey(ctx.text(TextId::MenuHelpAbout)));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picIcon"));
    picture->setPixmap(toolbarIcon(ToolbarIcon::Read).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);

    auto* title = new QLabel(QStringLiteral("QM_8300"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    // The title is 1.5 times the label's default size, e.g. 9 pt becomes 13.5 pt.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    auto* version =
        new QLabel(ctx.text(TextId::AboutVersion) + QStringLiteral(QM_PROGRAM_VERSION), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* model = new QLabel(ctx.doc.modelDisplayName, this);
    model->setObjectName(QStringLiteral("lblDescription"));

    auto* cmdOK = new QPushButton(ctx.text(TextId::CaptionOk), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK answers Enter.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(version);
    texts->addWidget(model);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Only the Chinese box gets this button, placed left of OK.
    if (!english) {
        auto* cmdSysInfo = new QPushButton(ctx.text(TextId::AboutSysInfo), this);
        cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
        connect(cmdSysInfo, &QPushButton::clicked, this, &AboutBox::cmdSysInfo_Click);
        buttons->addWidget(cmdSysInfo);
    }
    buttons->addWidget(cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 12);
    layout->addLayout(top);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    texts->setContentsMargins(0, 0, 0, 0);
    // Keeps the text column from shrinking below 240 pixels when the strings are short.
    title->setMinimumWidth(240);
}

// Nothing is started here: the handler only reports through ctx.ask that no system information
// program exists.
void AboutBox::cmdSysInfo_Click() {
    // There is no system information program on this platform.
    ctx.ask(TextId::AboutSysInfoMissing, PromptIcon::None, PromptButtons::Ok);
}

void showAboutBox(AppContext& ctx, QWidget* parent) {
    // exec blocks until the box closes, and the box is destroyed when this function returns.
    AboutBox box(ctx, parent);
    box.exec();
}

} // namespace qm
