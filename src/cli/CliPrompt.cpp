/*
 * Prints each prompt message on stderr and picks its answer from the question's kind and buttons,
 * then prints a note of the answer chosen; the file dialogs return empty paths.
 */
#include "cli/CliPrompt.h"

#include <cerrno>

#include "common/Texts.h"

namespace qm::cli {

int PrintLine(std::FILE* stream, const QString& text) {
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // This runs after the "\r\n" pass, so each line break ends up as exactly one "\n".
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QByteArray bytes = plain.toUtf8() + '\n';
    // Cleared first, so that a short write which sets no errno is reported as EIO rather than as a
    // stale value.
    errno = 0;
    const std::size_t written =
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    if (written != static_cast<std::size_t>(bytes.size()))
        return errno != 0 ? errno : EIO;
    if (std::fflush(stream) != 0)
        return errno != 0 ? errno : EIO;
    return 0;
}

PromptAnswer CliPrompt::ask(PromptKind kind, const QString& text, PromptIcon, PromptButtons buttons,
                            const QString& detail) {
    m_shown << text;
    PrintLine(m_err, text);
    if (!detail.isEmpty())
        PrintLine(m_err, QStringLiteral("  (%1)").arg(detail));

    // This question is handled as a Retry/Cancel question so that it uses the same retry count;
    // its retry answer is Ok, which is the retry button of OK/Cancel.
    const bool okRetries = buttons == PromptButtons::OkCancel && kind == TextId::MsgCheckConnection;
    if (okRetries)
        buttons = PromptButtons::RetryCancel;
    switch (buttons) {
    case PromptButtons::Ok:
    case PromptButtons::OkCancel:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel:
        // Only these two kinds get No; every other Yes/No question gets Yes, and Cancel is never
        // chosen here.
        if (kind == TextId::MsgIncompatible || kind == TextId::MsgSeriesWriteAgain) {
            note(TextId::CliAnsweredNo);
            return PromptAnswer::No;
        }
        return PromptAnswer::Yes;
    case PromptButtons::RetryCancel:
        // With setRetries(2), the questions are answered Retry, Retry, and then Cancel on the
        // third.
        if (m_retriesLeft > 0) {
            --m_retriesLeft;
            note(TextId::CliAnsweredRetry);
            return okRetries ? PromptAnswer::Ok : PromptAnswer::Retry;
        }
        note(TextId::CliAnsweredCancel);
        return PromptAnswer::Cancel;
    }
    return PromptAnswer::Cancel;
}

void CliPrompt::note(TextId answered) const {
    PrintLine(m_err, text(answered, m_language ? m_language() : kEnglish));
}

QString CliPrompt::askOpenFile(const QString&, const QString&) {
    return {};
}

QString CliPrompt::askSaveFile(const QString&, const QString&) {
    return {};
}

} // namespace qm::cli
