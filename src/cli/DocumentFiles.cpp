/*
 * Loads a data file or a raw radio image into the session's context, each over a fresh start-up
 * document, and reports failures through the prompt or on stderr.
 */
#include "cli/DocumentFiles.h"

#include "app/DataFileMessages.h"
#include "model/ImageCodec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace qm::cli {

void ReportFileError(CliSession& s, const QString& path, const QString& cause) {
    AppContext& ctx = s.ctx();
    ctx.ask(TextId::MsgFileError, PromptIcon::Critical, PromptButtons::Ok,
            QStringLiteral("%1: %2").arg(path, cause));
}

bool LoadDataFile(CliSession& s, const QString& path) {
    // The start-up document uses band flag 0 here; the data file is then opened over it.
    s.startupDocument(0);
    return OpenDataFileAndTell(s.ctx(), path);
}

bool LoadImageFile(CliSession& s, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReportFileError(s, path, file.errorString());
        return false;
    }
    // One byte more than an image, so that a longer file is seen as such.
    const QByteArray bytes = file.read(kImageSize + 1);
    if (file.error() != QFileDevice::NoError) {
        ReportFileError(s, path, file.errorString());
        return false;
    }
    // The message shows the larger of the file's size and the bytes read, so a file that is too
    // long reports its own size rather than kImageSize + 1.
    if (bytes.size() != kImageSize) {
        s.fail(s.text(TextId::CliNotAnImage)
                   .arg(path)
                   .arg(kImageSize)
                   .arg(std::max<qint64>(file.size(), bytes.size())));
        return false;
    }

    // This runs only after the size check, so a refused file leaves the context as it was.
    s.startupDocument(0);
    AppContext& ctx = s.ctx();
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(ctx.image.data()));
    const int identity = kIdentityStart;
    // The model code is the four bytes after the first byte of the identity area, and the band
    // flag is the byte at identity + 7; both are set before UnpackImage.
    ctx.radio.modelCode = bytes.mid(identity + 1, 4);
    ctx.radio.bandFlag = static_cast<uint8_t>(bytes[identity + 7]);
    UnpackImage(ctx);
    return true;
}

bool LooksLikeImageFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.size() == kImageSize;
}

} // namespace qm::cli
