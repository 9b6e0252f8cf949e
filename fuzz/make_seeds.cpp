// qm-fuzz-seeds OUT SOURCE: writes the seed inputs of the fuzz targets that do not come from
// qm8300's own files (make-seeds.sh adds those): exchanges of the link targets, information
// records, the installation's INI files with edits, a use of every qm8300 command, and
// channel lists written by hand (beside those qm8300 export writes).
// The formats are those the targets read (see the head comment of each target).
#include "cli/CommandTable.h"
#include "common/InformationCodec.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QStringEncoder>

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

void csvSeeds() {
    const QString t = QStringLiteral("csv_import");
    // The options byte in front: band, chosen group, row of the paste (see csv_import.cpp).
    write(t, "five-columns",
          bytes({0x00}) + QByteArray("Location,Frequency,Duplex,Offset,Skip\n"
                                     "1,28.500000,,0.000000,\n"
                                     "2,28.600000,-,0.100000,S\n"
                                     "3,28.700000,split,29.100000,\n"
                                     "4,28.800000,+,0.05,S\n"));
    // What a spreadsheet writes: a byte-order mark, CRLF, quoted fields holding commas, quotes
    // and line breaks, columns in another order and case, a column nobody knows.
    write(t, "quotes-crlf-bom",
          bytes({0x12}) + QByteArray("\xEF\xBB\xBFrb,GROUP,extra,name,frequency,LOCATION,busy,"
                                     "Echo,hicut,PLUS10KHZ,nbanl,skip,duplex,offset\r\n"
                                     "on,b,\"x, \"\"y\"\"\",\"two\r\nlines\",29.1,5,yes,0,"
                                     "TRUE,off,1,p,-,0.1\r\n"
                                     "Disable,,,,28.2,6,,,,,,S,,\r\n"
                                     "\r\n"
                                     ",C,,\"\",\"28.3\",7,,,,,,,+,\"0.01\"\r\n"));
    // Without Location: the rows of each group take the next channels; band 1's limits.
    write(t, "frequency-and-group",
          bytes({0x01}) + QByteArray("Frequency,Group\n25.615,A\n30.105,B\n,A\n28.3,a\n"));
    // Clipboard cells: tab-separated with the header, and without it in the column order.
    write(t, "clipboard-header",
          bytes({0xF4}) + QByteArray("Location\tName\tFrequency\tDuplex\tOffset\tTone\t"
                                     "rToneFreq\tcToneFreq\tDtcsCode\tDtcsPolarity\tMode\t"
                                     "TStep\tSkip\tComment\tGroup\tBusy\tEcho\tHiCut\t"
                                     "Plus10kHz\tNbAnl\tRb\n"
                                     "7\t\t29.620000\t-\t0.100000\t\t88.5\t88.5\t023\tNN\tFM\t"
                                     "5.00\t\t\tA\tDisable\tEnable\tDisable\tDisable\t"
                                     "Disable\tDisable\n"
                                     "9\t\t28.015000\t+\t0.100000\t\t88.5\t88.5\t023\tNN\t"
                                     "FM\t5.00\tS\t\tA\tEnable\tDisable\tEnable\tEnable\t"
                                     "Enable\tEnable\n"));
    write(t, "clipboard-cells",
          bytes({0x84}) + QByteArray("4\t\t28.400000\t+\t0.100000\t\t\t\t\t\t\t\tS\n"
                                     "5\tx\t28.500000\n"));
    // Refused: errors on several lines, an open quote.
    write(t, "errors",
          bytes({0x00}) + QByteArray("Location,Frequency,Duplex,Offset,Skip,Group,Echo\n"
                                     "0,28.1,,,,,\n61,28.2,,,,,\n4,abc,,,,,\n5,28.5,off,,,,\n"
                                     "7,28.7,+,1.1,,,\n8,28.8,,,Q,,\n9,28.9,,,,G,\n"
                                     "10,29,,,,,maybe\n11,29.1,split,,,,\n12,29.2,,,,,,x\n"
                                     "4,29.3,,,,,\n6,27.5,,,,,\n"));
    write(t, "open-quote", bytes({0x00}) + QByteArray("Frequency,Skip\n28.1,\n\"28.2,\n"));

    // Lists of other tools and spreadsheets; bits 4..7 of the options byte are the import's
    // options: 0x10 skip invalid rows, 0x20 renumber, 0x40 merge, 0x80 into the chosen group.
    const QByteArray generic =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "Mode,TStep,Skip,Comment,\r\n"
        "0,Beacon,28.200000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,,\r\n"
        "1,2m,145.500000,-,0.600000,,88.5,88.5,023,NN,FM,5.00,,,\r\n"
        "2,Rpt,29.620000,-,0.100000,Tone,100.0,88.5,023,NN,FM,5.00,S,,\r\n"
        "3,Listen,29.600000,off,0.000000,,88.5,88.5,023,NN,FM,5.00,,,\r\n"
        "61,B1,28.123456,+,0.1000051,,88.5,88.5,023,NN,Auto,5.00,,x,\r\n"
        ",,,,,,,,,,,,,,\r\n";
    write(t, "generic-skip", bytes({0x10}) + generic);
    write(t, "generic-renumber-merge", bytes({0x73}) + generic);
    write(t, "generic-target-strict", bytes({0x84}) + generic);
    const QByteArray semicolons = "My list\r\n;;;\r\nLocation;Frequency;Duplex;Offset;Group\r\n"
                                  "1;28,5;-;0,1;B\r\n125;29,1;;;C\r\n2;29,7;split;28,0;\r\n";
    write(t, "semicolon-decimal-comma", bytes({0x50}) + semicolons);
    const QString unicode = "Location\tName\tFrequency\r\n1\tCaf\u00E9\t28.5\r\n300\t\t29.0\r\n";
    for (auto [name, encoding] : {std::pair("utf16-le", QStringConverter::Utf16LE),
                                  std::pair("utf16-be", QStringConverter::Utf16BE)}) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        write(t, name, bytes({0x30}) + QByteArray(encoder.encode(unicode)));
    }
    write(t, "windows-1252",
          bytes({0x90}) + QByteArray("Liste f\xFCr 10 m\r\nLocation;Frequency;Bemerkung \x80\r\n"
                                     "0;28,5;\xE9t\xE9\r\n1;28,6;\r\n"));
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
    csvSeeds();
    return g_ok ? 0 : 1;
}
