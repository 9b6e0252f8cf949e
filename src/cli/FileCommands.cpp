/*
 * Implements the new, show, pack and unpack commands and their command table entries. new, show
 * and pack first set up the start-up document (new with the --band value, the others with band 0),
 * then open or read the input and write the result. Failures are reported by the helpers they call
 * and return ExitFailed. pack also builds the identification reply a matching radio would send and
 * stores it in the image before saving the image bytes.
 */
#include "cli/FileCommands.h"

#include "app/DataFileMessages.h"
#include "cli/CliSession.h"
#include "cli/DocumentFiles.h"
#include "cli/DocumentJson.h"
#include "cli/DocumentText.h"
#include "common/SafeSave.h"
#include "model/Frequency.h"
#include "model/ImageCodec.h"

#include <QJsonDocument>

#include <algorithm>

namespace qm::cli {

namespace {

// A file error: the program's "file error." with the cause behind it.
int fileError(CliSession& s, const QString& path, const QString& cause) {
    // ReportFileError prints the message; returning ExitFailed lets callers end with a single
    // return.
    ReportFileError(s, path, cause);
    return ExitFailed;
}

// The identification reply of a radio that matches the document: reply class "P", the
// model code, the model type code, the band flag and this program's firmware version. The
// bytes the radio's reply carries but nobody interprets are left 0xFF.
QByteArray identityOfDocument(const AppContext& ctx) {
    // Every byte starts as 0xFF, then the known places are written: the class at 0, the model code
    // at 1..4, the type at 6, the band flag at 7 and the firmware at 8..11. Byte 5, the bytes
    // after 11, and the code bytes a model code shorter than four characters leaves unused, stay
    // 0xFF.
    QByteArray reply(kIdentitySize, char(0xFF));
    reply[0] = 'P';
    const QByteArray model = ctx.doc.modelCode.toLatin1().left(4);
    for (qsizetype i = 0; i < model.size(); ++i)
        reply[1 + i] = model[i];
    // Only the low byte of ModelType is kept.
    reply[6] = char(ctx.doc.document.model.ModelType & 0xFF);
    // The band flag is derived from the state's band text, not copied from the model record's
    // BandFlag.
    reply[7] = char(BandFlagOf(ctx.doc.bandText));
    const QByteArray firmware = kProgramVersion.toLatin1();
    // Exactly the first four characters of the program version are copied.
    for (qsizetype i = 0; i < 4; ++i)
        reply[8 + i] = firmware[i];
    return reply;
}

} // namespace

int RunNew(CliSession& s, const Arguments& args) {
    // A --band value that does not parse as a number becomes 0 through toInt.
    s.startupDocument(args.value(QStringLiteral("band"), QStringLiteral("0")).toInt());
    return SaveDataFileAndTell(s.ctx(), args.positional[0]) ? ExitSuccess : ExitFailed;
}

int RunShow(CliSession& s, const Arguments& args) {
    s.startupDocument(0);
    AppContext& ctx = s.ctx();
    if (!OpenDataFileAndTell(ctx, args.positional[0]))
        return ExitFailed;
    // Trimmed to drop the newline that QJsonDocument::toJson puts after the indented object.
    if (args.has(QStringLiteral("json")))
        s.print(QString::fromUtf8(QJsonDocument(DocumentToJson(ctx.doc)).toJson()).trimmed());
    else
        s.print(DocumentToText(ctx));
    return ExitSuccess;
}

int RunPack(CliSession& s, const Arguments& args) {
    s.startupDocument(0);
    AppContext& ctx = s.ctx();
    if (!OpenDataFileAndTell(ctx, args.positional[0]))
        return ExitFailed;
    // The image is cleared before packing, so PackDocument and StoreIdentity write over a cleared
    // image.
    ClearImage(ctx.image);
    PackDocument(ctx);
    StoreIdentity(ctx, identityOfDocument(ctx));

    const QString out = args.positional[1];
    // The image bytes are copied into a QByteArray of ctx.image.size() bytes for the save.
    const QByteArray image(reinterpret_cast<const char*>(ctx.image.data()),
                           static_cast<qsizetype>(ctx.image.size()));
    // SaveFileSafely reports failure through its result, whose cause goes into the file error
    // message.
    if (const SaveResult saved = SaveFileSafely(out, image); !saved)
        return fileError(s, out, saved.cause);
    return ExitSuccess;
}

int RunUnpack(CliSession& s, const Arguments& args) {
    // Positional 0 is the image to read and positional 1 the data file to write.
    if (!LoadImageFile(s, args.positional[0]))
        return ExitFailed;
    return SaveDataFileAndTell(s.ctx(), args.positional[1]) ? ExitSuccess : ExitFailed;
}

// Each entry gives the name, the usage line, a one-line summary, the help text, the argument rules
// and the function to run.
std::vector<CliCommand> FileCommands() {
    return {
        {QStringLiteral("new"),
         QStringLiteral("new [--band 0|1] OUT.dat"),
         QStringLiteral("write a new document (the start-up document) to a data file"),
         QStringLiteral(
             "Writes the start-up document of the band to OUT.dat: the initial values, then\n"
             "the template Init/<band>_QM-8300_New.dat of the installation.\n\n"
             "  --band 0|1   0: 28.000000 - 29.700000 MHz (default), 1: 25.615000 - 30.105000 "
             "MHz"),
         {{{QStringLiteral("band"),
            QStringLiteral("0|1"),
            {QStringLiteral("0"), QStringLiteral("1")}}},
          1,
          1,
          {},
          {0}},
         &RunNew},
        {QStringLiteral("show"),
         QStringLiteral("show FILE.dat [--json]"),
         QStringLiteral("print a data file: channels, model record, options, message"),
         QStringLiteral(
             "Opens FILE.dat with every check of opening a file and prints the document: the\n"
             "channels of each group with their frequencies and switches, the emergency\n"
             "channels, the model record, the 45 optional features and the two message lines.\n\n"
             "  --json   print one JSON object instead of text (format \"qm8300-document\",\n"
             "           version 1; described in docs/json-format.md)"),
         {{{QStringLiteral("json"), {}}}, 1, 1},
         &RunShow},
        {QStringLiteral("pack"),
         QStringLiteral("pack FILE.dat OUT.img"),
         QStringLiteral("write the 8192-byte radio image of a data file"),
         QStringLiteral(
             "Opens FILE.dat and writes the radio memory image that a write to the radio\n"
             "would leave, 8192 bytes, to OUT.img: channels, options and message as a write\n"
             "sends them, and in the identity area (7568..7581) the identity of a radio that\n"
             "matches the document (model code, band flag, firmware V600)."),
         {{}, 2, 2, {0}, {1}},
         &RunPack},
        {QStringLiteral("unpack"),
         QStringLiteral("unpack IMAGE.img OUT.dat"),
         QStringLiteral("turn an 8192-byte radio image into a data file"),
         QStringLiteral(
             "Reads the 8192-byte radio image IMAGE.img as a read from the radio would: the\n"
             "start-up document, the band flag from the identity area (byte 7575), then the\n"
             "channels, options and message of the image; saves the document to OUT.dat."),
         {{}, 2, 2, {0}, {1}},
         &RunUnpack},
    };
}

} // namespace qm::cli
