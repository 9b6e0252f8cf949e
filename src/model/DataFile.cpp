/*
 * Converts the radio document to and from its fixed 14531-byte data-file record, and runs open,
 * save and template load around that conversion. RecordWriter and RecordReader put and get
 * little-endian integers and fixed-size texts at explicit offsets. Mirrored helpers apply the
 * DataFileLayout offsets for channel records, the model record and the option block, and
 * SerializeDocument and ParseDocument walk the whole layout with them. ParseDocument ends by
 * repairing the channel table so later indexing stays in range. Open and save change the
 * DocumentState only after the record was fully read or written.
 */
#include "model/DataFile.h"

#include "common/SafeSave.h"
#include "model/AppContext.h"
#include "model/ChannelFields.h"
#include "model/ChannelTable.h"
#include "model/Frequency.h"
#include "model/VersionTable.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <functional>

namespace qm {
namespace L = DataFileLayout;

namespace {

// Writes little-endian fields at explicit offsets into a record of fixed size.
class RecordWriter {
public:
    // The writer keeps a raw pointer into out, so out must outlive it and must not be resized; no
    // bounds are checked, so each offset plus field size has to fit the record.
    explicit RecordWriter(QByteArray& out) : m_out(out.data()) {}
    // Casting through uint16_t keeps the two's-complement pattern: -2 becomes 0xFFFE and is
    // written as FE FF.
    void i16(int at, int16_t v) { put(at, uint32_t(uint16_t(v)), 2); }
    void i32(int at, int32_t v) { put(at, uint32_t(v), 4); }
    // Copies exactly N bytes, padding and any NUL included; nothing is trimmed or terminated.
    template <std::size_t N> void text(int at, const FixedText<N>& t) {
        std::memcpy(m_out + at, t.bytes.data(), N);
    }

private:
    // Least significant byte first: 0x1234 with size 2 gives bytes 34 12.
    void put(int at, uint32_t v, int size) {
        for (int i = 0; i < size; ++i)
            m_out[at + i] = char((v >> (8 * i)) & 0xFF);
    }
    char* m_out; // the record's bytes, detached once
};

// Reads the same fields back; the caller has checked the record's length.
class RecordReader {
public:
    // Holds a reference, so the array must outlive the reader; no bounds are checked, which
    // ParseDocument's length test makes hold.
    explicit RecordReader(const QByteArray& in) : m_in(in) {}
    // The reverse casts restore the sign: bytes FE FF assemble to 0xFFFE, read as -2.
    int16_t i16(int at) const { return int16_t(uint16_t(get(at, 2))); }
    int32_t i32(int at) const { return int32_t(get(at, 4)); }
    template <std::size_t N> FixedText<N> text(int at) const {
        FixedText<N> t;
        std::memcpy(t.bytes.data(), m_in.constData() + at, N);
        return t;
    }

private:
    // Each byte goes through uint8_t before shifting, so a byte such as 0x80 adds 0x80 rather than
    // a sign-extended value.
    uint32_t get(int at, int size) const {
        uint32_t v = 0;
        for (int i = 0; i < size; ++i)
            v |= uint32_t(uint8_t(m_in[at + i])) << (8 * i);
        return v;
    }
    const QByteArray& m_in;
};

// The switch fields go to the offsets listed in kChannelSwitches, so one table drives both
// writeChannel and readChannel; at is the record's start from channelRecordOffset.
void writeChannel(RecordWriter& w, int at, const ChannelRecord& r) {
    w.i16(at + L::kRecChannelNo, r.ChannelNo);
    w.i16(at + L::kRecInUse, r.InUse);
    w.text(at + L::kRecRxFreq, r.RxFreq);
    w.text(at + L::kRecTxFreq, r.TxFreq);
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        w.i16(at + s.fileOffset, r.*s.member);
    w.i16(at + L::kRecRxOffset, r.RxOffset);
    w.i16(at + L::kRecTxOffset, r.TxOffset);
}

// Mirrors writeChannel field for field; a field moved in one must move in the other or every later
// value shifts.
ChannelRecord readChannel(const RecordReader& rd, int at) {
    ChannelRecord r;
    r.ChannelNo = rd.i16(at + L::kRecChannelNo);
    r.InUse = rd.i16(at + L::kRecInUse);
    r.RxFreq = rd.text<8>(at + L::kRecRxFreq);
    r.TxFreq = rd.text<8>(at + L::kRecTxFreq);
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        r.*s.member = rd.i16(at + s.fileOffset);
    r.RxOffset = rd.i16(at + L::kRecRxOffset);
    r.TxOffset = rd.i16(at + L::kRecTxOffset);
    return r;
}

void writeModel(RecordWriter& w, const ModelRecord& m) {
    const int at = L::kModelRecord;
    w.text(at + L::kModelCode, m.ModelCode);
    w.i16(at + L::kModelType, m.ModelType);
    w.i16(at + L::kModelBandFlag, m.BandFlag);
    w.text(at + L::kModelDate, m.Date);
    w.text(at + L::kModelSoftVersion, m.SoftVersion);
    w.text(at + L::kModelCodeCopy, m.ModelCodeCopy);
    w.i16(at + L::kModelBandFlagCopy, m.BandFlagCopy);
    w.i16(at + L::kModelMarker, m.Marker);
}

ModelRecord readModel(const RecordReader& rd) {
    const int at = L::kModelRecord;
    ModelRecord m;
    m.ModelCode = rd.text<6>(at + L::kModelCode);
    m.ModelType = rd.i16(at + L::kModelType);
    m.BandFlag = rd.i16(at + L::kModelBandFlag);
    m.Date = rd.text<8>(at + L::kModelDate);
    m.SoftVersion = rd.text<5>(at + L::kModelSoftVersion);
    m.ModelCodeCopy = rd.text<6>(at + L::kModelCodeCopy);
    m.BandFlagCopy = rd.i16(at + L::kModelBandFlagCopy);
    m.Marker = rd.i16(at + L::kModelMarker);
    return m;
}

// The option values fill the block's first bytes at two bytes each, so for the layout's 45 values
// they end at 90, where kOptKeyA starts.
void writeOptionBlock(RecordWriter& w, const OptionBlock& b) {
    const int at = L::kOptionBlock;
    for (int i = 0; i < kOptionFieldCount; ++i)
        w.i16(at + 2 * i, b.options.values[i]);
    w.i16(at + L::kOptKeyA, b.KeyA);
    w.i16(at + L::kOptKeyB, b.KeyB);
    for (int i = 0; i < 7; ++i)
        w.i16(at + L::kOptScanSettings + 2 * i, b.ScanSettings[i]);

    // The DTMF settings lie back to back, off advancing by each field's size: with the layout's
    // six head values text1 lands at block offset 120, the middle values at 130, text2 at 140 and
    // tail at 150, ending at 152 where FleetSync starts. The 10 added after each text must match
    // its size.
    int off = at + L::kOptDtmfSettings;
    for (int16_t v : b.Dtmf.head) {
        w.i16(off, v);
        off += 2;
    }
    w.text(off, b.Dtmf.text1);
    off += 10;
    for (int16_t v : b.Dtmf.middle) {
        w.i16(off, v);
        off += 2;
    }
    w.text(off, b.Dtmf.text2);
    off += 10;
    w.i16(off, b.Dtmf.tail);

    // Two- and four-byte fields mix, so the offsets step 0, 2, 6, 8, 12, 16 and the settings take
    // 18 bytes, closing the 170-byte block.
    const int fs = at + L::kOptFleetSyncSettings;
    w.i16(fs + 0, b.FleetSync.a);
    w.i32(fs + 2, b.FleetSync.b);
    w.i16(fs + 6, b.FleetSync.c);
    w.i32(fs + 8, b.FleetSync.d);
    w.i32(fs + 12, b.FleetSync.e);
    w.i16(fs + 16, b.FleetSync.f);
}

// Reads back exactly what writeOptionBlock wrote, offset for offset.
OptionBlock readOptionBlock(const RecordReader& rd) {
    const int at = L::kOptionBlock;
    OptionBlock b;
    for (int i = 0; i < kOptionFieldCount; ++i)
        b.options.values[i] = rd.i16(at + 2 * i);
    b.KeyA = rd.i16(at + L::kOptKeyA);
    b.KeyB = rd.i16(at + L::kOptKeyB);
    for (int i = 0; i < 7; ++i)
        b.ScanSettings[i] = rd.i16(at + L::kOptScanSettings + 2 * i);

    int off = at + L::kOptDtmfSettings;
    for (int16_t& v : b.Dtmf.head) {
        v = rd.i16(off);
        off += 2;
    }
    b.Dtmf.text1 = rd.text<10>(off);
    off += 10;
    for (int16_t& v : b.Dtmf.middle) {
        v = rd.i16(off);
        off += 2;
    }
    b.Dtmf.text2 = rd.text<10>(off);
    off += 10;
    b.Dtmf.tail = rd.i16(off);

    const int fs = at + L::kOptFleetSyncSettings;
    b.FleetSync.a = rd.i16(fs + 0);
    b.FleetSync.b = rd.i32(fs + 2);
    b.FleetSync.c = rd.i16(fs + 6);
    b.FleetSync.d = rd.i32(fs + 8);
    b.FleetSync.e = rd.i32(fs + 12);
    b.FleetSync.f = rd.i16(fs + 16);
    return b;
}

// Counts within 0..60, CurrentGroup within 0..5, in-use records only with channel numbers
// 1..60: everything that indexes an array or an image slot can then be trusted.
void makeChannelTableSafe(ChannelTable& t) {
    if (!ValidGroup(t.CurrentGroup))
        t.CurrentGroup = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        // The count is clamped first so the partition range never runs past the group's 60
        // records.
        const int count = ChannelCountOf(t, g);
        auto& records = t.records[g];
        // stable_partition moves records with a valid channel number to the front in their old
        // order and the rest behind them; the new count is where the valid ones end. Example:
        // count 3 with channel numbers 5, 0, 9 becomes 5, 9 and count 2. Records past the count
        // are not checked.
        const auto end =
            std::stable_partition(records.begin(), records.begin() + count,
                                  [](const ChannelRecord& r) { return ValidChannel(r.ChannelNo); });
        t.ChannelCount[g] = int16_t(end - records.begin());
    }
}

// Up to maxBytes from the start of the file; false when it cannot be opened or read.
bool readFileStart(QFile& file, qint64 maxBytes, QByteArray& out) {
    // Opens read-only only when the file is not already open, so a second call after a seek reads
    // through the same handle.
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly))
        return false;
    // A short file yields fewer than maxBytes without error; only a device error counts as
    // failure, so callers check the length themselves.
    out = file.read(maxBytes);
    return file.error() == QFileDevice::NoError;
}

