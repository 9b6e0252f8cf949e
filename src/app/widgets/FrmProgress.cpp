#include "app/widgets/FrmProgress.h"

#include "common/widgets/Twips.h"
#include "model/AppContext.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace qm {

FrmProgress::FrmProgress(AppContext& context, ProgressKind kind, std::function<void()> onLoaded,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx(context),
      m_onLoaded(std::move(onLoaded)), ProgressBar1(new QProgressBar(this)),
      Label1(new QLabel(this)), Label2(new QLabel(this)), CommandCancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmProgress"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    // Enter, pressed a moment too long after the confirmation, must not stop the transfer.
    CommandCancel->setAutoDefault(false);
    CommandCancel->setDefault(false);
    connect(CommandCancel, &QPushButton::clicked, this, [this] {
        if (onCancel)
            onCancel();
    });
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    setModal(true);

    ChangShowByLanguage(kind);
    ProgressBar1->setValue(0);
    Label2->setText(QStringLiteral("0%"));
    justSize();
}

void FrmProgress::ChangShowByLanguage(ProgressKind kind) {
    switch (kind) {
    case ProgressKind::Read:
        m_ownCaption = ctx.text(TextId::ProgressReadTitle);
        break;
    case ProgressKind::Write:
        m_ownCaption = ctx.text(TextId::ProgressWriteTitle);
        break;
    case ProgressKind::BackupRead:
        m_ownCaption = ctx.text(TextId::ProgressBackupPhase);
        break;
    case ProgressKind::VerifyRead:
        m_ownCaption = ctx.text(TextId::ProgressVerifyPhase);
        break;
    }
    setWindowTitle(m_ownCaption);
    Label1->setText(ctx.text(TextId::ProgressLabel));
    CommandCancel->setText(ctx.text(TextId::CaptionCancel));
}

void FrmProgress::justSize() {
    // The percentage label sits right of the centre; Label1 ends 10 twips before it.
    const int margin = twipsToPixels(300, this);
    const int gap = twipsToPixels(10, this);
    // Wide enough for the caption of the settings search, and the window's own, to stand
    // whole in the title bar.
    const int captionWidth =
        std::max(fontMetrics().horizontalAdvance(ctx.text(TextId::MsgSearchCaption)),
                 fontMetrics().horizontalAdvance(m_ownCaption));
    const int width = std::max({twipsToPixels(5200, this), captionWidth + 120,
                                2 * (Label1->sizeHint().width() + gap + margin)});
    const int percentWidth = fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4;
    const int rowHeight = std::max(Label1->sizeHint().height(), Label2->sizeHint().height());
    ProgressBar1->setGeometry(margin, margin, width - 2 * margin, twipsToPixels(330, this));
    const int labelTop = ProgressBar1->geometry().bottom() + twipsToPixels(200, this);
    Label2->setGeometry(width / 2, labelTop, percentWidth, rowHeight);
    Label1->adjustSize();
    Label1->move(Label2->x() - gap - Label1->width(), labelTop);
    Label1->resize(Label1->width(), rowHeight);
    // Cancel below the labels, at the right margin, as progress windows have it.
    const QSize button = CommandCancel->sizeHint().expandedTo(
        QSize(twipsToPixels(1200, this), twipsToPixels(360, this)));
    const int buttonTop = labelTop + rowHeight + twipsToPixels(200, this);
    CommandCancel->setGeometry(width - margin - button.width(), buttonTop, button.width(),
                               button.height());
    setFixedSize(width, buttonTop + button.height() + margin);
}

void FrmProgress::SetProgressValue(int percent) {
    ProgressBar1->setValue(std::clamp(percent, 0, 100));
}

void FrmProgress::showPercent(int percent) {
    SetProgressValue(percent);
    Label2->setText(QString::number(percent) + QLatin1Char('%'));
}

void FrmProgress::showSearchCaption(const QString& caption) {
    setWindowTitle(caption.isEmpty() ? m_ownCaption : caption);
}

void FrmProgress::stopRequested() {
    CommandCancel->setEnabled(false);
}

void FrmProgress::showStep(const QString& caption) {
    m_ownCaption = caption;
    setWindowTitle(caption);
    showPercent(0);
    CommandCancel->setEnabled(true);
    justSize();
}

void FrmProgress::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    // The exchange starts from the event loop of the modal window.
    QTimer::singleShot(0, this, [this] {
        if (m_onLoaded)
            m_onLoaded();
    });
}

void FrmProgress::unload() {
    m_unloading = true;
    done(QDialog::Accepted);
}

void FrmProgress::closeEvent(QCloseEvent* event) {
    // Only the end of the link operation closes the window; the exchange always ends by
    // itself (time-outs and their questions), and CommandCancel stops it properly.
    if (m_unloading)
        event->accept();
    else
        event->ignore();
}

void FrmProgress::keyPressEvent(QKeyEvent* event) {
    // Esc is the Cancel button, as long as that button can act; it never closes the window
    // by itself.
    if (event->key() == Qt::Key_Escape) {
        if (CommandCancel->isEnabled())
            CommandCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace qm
