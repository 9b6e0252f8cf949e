/*
 * Shows a modal dialog for picking English, or Chinese where the start-up locale allowed it, and
 * stores the pick through SaveLanguage. The constructor names the widgets, wires the buttons and
 * lays them out, then calls Form_Load. Form_Load fills every caption and the list from ctx's texts
 * and preselects the current language. The event filter turns Enter in the list into a click on
 * OK. Command1_Click maps the list index back to a language id before saving and accepting, and
 * Cancel only rejects.
 */
#include "app/widgets/FrmSetLanguage.h"

#include "app/Settings.h"
#include "model/AppContext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace qm {

FrmSetLanguage::FrmSetLanguage(AppContext& context, QWidget* parent)
    : QDialog(parent), ctx(context), Label1(new QLabel(this)), Combo1(new QComboBox(this)),
      Command1(new QPushButton(this)), Command2(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmSetLanguage"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    // Routes the list's key presses through eventFilter so that Enter is taken before the combo
    // box handles it.
    Combo1->installEventFilter(this);
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Combo1->setMinimumWidth(160);
    // Enter presses OK, from the list too (the list never changes its choice on Enter).
    Command1->setDefault(true);
    // Without auto-default, Cancel never takes the default role when it gets focus, so Enter keeps
    // going to OK.
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &FrmSetLanguage::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmSetLanguage::Command2_Click);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 12);
    layout->addLayout(grid);
    layout->addSpacing(14);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized, so the list's content-fitted
    // width sets the window's width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Runs last, once every widget exists, and shows the texts of the language active at
    // construction.
    Form_Load();
}

void FrmSetLanguage::Form_Load() {
    // Clearing first means a repeated call cannot add the names twice.
    Combo1->clear();
    setWindowTitle(ctx.text(TextId::LanguageTitle));
    Label1->setText(ctx.text(TextId::LanguageLabel));
    Combo1->addItem(ctx.text(TextId::LanguageEnglish));
    // Chinese is offered only where the system locale chose it at start-up.
    if (ctx.localeLanguageId != kEnglish)
        Combo1->addItem(ctx.text(TextId::LanguageChinese));
    Command1->setText(ctx.text(TextId::CaptionOk));
    Command2->setText(ctx.text(TextId::CaptionCancel));
    // The name of the current language; a list without it shows no selection.
    Combo1->setCurrentIndex(ctx.languageId == kChinese ? (Combo1->count() > 1 ? 1 : -1) : 0);
}

bool FrmSetLanguage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Combo1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Both the main Return key and the keypad Enter count; returning true keeps the combo box
        // from seeing the key.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Command1->click();
            return true;
        }
    }
    // Other events, and events of other watched objects, take the default path.
    return QDialog::eventFilter(watched, event);
}

void FrmSetLanguage::Command1_Click() {
    // The first name is English, the second Chinese; no selection keeps the language.
    int index = Combo1->currentIndex();
    if (index == 0)
        ctx.languageId = kEnglish;
    else if (index == 1)
        ctx.languageId = kChinese;
    // Runs even at index -1, which stores the unchanged language.
    SaveLanguage(ctx);
    accept();
}

void FrmSetLanguage::Command2_Click() {
    reject();
}

} // namespace qm