// The document state after a record was read from a file: steps shared by open and template.
void takeRecord(DocumentState& s, RadioDocument record) {
    // The version text is set before both copies are taken, so saved and document start out equal
    // and the modified test begins from the record as read.
    record.Version = FixedText<4>::fromBytes("V600");
    s.saved = record;
    s.document = record;
    s.firmwareVersion = kProgramVersion;
    s.modelCode = record.model.ModelCode.text();
    SetBand(s, BandTextOf(record.model.BandFlag));
}

} // namespace

// The buffer starts zero-filled, so any byte no field covers stays 0. All 60 positions of every
// group are written, including those past the group's count, and each list is written at its full
// array length whatever its count says.
QByteArray SerializeDocument(const RadioDocument& doc) {
    QByteArray out(L::kFileSize, '\0');
    RecordWriter w(out);
    w.text(L::kVersion, doc.Version);
    w.i16(L::kCurrentGroup, doc.channels.CurrentGroup);
    for (int g = 0; g < kGroupCount; ++g) {
        w.i16(L::kChannelCounts + 2 * g, doc.channels.ChannelCount[g]);
        for (int p = 1; p <= kChannelsPerGroup; ++p)
            writeChannel(w, L::channelRecordOffset(g, p), doc.channels.records[g][p - 1]);
    }
    writeModel(w, doc.model);
    writeOptionBlock(w, doc.optionBlock);

    w.i16(L::kDtmfCount, doc.DtmfCount);
    for (int i = 0; i < int(doc.DtmfList.size()); ++i) {
        const int at = L::kDtmfList + i * L::kDtmfEntrySize;
        w.i16(at, doc.DtmfList[i].code);
        w.text(at + 2, doc.DtmfList[i].text);
    }
    w.i16(L::kTestFrequencyCount, doc.TestFrequencyCount);
    for (int i = 0; i < int(doc.TestFrequencies.size()); ++i) {
        const int at = L::kTestFrequencyList + i * L::kTestFrequencyEntrySize;
        const TestFrequencyEntry& e = doc.TestFrequencies[i];
        w.i16(at, e.number);
        w.text(at + 2, e.rx);
        w.text(at + 10, e.tx);
        w.i16(at + 18, e.a);
        w.i16(at + 20, e.b);
    }
    w.text(L::kMessageLine1, doc.MessageLine1);
    w.text(L::kMessageLine2, doc.MessageLine2);
    w.i16(L::kFleetSyncCount, doc.FleetSyncCount);
    for (int i = 0; i < int(doc.FleetSyncList.size()); ++i) {
        const int at = L::kFleetSyncList + i * L::kFleetSyncEntrySize;
        w.i16(at, doc.FleetSyncList[i].a);
        w.i16(at + 2, doc.FleetSyncList[i].b);
        w.i32(at + 4, doc.FleetSyncList[i].c);
    }
    return out;
}

