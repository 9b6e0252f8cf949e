/*
 * Turns the qm8300-radio command line into an EmulatorOptions and holds the usage text.
 * ParseEmulatorOptions builds two tables: options that take a value, each mapped to a setter that
 * checks and stores it, and bare flags, each mapped to a bool. It then walks the arguments once,
 * accepting "--name=value" or "--name value", and stops at the first help request or error. Checks
 * that involve several options run after the loop. SeriesSaveFile gives each radio of a series its
 * own save path from the --save pattern.
 */
#include "EmulatorOptions.h"

#include "common/LinkFrames.h"

#include <algorithm>
#include <functional>
#include <map>

namespace qm::emulator {

namespace {

// True only when s has exactly length characters and each is an ASCII capital A..Z; "SERVICE"
// passes for 7, while "Service" and "SERVIC" fail.
bool upperLetters(const QString& s, int length) {
    return s.size() == length &&
           std::all_of(s.begin(), s.end(), [](QChar c) { return c >= 'A' && c <= 'Z'; });
}

} // namespace

// The defaults named here are plain text and are not read from the option structs, so a changed
// default has to be changed in this text as well.
QString EmulatorUsage() {
    return QStringLiteral(
        "usage: qm8300-radio [options]\n"
        "A KAVEL QM-8300 radio on a pseudo-terminal. Prints the terminal's device path on the\n"
        "first line of standard output and answers until it is stopped (SIGTERM, SIGINT).\n"
        "\n"
        "Memory:\n"
        "  --image FILE          8192-byte memory to start with (default: all 0xFF with the\n"
        "                        identification at 7568..7581)\n"
        "  --save FILE           write the memory to FILE when the radio stops\n"
        "Identification:\n"
        "  --model CODE          model code, 4 characters (default KT41)\n"
        "  --model-type N        model type byte (default 248)\n"
        "  --band 0|1            band flag: 0 28-29.7 MHz, 1 25.615-30.105 MHz (default 0)\n"
        "  --firmware VERSION    firmware version, 4 characters (default V600)\n"
        "Line:\n"
        "  --stop-bits 1|2       the stop bits the radio answers on (default 1)\n"
        "  --handshaking 0..3    0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both (default 0)\n"
        "  --pace                bytes take their time at 9600 baud in both directions\n"
        "  --register-ini FILE   register the terminal in this mysetup.ini ...\n"
        "  --com N               ... under COM number N (freed again when the radio stops)\n"
        "Factory information mode:\n"
        "  --factory-word WORD   entry word, 7 upper-case letters (default SERVICE)\n"
        "  --factory-answer XY   the two letters of its answer (default SV)\n"
        "Faults (block N counts the radio's received data frames from 1; each strikes once):\n"
        "  --silent              answer nothing\n"
        "  --no-ident            acknowledge PROGRAM but ignore the identification request\n"
        "  --drop-block N        no reply to block N\n"
        "  --corrupt-block N     reply to block N with a wrong checksum (0x15 for a write)\n"
        "  --wrong-address N     reply to read request N for another address\n"
        "  --noise-block N       noise bytes before the reply to block N\n"
        "  --noise-bytes K       how many noise bytes (default 3)\n"
        "  --nak-block N         factory mode: refuse written block N once with 0x0A\n"
        "  --unplug-block N      pull the cable when block N arrives\n"
        "  --weak-cell ADDRESS   a memory cell that keeps written bytes with bit 0 flipped\n"
        "  --lose-ack N          store written block N but lose its acknowledgement\n"
        "  --delay MS            wait MS milliseconds before every reply\n"
        "Series of radios:\n"
        "  --series S1,S2,...    radios with these serial numbers come one after another; S1 is\n"
        "                        connected at start. On SIGUSR1 (or see --swap-after) the radio\n"
        "                        on the line goes and the next one comes: the line stays quiet\n"
        "                        for --swap-gap and until two PROGRAM frames went unanswered,\n"
        "                        so the computer notices. A serial number given again is the\n"
        "                        same radio, with the memory it was left with; after the list,\n"
        "                        new radios count the last serial number up. Each radio starts\n"
        "                        from --image (or the blank memory) with its serial number at\n"
        "                        0x1F10 and in its message's first line (\"RADIO S1\").\n"
        "                        Serial numbers: 1 to 16\n"
        "                        printable characters, no comma or slash\n"
        "  --fault-radio S,...   the faults above strike only these radios (default: every\n"
        "                        radio), e.g. --weak-cell 100 --fault-radio S2\n"
        "  --swap-gap MS         the least quiet time between two radios (default 2000)\n"
        "  --swap-after MS       swap by itself MS milliseconds after the last data block a\n"
        "                        radio was written (or read back) with: the demo's operator;\n"
        "                        default: on SIGUSR1 only\n"
        "  With --series, --save FILE must hold {serial}: each radio's memory is saved to FILE\n"
        "  with {serial} replaced by its serial number. Every swap prints the serial number of\n"
        "  the radio now connected on stderr.\n");
}

// On the first bad argument it returns with error set and the options filled in only up to that
// point. A help request returns at once with help set, and the arguments after it are not checked.
ParsedEmulatorOptions ParseEmulatorOptions(const QStringList& args) {
    ParsedEmulatorOptions parsed;
    EmulatorOptions& o = parsed.options;

    // Makes a setter that accepts only a whole number in lo..hi inclusive and writes it through
    // target. Non-numeric or out-of-range text leaves target untouched, so "--band 2" fails
    // against 0..1.
    auto intIn = [](int lo, int hi, int* target) {
        return [=](const QString& v) {
            bool ok = false;
            const int n = v.toInt(&ok);
            if (!ok || n < lo || n > hi)
                return false;
            *target = n;
            return true;
        };
    };
    // The value is stored even when it is empty, but an empty value is reported as bad, which ends
    // parsing.
    auto text = [](QString* target) {
        return [=](const QString& v) {
            *target = v;
            return !v.isEmpty();
        };
    };
    // Accepts exactly four characters and stores their Latin-1 bytes, as in the model code KT41 or
    // the firmware V600.
    auto fourChars = [](QByteArray* target) {
        return [=](const QString& v) {
            if (v.size() != 4 || v.toLatin1().size() != 4)
                return false;
            *target = v.toLatin1();
            return true;
        };
    };
    // Collected as int because intIn writes an int; they are narrowed to uint8_t after the loop,
    // and their ranges (0..1, 0..255) make that narrowing exact.
    int band = 0;
    int modelType = 248;
    // A comma list of serial numbers.
    auto serials = [](QList<QByteArray>* target) {
        return [=](const QString& v) {
            // Clearing first makes a repeated option replace the earlier list instead of adding to
            // it.
            target->clear();
            for (const QString& serial : v.split(QLatin1Char(','))) {
                // Each serial must be 1..kSerialWidth characters of printable ASCII without space
                // or '/'; commas cannot occur because the value was split on them. "S1,S2" gives
                // two radios, while "S1,,S2" fails on the empty middle entry.
                const bool printable = std::all_of(serial.begin(), serial.end(), [](QChar c) {
                    return c.unicode() > 0x20 && c.unicode() < 0x7F && c != QLatin1Char('/');
                });
                if (serial.isEmpty() || serial.size() > kSerialWidth || !printable)
                    return false;
                target->append(serial.toLatin1());
            }
            return true;
        };
    };
    // Records an explicit --swap-gap even when it equals the default, so the check after the loop
    // can reject it without --series.
    bool swapGapGiven = false;
    // Built apart from the table so that the swap-gap entry can mark the option as given and still
    // reuse the range check.
    const auto swapGap = intIn(0, 600000, &o.swapGapMs);
    // Keys are option names without the leading "--" and are matched exactly. The setters write
    // straight into parsed.options, so a value is stored even when a later argument fails.
    const std::map<QString, std::function<bool(const QString&)>> valued = {
        {"image", text(&o.imageFile)},
        {"save", text(&o.saveFile)},
        {"model", fourChars(&o.identity.modelCode)},
        {"model-type", intIn(0, 255, &modelType)},
        {"band", intIn(0, 1, &band)},
        {"firmware", fourChars(&o.identity.firmware)},
        {"stop-bits", intIn(1, 2, &o.line.stopBits)},
        {"handshaking", intIn(0, 3, &o.line.handshaking)},
        {"register-ini", text(&o.registerIni)},
        {"com", intIn(1, 999, &o.comNumber)},
        {"factory-word",
         [&](const QString& v) {
             // The word is stored before it is checked, so a bad word stays in the options, but
             // the returned error ends parsing anyway.
             o.factory.startWord = v.toLatin1();
             return upperLetters(v, 7);
         }},
        {"factory-answer",
         [&](const QString& v) {
             o.factory.answer = v.toLatin1();
             return upperLetters(v, 2);
         }},
        {"drop-block", intIn(1, 1 << 30, &o.faults.dropBlock)},
        {"corrupt-block", intIn(1, 1 << 30, &o.faults.corruptBlock)},
        {"wrong-address", intIn(1, 1 << 30, &o.faults.wrongAddressBlock)},
        {"noise-block", intIn(1, 1 << 30, &o.faults.noiseBlock)},
        {"noise-bytes", intIn(1, 1000, &o.faults.noiseBytes)},
        {"nak-block", intIn(1, 1 << 30, &o.faults.nakBlock)},
        {"unplug-block", intIn(1, 1 << 30, &o.faults.unplugBlock)},
        {"weak-cell", intIn(0, 8191, &o.faults.weakCell)},
        {"lose-ack", intIn(1, 1 << 30, &o.faults.loseAckBlock)},
        {"delay", intIn(0, 60000, &o.line.delayMs)},
        {"series",
         [&, set = serials(&o.seriesPlan.serials)](const QString& v) {
             // Series mode is switched on even when the serial list proves bad; the error returned
             // with it stops any use.
             o.series = true;
             return set(v);
         }},
        {"fault-radio", serials(&o.seriesPlan.faultRadios)},
        {"swap-gap",
         [&](const QString& v) {
             swapGapGiven = true;
             return swapGap(v);
         }},
        {"swap-after", intIn(1, 600000, &o.swapAfterMs)},
    };
    // Flags take no value: "--pace=1" skips this table, is not found among the valued options and
    // is reported as an unknown option.
    const std::map<QString, bool*> flags = {
        {"silent", &o.faults.silent},
        {"no-ident", &o.faults.noIdent},
        {"pace", &o.line.pace},
    };
    // Set before the loop so that --factory-word and --factory-answer can override them.
    o.factory.startWord = kFactoryStartWord;
    o.factory.answer = kFactoryStartAnswer;

    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Help wins over any error in a later argument, but an earlier error has already returned.
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            return parsed;
        }
        // Every argument is an option or the value of the option before it; the tool takes no
        // positional arguments.
        if (!arg.startsWith("--")) {
            parsed.error = QStringLiteral("unexpected argument %1").arg(arg);
            return parsed;
        }
        QString name = arg.mid(2);
        QString value;
        bool hasValue = false;
        // Splits at the first '=', so "--save=a=b.bin" gives the name "save" and the value
        // "a=b.bin".
        if (const qsizetype eq = name.indexOf('='); eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasValue = true;
        }
        if (auto f = flags.find(name); f != flags.end() && !hasValue) {
            *f->second = true;
            continue;
        }
        const auto v = valued.find(name);
        if (v == valued.end()) {
            parsed.error = QStringLiteral("unknown option --%1").arg(name);
            return parsed;
        }
        // Without '=', the next argument is taken as the value even if it starts with "--":
        // "--image --pace" sets the image file to "--pace".
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                parsed.error = QStringLiteral("--%1 needs a value").arg(name);
                return parsed;
            }
            value = args[++i];
        }
        if (!v->second(value)) {
            parsed.error = QStringLiteral("bad value for --%1: %2").arg(name, value);
            return parsed;
        }
    }
    // Copied into the identity only after every argument has been read, so the last --band or
    // --model-type given wins.
    o.identity.bandFlag = static_cast<uint8_t>(band);
    o.identity.modelType = static_cast<uint8_t>(modelType);
    // A COM number of 0 means --com was not given, since its range starts at 1, so the two must be
    // both set or both unset. Only the first failing cross-check is reported.
    if (o.registerIni.isEmpty() != (o.comNumber == 0))
        parsed.error = QStringLiteral("--register-ini and --com go together");
    else if (!o.series && (!o.seriesPlan.faultRadios.isEmpty() || swapGapGiven || o.swapAfterMs))
        parsed.error = QStringLiteral("--fault-radio, --swap-gap and --swap-after need --series");
    else if (o.series && !o.saveFile.isEmpty() && !o.saveFile.contains(QLatin1String("{serial}")))
        parsed.error = QStringLiteral("with --series, --save needs {serial} in its file name");
    return parsed;
}

// Replaces every "{serial}" in a copy of the pattern: "mem-{serial}.bin" with serial S2 becomes
// "mem-S2.bin". Without the placeholder the pattern is returned unchanged.
QString SeriesSaveFile(const QString& saveFile, const QByteArray& serial) {
    QString path = saveFile;
    return path.replace(QLatin1String("{serial}"), QString::fromLatin1(serial));
}

} // namespace qm::emulator
