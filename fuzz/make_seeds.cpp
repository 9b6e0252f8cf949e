// qm-fuzz-seeds OUT SOURCE: writes the seed inputs of the fuzz targets that do not come from
// qm8300's own files (make-seeds.sh adds those): exchanges of the link targets, information
// records, the installation's INI files with edits, and a use of every qm8300 command.
// The formats are those the targets read (see the head comment of each target).
#include "cli/CommandTable.h"
#include "common/InformationCodec.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QString>

#include <cstdio>

namespace {

using namespace qm;

QString g_out;
bool g_ok = true;

void write(const QString& target, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(g_out + '/' + target);
    QFile f(g_out + '/' + target + '/' + name);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "qm-fuzz-seeds: cannot write %s\n", qPrintable(f.fileName()));
        g_ok = false;
    }
}

QByteArray readSource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qm-fuzz-seeds: cannot read %s\n", qPrintable(path));
        g_ok = false;
        return {};
    }
    return f.readAll();
}

QByteArray bytes(std::initializer_list<int> list) {
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

QByteArray nulJoined(std::initializer_list<QByteArray> parts) {
    QByteArray out;
    for (const QByteArray& p : parts) {
        if (!out.isEmpty())
            out += '\0';
        out += p;
    }
    return out;
}

// Between the text and the edits of the INI target.
const QByteArray kEditsFollow("\0\0", 2);

// Events of the link targets: every reply delivered as it comes, n rounds of up to 256.
QByteArray deliverAll(int rounds) {
    return bytes({0, 255}).repeated(rounds);
}
// The wait runs out, then whatever the radio said arrives; repeated.
QByteArray silenceThenReplies(int times) {
    return bytes({14, 0, 255}).repeated(times);
}

void linkEngineSeeds() {
    const QString t = QStringLiteral("link_engine");
    // setup, memory, kind, events
    write(t, "read", bytes({0x00, 0x11, 0}) + deliverAll(4));
    write(t, "write", bytes({0x00, 0x11, 1}) + deliverAll(4));
    write(t, "information", bytes({0x00, 0x11, 2}) + deliverAll(2));
    write(t, "read-write-information",
          bytes({0x00, 0x23, 0}) + deliverAll(4) + bytes({1}) + deliverAll(4) + bytes({2}) +
              deliverAll(2));
    // The radio on the second port with 2 stop bits: the settings search finds it.
    write(t, "search-read", bytes({0x60, 0x11, 0}) + silenceThenReplies(60) + deliverAll(4));
    write(t, "search-write", bytes({0x60, 0x11, 1}) + silenceThenReplies(60) + deliverAll(4));
    // Another model, another band, another firmware: the identity check.
    write(t, "other-model", bytes({0x03, 0x11, 0}) + deliverAll(2));
    write(t, "other-band-write", bytes({0x04, 0x11, 1}) + deliverAll(2));
    write(t, "other-firmware", bytes({0x18, 0x11, 0}) + deliverAll(1) + bytes({0}));
    // Damaged replies on the way: a changed byte, short, long, split, noise, lost, lost port.
    for (int how = 1; how <= 7; ++how)
        write(t, QStringLiteral("read-fault-%1").arg(how),
              bytes({0x00, 0x11, 0, 0, 8, 5 + how, 3, 7}) + deliverAll(4));
    write(t, "write-stopped", bytes({0x00, 0x11, 1, 0, 40, 15, 0}) + deliverAll(2));
    write(t, "read-late-reply", bytes({0x00, 0x11, 0, 0, 6, 15, 3, 0}) + deliverAll(4));
}

void toolLinkSeeds() {
    const QString t = QStringLiteral("tool_link");
    write(t, "read", bytes({0x00, 0, 1}) + deliverAll(1));
    write(t, "write", bytes({0x00, 1, 1}) + deliverAll(1));
    write(t, "group-write-one", bytes({0x00, 2, 1}) + deliverAll(1));
    // Two radios: the first keeps answering the polls, goes quiet twice, the next answers.
    write(t, "group-write-two",
          bytes({0x08, 2, 1}) + deliverAll(1) + bytes({6, 14, 6, 14, 14}) + deliverAll(1));
    for (int how = 1; how <= 7; ++how)
        write(t, QStringLiteral("read-fault-%1").arg(how),
              bytes({0x00, 0, 1, 0, 4, 5 + how, 2, 9}) + deliverAll(1));
    write(t, "write-refused-block", bytes({0x00, 1, 1, 0, 4, 13, 1, 0x0A}) + deliverAll(1));
}

void informationSeeds() {
    const QString t = QStringLiteral("information_record");
    InformationArea area;
    area.fill(0xFF);
    write(t, "erased", QByteArray(reinterpret_cast<const char*>(area.data()), 256));
    InformationRecord r = ResetInformationRecord(QDate(2024, 3, 5), QLocale::c());
    r.serialNumber = QStringLiteral("2024030500000042");
    r.dealerCode = QStringLiteral("D-17");
    r.seller = QStringLiteral("Lin");
    r.serviceDescription = QStringLiteral("new unit, first service");
    EncodeInformationFields(r, area.data());
    area[0] = 0x01;
    write(t, "factory", QByteArray(reinterpret_cast<const char*>(area.data()), 256));
    r.dealerCode = QString::fromUtf8("经销商");
    r.serviceDescription = QString::fromUtf8("维修记录：更换天线");
    EncodeInformationFields(r, area.data());
    write(t, "chinese", QByteArray(reinterpret_cast<const char*>(area.data()), 256));
}

void iniSeeds(const QString& source) {
    const QString t = QStringLiteral("ini_text");
    const QByteArray setup = readSource(source + "/resources/mysetup.ini");
    const QByteArray versions = readSource(source + "/resources/Version.ini");
    const QByteArray edits = nulJoined({"language", "comPort", "3", "SerialPorts", "COM3",
                                        "/dev/ttyUSB0", "backup", "Folder", "\"/tmp/qm backups\""});
    write(t, "settings", bytes({0}) + setup);
    write(t, "settings-edited", bytes({0}) + setup + kEditsFollow + edits);
    write(t, "versions", bytes({0}) + versions);
    QByteArray crlf = versions;
    crlf.replace("\n", "\r\n");
    write(t, "versions-crlf-repeated", bytes({0x83}) + crlf + kEditsFollow + edits);
    write(t, "long-line",
          bytes({0xBF}) + QByteArray("[SerialPorts]\nCOM1=/dev/") + QByteArray(600, 'x') +
              kEditsFollow + nulJoined({"SerialPorts", "COM2", "/dev/ttyS1"}));
}

void cliSeeds() {
    const QString t = QStringLiteral("cli_arguments");
    write(t, "help", QByteArray("--help"));
    for (const cli::CliCommand& c : cli::CliCommands()) {
        QByteArray use = c.name.toUtf8();
        for (const cli::OptionSpec& o : c.syntax.options) {
            use += QByteArray("\0--", 3) + o.name.toUtf8();
            if (!o.valueName.isEmpty())
                use +=
                    '\0' + (o.allowed.isEmpty() ? QByteArray("COM1") : o.allowed.last().toUtf8());
        }
        for (int i = 0; i < c.syntax.maxPositional; ++i)
            use += QByteArray("\0", 1) + QByteArray("file") + QByteArray::number(i) + ".dat";
        write(t, c.name, use);
        write(t, c.name + "-help", QByteArray("help\0", 5) + c.name.toUtf8());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qm-fuzz-seeds OUT SOURCE\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    const QString source = QString::fromLocal8Bit(argv[2]);
    linkEngineSeeds();
    toolLinkSeeds();
    informationSeeds();
    iniSeeds(source);
    cliSeeds();
    return g_ok ? 0 : 1;
}