// The length test comes first because RecordReader checks no bounds. All 360 records are read
// before makeChannelTableSafe runs, so the repair sees the whole table.
std::optional<RadioDocument> ParseDocument(const QByteArray& record) {
    if (record.size() != L::kFileSize)
        return std::nullopt;
    const RecordReader rd(record);
    RadioDocument doc;
    doc.Version = rd.text<4>(L::kVersion);
    doc.channels.CurrentGroup = rd.i16(L::kCurrentGroup);
    for (int g = 0; g < kGroupCount; ++g) {
        doc.channels.ChannelCount[g] = rd.i16(L::kChannelCounts + 2 * g);
        for (int p = 1; p <= kChannelsPerGroup; ++p)
            doc.channels.records[g][p - 1] = readChannel(rd, L::channelRecordOffset(g, p));
    }
    doc.model = readModel(rd);
    doc.optionBlock = readOptionBlock(rd);

    doc.DtmfCount = rd.i16(L::kDtmfCount);
    for (int i = 0; i < int(doc.DtmfList.size()); ++i) {
        const int at = L::kDtmfList + i * L::kDtmfEntrySize;
        doc.DtmfList[i].code = rd.i16(at);
        doc.DtmfList[i].text = rd.text<16>(at + 2);
    }
    doc.TestFrequencyCount = rd.i16(L::kTestFrequencyCount);
    for (int i = 0; i < int(doc.TestFrequencies.size()); ++i) {
        const int at = L::kTestFrequencyList + i * L::kTestFrequencyEntrySize;
        TestFrequencyEntry& e = doc.TestFrequencies[i];
        e.number = rd.i16(at);
        e.rx = rd.text<8>(at + 2);
        e.tx = rd.text<8>(at + 10);
        e.a = rd.i16(at + 18);
        e.b = rd.i16(at + 20);
    }
    doc.MessageLine1 = rd.text<32>(L::kMessageLine1);
    doc.MessageLine2 = rd.text<32>(L::kMessageLine2);
    doc.FleetSyncCount = rd.i16(L::kFleetSyncCount);
    for (int i = 0; i < int(doc.FleetSyncList.size()); ++i) {
        const int at = L::kFleetSyncList + i * L::kFleetSyncEntrySize;
        doc.FleetSyncList[i].a = rd.i16(at);
        doc.FleetSyncList[i].b = rd.i16(at + 2);
        doc.FleetSyncList[i].c = rd.i32(at + 4);
    }
    makeChannelTableSafe(doc.channels);
    return doc;
}

