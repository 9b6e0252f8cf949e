/*
 * Turns the outcome of a data file open or save into what the user sees: a critical message
 * through ctx.ask, or, for a file of another version, a Yes/No question through ctx.prompt. The
 * helpers in the unnamed namespace build the detail text. The public functions return true only
 * when nothing had to be told, so a false result means the user has already heard why.
 */
#include "app/DataFileMessages.h"

#include <QStringList>

#include <algorithm>

namespace qm {

namespace {

// "path: the file has n bytes; a data file has exactly 14531 bytes."
QString lengthDetail(const AppContext& ctx, const DataFileOpen& opened) {
    // The detail's placeholders are filled in order: the path, the file's size, then the size a
    // data file must have.
    return ctx.text(TextId::DetailFileLength)
        .arg(opened.path, QString::number(opened.size), QString::number(DataFileLayout::kFileSize));
}

// The first bytes of a file as the detail shows them: quoted when they are printable
// ASCII, otherwise in hexadecimal.
QString startText(const QByteArray& bytes) {
    // All bytes from 0x20 to 0x7E count as printable, so a start such as "V600" is shown in
    // quotes.
    const bool printable = std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<uint8_t>(c) >= 0x20 && static_cast<uint8_t>(c) < 0x7F;
    });
    if (printable)
        return QLatin1Char('"') + QString::fromLatin1(bytes) + QLatin1Char('"');
    // Otherwise every byte is shown as two uppercase hex digits: the bytes 5 and 171 give "0x05
    // 0xAB".
    QStringList hex;
    for (const char c : bytes)
        hex << QStringLiteral("0x%1").arg(
            QString::number(static_cast<uint8_t>(c), 16).toUpper().rightJustified(2, u'0'));
    return hex.join(QLatin1Char(' '));
}

// A file too short to hold a version text is told by its length, any other by how it starts.
QString notDataFileDetail(const AppContext& ctx, const DataFileOpen& opened) {
    // Fewer than four bytes cannot hold a version text, so the message about length stands in.
    if (opened.start.size() < 4)
        return lengthDetail(ctx, opened);
    return ctx.text(TextId::DetailNotDataFile)
        .arg(opened.path, startText(opened.start), QString::number(opened.size),
             QString::number(DataFileLayout::kFileSize));
}

} // namespace

bool TellDataFileOpen(AppContext& ctx, const DataFileOpen& opened) {
    switch (opened.status) {
    case DataFileOpenStatus::Opened:
        return true;
    case DataFileOpenStatus::Unreadable:
        ctx.ask(TextId::MsgFileError, PromptIcon::Critical, PromptButtons::Ok,
                opened.path + QStringLiteral(": ") + opened.cause);
        break;
    case DataFileOpenStatus::NotDataFile:
        ctx.ask(TextId::MsgBadDataVersion, PromptIcon::Critical, PromptButtons::Ok,
                notDataFileDetail(ctx, opened));
        break;
    case DataFileOpenStatus::OtherVersion: {
        const QString question =
            BuildVersionQuestion(ctx, kProgramVersion, opened.version(), kVersionKindDataFile);
        // The answer is read through ctx.prompt.ask. Only Yes starts the matching version, and a
        // failed start is told by TellVersionStart; either way the file counts as not opened.
        if (ctx.prompt.ask(TextId::MsgIncompatible, question, PromptIcon::Question,
                           PromptButtons::YesNo) == PromptAnswer::Yes)
            TellVersionStart(ctx, StartMatchingVersion(ctx, opened.version()));
        break;
    }
    case DataFileOpenStatus::WrongLength:
        ctx.ask(TextId::MsgNoSuchVersion, PromptIcon::Critical, PromptButtons::Ok,
                lengthDetail(ctx, opened));
        break;
    }
    // Every status except Opened ends here.
    return false;
}

bool TellDataFileSave(AppContext& ctx, const DataFileSave& saved) {
    // A save that went through needs no message.
    if (saved)
        return true;
    ctx.ask(TextId::MsgFileError, PromptIcon::Critical, PromptButtons::Ok,
            saved.path + QStringLiteral(": ") + saved.cause);
    return false;
}

void TellVersionStart(AppContext& ctx, const VersionStart& start) {
    // A start that happened is not mentioned; for one that failed, the cause is the detail.
    if (!start)
        ctx.ask(TextId::MsgNoSuchVersion, PromptIcon::Critical, PromptButtons::Ok, start.cause);
}

bool OpenDataFileAndTell(AppContext& ctx, const QString& path) {
    return TellDataFileOpen(ctx, OpenDataFile(ctx, path));
}

bool SaveDataFileAndTell(AppContext& ctx, const QString& path, const QList<FileToSave>& alongside) {
    return TellDataFileSave(ctx, SaveDataFile(ctx, path, alongside));
}

} // namespace qm
