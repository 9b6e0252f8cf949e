#include "editors/widgets/FrmEmbMsg.h"

#include "editors/MessageLines.h"
#include "editors/widgets/TextFieldFilter.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qm {

FrmEmbMsg::FrmEmbMsg(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx(ctx) {
    setObjectName(QStringLiteral("FrmEmbMsg"));
    setWindowTitle(ctx.text(TextId::MsgWinTitle));

    auto* main = new QVBoxLayout(this);
    const FixedText<32>* lines[2] = {&ctx.doc.document.MessageLine1,
                                     &ctx.doc.document.MessageLine2};
    for (int i = 0; i < 2; ++i) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("Text1_%1").arg(i));
        field->setMaxLength(kMessageLineLength);
        // Only characters up to 127 can stand in a line, however they would arrive.
        field->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[\\x{0}-\\x{7f}]*")), field));
        field->setText(ShowMessageLine(*lines[i]));
        // Wide enough for 32 of the widest characters a line holds.
        field->setMinimumWidth(
            field->fontMetrics().horizontalAdvance(QString(32, QLatin1Char('W'))) + 16);
        new TextFieldFilter(
            field, MessageKeyAccepted, [this] { focusNextChild(); },
            [this](const QString& refused) { showRefused(refused); });
        // A refusal is about the key just typed: the next edit takes it away.
        connect(field, &QLineEdit::textEdited, this, [this] { showRefused({}); });
        field->setAccessibleName(ctx.text(i == 0 ? TextId::MsgWinLine1 : TextId::MsgWinLine2));
        field->installEventFilter(this);
        main->addWidget(field);
        Text1[i] = field;
    }
    // Why a typed character did not appear, under the fields: typing goes on undisturbed.
    LabelRefused = new QLabel(this);
    LabelRefused->setObjectName(QStringLiteral("LabelRefused"));
    LabelRefused->setWordWrap(true);
    // Room for the message from the start, so that the window need not grow when it comes.
    LabelRefused->setMinimumHeight(2 * LabelRefused->fontMetrics().lineSpacing());
    main->addWidget(LabelRefused);

    CommandClose = new QPushButton(ctx.text(TextId::CaptionClose), this);
    CommandClose->setObjectName(QStringLiteral("CommandClose"));
    connect(CommandClose, &QPushButton::clicked, this, &QWidget::close);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(CommandClose);
    main->addStretch(1);
    main->addLayout(bottom);
    resize(sizeHint());
}

void FrmEmbMsg::showRefused(const QString& refused) {
    // Characters refused one after another are told together ("中文"), until an edit.
    m_refused = refused.isEmpty() ? QString() : m_refused + refused;
    const QString text =
        m_refused.isEmpty() ? QString() : ctx.text(TextId::MsgWinRefused).arg(m_refused);
    LabelRefused->setText(text);
    // A screen reader reads the field's description with the field it is in.
    for (QLineEdit* field : Text1)
        field->setAccessibleDescription(text);
}

void FrmEmbMsg::storeField(int index) {
    FixedText<32>& line =
        index == 0 ? ctx.doc.document.MessageLine1 : ctx.doc.document.MessageLine2;
    line = StoreMessageLine(Text1[index]->text());
    emit edited(Message(TextId::ChangeMessage));
}

// A field whose text still is the line's own leaves the line as it is.
void FrmEmbMsg::validateEdits() {
    const FixedText<32>* lines[2] = {&ctx.doc.document.MessageLine1,
                                     &ctx.doc.document.MessageLine2};
    for (int i = 0; i < 2; ++i)
        if (Text1[i]->text() != ShowMessageLine(*lines[i]))
            storeField(i);
}

void FrmEmbMsg::closeEvent(QCloseEvent* event) {
    // Closing by the title bar leaves no field first: keep what was typed.
    validateEdits();
    QWidget::closeEvent(event);
}

bool FrmEmbMsg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 2; ++i)
            if (watched == Text1[i])
                storeField(i);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qm