// Exact comparison with no trimming, so "694 " gives 248.
int ModelTypeOf(const QString& modelCode) {
    if (modelCode == QLatin1String("694"))
        return 249;
    if (modelCode == QLatin1String("7145"))
        return 252;
    return 248;
}

// Only these four fields change; date, software version and marker keep what doc already holds.
// Both code fields get the same bytes from the Latin-1 model code.
void ApplyStateToModelRecord(RadioDocument& doc, const DocumentState& state) {
    const QByteArray code = state.modelCode.toLatin1();
    doc.model.ModelCode = FixedText<6>::withNul(code);
    doc.model.ModelCodeCopy = FixedText<6>::withNul(code);
    doc.model.BandFlag = int16_t(BandFlagOf(state.bandText));
    doc.model.ModelType = int16_t(ModelTypeOf(state.modelCode));
}

DataFileSave SaveDataFile(AppContext& ctx, const QString& path,
                          const QList<FileToSave>& alongside) {
    RadioDocument doc = ctx.doc.document;
    ApplyStateToModelRecord(doc, ctx.doc);
    doc.Version = FixedText<4>::fromBytes("V600");

    DataFileSave result;
    result.path = path;
    // A single file goes through SaveFileSafely; with files alongside, the data file is put first
    // in the list handed to SaveFilesSafely.
    const SaveResult saved =
        alongside.isEmpty()
            ? SaveFileSafely(path, SerializeDocument(doc))
            : SaveFilesSafely(QList<FileToSave>{{path, SerializeDocument(doc)}} + alongside);
    if (!saved) {
        // When the failure names a file, for example an image given alongside, that path replaces
        // the data file path in the result; otherwise the requested path stays.
        if (!saved.path.isEmpty())
            result.path = saved.path;
        result.cause = saved.cause;
        return result;
    }
    // Only a written file becomes the reference of the modified test: after a failed save
    // the document still counts as modified and the user is asked again before leaving.
    ctx.doc.document = doc;
    ctx.doc.saved = doc;
    ctx.doc.hasNoFile = false;
    ctx.doc.currentFilePath = path;
    result.saved = true;
    return result;
}

