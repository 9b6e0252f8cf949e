#include "cli/CliPrompt.h"

#include "common/Texts.h"

namespace qm::cli {

void PrintLine(std::FILE* stream, const QString& text) {
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QByteArray bytes = plain.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

PromptAnswer CliPrompt::ask(PromptKind kind, const QString& text, PromptIcon, PromptButtons buttons,
                            const QString& detail) {
    m_shown << text;
    PrintLine(m_err, text);
    if (!detail.isEmpty())
        PrintLine(m_err, QStringLiteral("  (%1)").arg(detail));

    // "Check Connection. Retry or Cancel?" comes with OK/Cancel during a read or write of the
    // image, where OK retries: it is answered like a Retry/Cancel question.
    const bool okRetries = buttons == PromptButtons::OkCancel && kind == TextId::MsgCheckConnection;
    if (okRetries)
        buttons = PromptButtons::RetryCancel;
    switch (buttons) {
    case PromptButtons::Ok:
    case PromptButtons::OkCancel:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel:
        if (kind == TextId::MsgIncompatible) {
            PrintLine(m_err, QStringLiteral("(answered No)"));
            return PromptAnswer::No;
        }
        return PromptAnswer::Yes;
    case PromptButtons::RetryCancel:
        if (m_retriesLeft > 0) {
            --m_retriesLeft;
            PrintLine(m_err, QStringLiteral("(answered Retry)"));
            return okRetries ? PromptAnswer::Ok : PromptAnswer::Retry;
        }
        PrintLine(m_err, QStringLiteral("(answered Cancel)"));
        return PromptAnswer::Cancel;
    }
    return PromptAnswer::Cancel;
}

QString CliPrompt::askOpenFile(const QString&) {
    return {};
}

QString CliPrompt::askSaveFile(const QString&, const QString&) {
    return {};
}

} // namespace qm::cli
