/*
 * Builds the fixed document the print tests print, and reads printed PDFs back through the poppler
 * tools. MakePrintDocument starts from a new document, empties its channel table and adds each
 * channel through addChannel, which places the channel and then sets its transmit frequency on the
 * stored record; options and message lines follow. runPoppler runs pdftotext or pdfinfo and
 * returns its standard output, turning a tool that cannot start or exits non-zero into a gtest
 * failure.
 */
#include "support/PrintDocument.h"

#include "editors/ChannelStore.h"
#include "model/InitialValues.h"
#include "model/MessageImage.h"

#include <QDate>
#include <QProcess>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

void addChannel(ChannelTable& table, int group, int channel, const QString& rx,
                const QString& tx = {}) {
    // ASSERT_TRUE inside this void helper returns from addChannel only; the calling test goes on
    // with the channel missing.
    ASSERT_TRUE(AddChannel(table, channel, group, rx));
    const int position = FindChannelPosition(table, group, channel);
    // The position is taken as 1-based within the group's records, hence position - 1.
    ChannelRecord& record = table.records[size_t(group)][size_t(position - 1)];
    // With no tx given, the record keeps whatever transmit value AddChannel gave it.
    if (!tx.isEmpty()) {
        ASSERT_TRUE(SetChannelField(record, kColumnTxFreq, tx));
    }
}

QString runPoppler(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    // On failure the result is an empty string, so the caller's text checks fail as well.
    if (!process.waitForStarted(30000)) {
        ADD_FAILURE() << program.toStdString()
                      << " cannot be started: install poppler-utils (./dev test does)";
        return {};
    }
    // Only the exit code is checked; standard error goes into the failure message.
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

void MakePrintDocument(AppContext& ctx) {
    using namespace printdoc;
    InitialiseNewDocument(ctx, QDate(2024, 5, 1));
    RadioDocument& doc = ctx.doc.document;
    // The new document comes with channels of its own; clearing count and records leaves only the
    // four channels added below.
    doc.channels.ChannelCount = {};
    doc.channels.records = {};
    addChannel(doc.channels, 0, 7, kA7Rx, kA7Tx);
    addChannel(doc.channels, 0, 2, kA2Rx);
    doc.channels.records[0][1].Busy = 1;
    addChannel(doc.channels, 2, 60, kC60Rx);
    addChannel(doc.channels, 2, 11, kC11Rx);
    // Stored one below the channel number: 6 names channel 7, and 59 names channel 60.
    doc.options().emergencyChannel(0) = 6;
    doc.options().emergencyChannel(2) = 59;
    doc.options()[OptionField::Tot] = 4;
    doc.options()[OptionField::ScanMode] = 1;
    doc.options()[OptionField::LsbEnable] = 0;
    doc.MessageLine1 = StoreMessageLine(kLine1);
    doc.MessageLine2 = StoreMessageLine(kLine2);
}

QString PdfText(const QString& path) {
    return runPoppler(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                       path, QStringLiteral("-")});
}

QString PdfInfo(const QString& path) {
    return runPoppler(QStringLiteral("pdfinfo"), {path});
}

} // namespace qm::test