namespace {

// The checks and the read shared by a file on disk and one in memory: the version text (the
// first 4 bytes), the version table, the length, then the whole record. readRecord gives the
// 14531 bytes, or nullopt with *cause set.
DataFileOpen
openRecord(AppContext& ctx, const QString& path, const QByteArray& versionBytes, qint64 fileSize,
           const std::function<std::optional<QByteArray>(QString* cause)>& readRecord) {
    // Each check returns at once on failure, in this order: version text, version table, length,
    // then the read. The file's start and size are in the result for every outcome.
    DataFileOpen result;
    result.path = path;
    result.start = versionBytes;
    result.size = fileSize;
    // Checked before the version table, so bytes that are no version text never reach
    // IsCompatibleVersion; version() is built from these same start bytes.
    if (!IsValidVersionText(versionBytes)) {
        result.status = DataFileOpenStatus::NotDataFile;
        return result;
    }
    if (!IsCompatibleVersion(ctx.versions, kProgramVersion, result.version())) {
        result.status = DataFileOpenStatus::OtherVersion;
        return result;
    }
    // The length is judged from the reported size before reading, so a compatible file of the
    // wrong size reports WrongLength rather than Unreadable.
    if (fileSize != L::kFileSize) {
        result.status = DataFileOpenStatus::WrongLength;
        return result;
    }
    // The whole record into a temporary first; the document changes only when all is read.
    const std::optional<QByteArray> bytes = readRecord(&result.cause);
    const auto record = bytes ? ParseDocument(*bytes) : std::nullopt;
    if (!record) {
        result.status = DataFileOpenStatus::Unreadable;
        return result;
    }
    // Only now does ctx change, so every earlier return leaves the document as it was.
    takeRecord(ctx.doc, *record);
    ctx.doc.currentFilePath = path;
    ctx.doc.hasNoFile = false;
    result.status = DataFileOpenStatus::Opened;
    return result;
}

} // namespace

// The first 4 bytes are read to test the version; the file stays open, and the callback seeks back
// to 0 and rereads through that same handle. A file shorter than 4 bytes still reads without error
// and then fails as NotDataFile.
DataFileOpen OpenDataFile(AppContext& ctx, const QString& path) {
    QFile file(path);
    QByteArray versionBytes;
    if (!readFileStart(file, 4, versionBytes)) {
        DataFileOpen result;
        result.status = DataFileOpenStatus::Unreadable;
        result.path = path;
        result.cause = file.errorString();
        return result;
    }
    return openRecord(ctx, path, versionBytes, file.size(),
                      [&file](QString* cause) -> std::optional<QByteArray> {
                          QByteArray bytes;
                          if (file.seek(0) && readFileStart(file, L::kFileSize, bytes))
                              return bytes;
                          *cause = file.errorString();
                          return std::nullopt;
                      });
}

DataFileOpen OpenDataBytes(AppContext& ctx, const QByteArray& bytes, const QString& path) {
    // left(4) yields the whole array when it is shorter, so short input fails the version test;
    // the callback hands the bytes back as they are.
    return openRecord(ctx, path, bytes.left(4), bytes.size(),
                      [&bytes](QString* cause) -> std::optional<QByteArray> {
                          *cause = QStringLiteral("not a data file");
                          return bytes;
                      });
}

// A file that cannot be opened or read becomes empty bytes, which fail as a template the same way
// a short file does.
bool LoadTemplateFile(AppContext& ctx, const QString& path) {
    QFile file(path);
    QByteArray bytes;
    if (!readFileStart(file, L::kFileSize, bytes))
        bytes.clear();
    return LoadTemplateBytes(ctx, bytes);
}

bool LoadTemplateBytes(AppContext& ctx, const QByteArray& bytes) {
    // left() makes a longer input parse from its first 14531 bytes; anything shorter fails
    // ParseDocument's length test.
    if (const auto record = ParseDocument(bytes.left(L::kFileSize))) {
        takeRecord(ctx.doc, *record);
        return true;
    }
    // Without a template the current document content stays; only its model fields and version
    // text are refreshed, and it becomes the saved reference so it counts as unmodified.
    ApplyStateToModelRecord(ctx.doc.document, ctx.doc);
    ctx.doc.document.Version = FixedText<4>::fromBytes("V600");
    ctx.doc.saved = ctx.doc.document;
    return false;
}

// Raw counts are compared first; then each saved record in positions 1..count is matched to the
// current record at the same position, or else to the first current record of the group with its
// channel number. A reordering alone is no change: saved 5, 9 against current 9, 5 finds 5 at
// position 2 and compares its fields.
bool IsDocumentModified(const DocumentState& state) {
    const RadioDocument& cur = state.document;
    const RadioDocument& old = state.saved;
    for (int g = 0; g < kGroupCount; ++g) {
        if (cur.channels.ChannelCount[g] != old.channels.ChannelCount[g])
            return true;
        // The counts are equal here, so the clamped saved count bounds the current records too.
        const int count = ChannelCountOf(old.channels, g);
        const auto& curRecords = cur.channels.records[g];
        for (int p = 0; p < count; ++p) {
            const ChannelRecord& s = old.channels.records[g][p];
            const ChannelRecord* match = nullptr;
            if (curRecords[p].ChannelNo == s.ChannelNo) {
                match = &curRecords[p];
            } else {
                const auto it = std::find_if(
                    curRecords.begin(), curRecords.begin() + count,
                    [&](const ChannelRecord& r) { return r.ChannelNo == s.ChannelNo; });
                if (it != curRecords.begin() + count)
                    match = &*it;
            }
            if (!match)
                return true;
            const ChannelRecord& c = *match;
            // RxOffset and TxOffset are not compared.
            if (c.RxFreq != s.RxFreq || c.TxFreq != s.TxFreq || c.InUse != s.InUse ||
                c.ChannelNo != s.ChannelNo)
                return true;
            for (const ChannelSwitchInfo& field : kChannelSwitches)
                if (c.*field.member != s.*field.member)
                    return true;
        }
    }
    // Reached only when every group's channels matched.
    return cur.model != old.model || cur.MessageLine1 != old.MessageLine1 ||
           cur.MessageLine2 != old.MessageLine2 || cur.options() != old.options();
}

// Examples: "V600" passes; "v600" fails on case; "V6.0" fails on the dot; "V6000" fails on length.
bool IsValidVersionText(const QByteArray& text) {
    QByteArray t = text;
    // Blanks are trimmed before the NUL cut, so "V600\0 " becomes "V600" and passes, while "V600
    // \0" keeps its blank and fails with length 5.
    while (t.endsWith(' '))
        t.chop(1);
    if (const qsizetype nul = t.indexOf('\0'); nul >= 0)
        t.truncate(nul);
    if (t.size() != 4 || t[0] != 'V')
        return false;
    return std::all_of(t.begin() + 1, t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace qm
