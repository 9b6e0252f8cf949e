#pragma once
// The data file (".dat"): RadioDocument as one record of exactly 14531 bytes, written field by
// field, integers little-endian (int16 signed, int32 signed), texts "Sn" of exactly n bytes,
// blank-padded, possibly holding a NUL. No header, gap or checksum.
//
// DataFileLayout (offsets decimal)
//   top level                               channel record (38 bytes)
//       0    4  S4 version text "V600"          0  int16 ChannelNo      20 int16 Scan
//       4    2  int16 CurrentGroup              2  int16 InUse          22 int16 Busy
//       6   12  int16 x 6 ChannelCount          4  S8 RxFreq            24 int16 Echo
//      18 13680 360 channel records: group g,  12  S8 TxFreq            26 int16 HiCut
//               position p at 18+(g*60+p-1)*38                          28 int16 Plus10k
//   13698   33  model record                                            30 int16 NbAnl
//   13731  170  option block                                            32 int16 Rb
//   13901    2  int16 DTMF list count                                   34 int16 RxOffset
//   13903  144  DTMF list, 8 x 18                                       36 int16 TxOffset
//   14047    2  int16 test frequency count
//   14049  352  test frequency list, 16 x 22   model record (33 bytes)
//   14401   32  S32 message line 1                  0  S6 model code ("KT41",NUL,blank)
//   14433   32  S32 message line 2                  6  int16 model type code
//   14465    2  int16 FleetSync list count          8  int16 band flag
//   14467   64  FleetSync list, 8 x 8              10  S8 creation date YYYYMMDD
//   14531       end of file                        18  S5 radio software version "V6.00"
//                                                  23  S6 model code copy
//   option block (170 bytes)                       29  int16 band flag copy
//       0  90  OptionRecord, int16 x 45            31  int16 marker 67
//      90   2  int16 key assignment A
//      92   2  int16 key assignment B          list entries
//      94  14  scan settings, int16 x 7            DTMF        int16 code, S16 text
//     108  44  DTMF settings: int16 x 6, S10,      test freq.  int16 number, S8 rx, S8 tx,
//              int16 x 5, S10, int16                           int16, int16
//     152  18  FleetSync settings: int16, int32,   FleetSync   int16, int16, int32
//              int16, int32, int32, int16
#include "common/SafeSave.h"
#include "model/RadioDocument.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace qm {

struct AppContext;
struct DocumentState;

namespace DataFileLayout {
constexpr int kFileSize = 14531;
constexpr int kVersion = 0;
constexpr int kCurrentGroup = 4;
constexpr int kChannelCounts = 6;
constexpr int kChannelRecords = 18;
constexpr int kChannelRecordSize = 38;
constexpr int kModelRecord = 13698;
constexpr int kOptionBlock = 13731;
constexpr int kDtmfCount = 13901;
constexpr int kDtmfList = 13903;
constexpr int kDtmfEntrySize = 18;
constexpr int kTestFrequencyCount = 14047;
constexpr int kTestFrequencyList = 14049;
constexpr int kTestFrequencyEntrySize = 22;
constexpr int kMessageLine1 = 14401;
constexpr int kMessageLine2 = 14433;
constexpr int kFleetSyncCount = 14465;
constexpr int kFleetSyncList = 14467;
constexpr int kFleetSyncEntrySize = 8;

// Within a channel record.
constexpr int kRecChannelNo = 0;
constexpr int kRecInUse = 2;
constexpr int kRecRxFreq = 4;
constexpr int kRecTxFreq = 12;
// 20..32: the switches, each at its place of ChannelFields.h.
constexpr int kRecRxOffset = 34;
constexpr int kRecTxOffset = 36;

// Within the model record.
constexpr int kModelCode = 0;
constexpr int kModelType = 6;
constexpr int kModelBandFlag = 8;
constexpr int kModelDate = 10;
constexpr int kModelSoftVersion = 18;
constexpr int kModelCodeCopy = 23;
constexpr int kModelBandFlagCopy = 29;
constexpr int kModelMarker = 31;

// Within the option block.
constexpr int kOptKeyA = 90;
constexpr int kOptKeyB = 92;
constexpr int kOptScanSettings = 94;
constexpr int kOptDtmfSettings = 108;
constexpr int kOptFleetSyncSettings = 152;

constexpr int channelRecordOffset(int group, int position) {
    return kChannelRecords + (group * 60 + position - 1) * kChannelRecordSize;
}
} // namespace DataFileLayout

// The 14531-byte record of a document.
QByteArray SerializeDocument(const RadioDocument& doc);
// The document of a 14531-byte record; nullopt for any other length. The channel table is
// made safe to use: counts are clamped to 0..60, a CurrentGroup outside 0..5 becomes 0, and
// records 1..count whose channel number is outside 1..60 are left out (the later records of
// the group move up). Texts and other values are taken as they are.
std::optional<RadioDocument> ParseDocument(const QByteArray& record);

// Model type code for a model code: "694" 249, "7145" 252, every other 248.
int ModelTypeOf(const QString& modelCode);
// Model code, model code copy, band flag and model type code from the document state, as a
// save sets them.
void ApplyStateToModelRecord(RadioDocument& doc, const DocumentState& state);

// How a save of the document to a data file went.
struct DataFileSave {
    QString path;
    bool saved = false;
    QString cause; // not saved: what went wrong, in plain words

    explicit operator bool() const { return saved; }
};

// Writes the document to path (through a temporary file, so a failed save leaves the old file
// whole). When saved: SavedDocument := RadioDocument, HasNoFile := false, CurrentFilePath :=
// path. When not, nothing changes. Shows nothing: the caller tells the user.
// Files given alongside (the image the document was read from) are saved together with it
// (SaveFilesSafely): all are replaced, or none; a failure's path is the file that failed.
DataFileSave SaveDataFile(AppContext& ctx, const QString& path,
                          const QList<FileToSave>& alongside = {});

// How an open of a data file went, in the order of its checks.
enum class DataFileOpenStatus {
    Opened,       // the document holds the file
    Unreadable,   // the file could not be opened or read: cause
    NotDataFile,  // the first 4 bytes are no version text (IsValidVersionText)
    OtherVersion, // a version the version table does not let this program open: version()
    WrongLength,  // a version this program opens, but the file is not 14531 bytes long
};

struct DataFileOpen {
    DataFileOpenStatus status = DataFileOpenStatus::Unreadable;
    QString path;
    QString cause;    // Unreadable: what went wrong, in plain words
    QByteArray start; // the first bytes of the file, up to 4: its version text when it has one
    qint64 size = 0;  // the length of the file in bytes

    QString version() const { return QString::fromLatin1(start); }
    bool opened() const { return status == DataFileOpenStatus::Opened; }
    explicit operator bool() const { return opened(); }
};

// Checks and reads a data file into the document: version text, version table, length; the
// record is read whole before anything changes. Anything but Opened leaves the document
// unchanged. Shows nothing and asks nothing: for a file of another version the caller asks
// whether to start the program version that handles it.
DataFileOpen OpenDataFile(AppContext& ctx, const QString& path);
// OpenDataFile over the bytes of a whole file already in memory; path names the file in the
// result and becomes CurrentFilePath.
DataFileOpen OpenDataBytes(AppContext& ctx, const QByteArray& bytes, const QString& path);
// Reads a template file into SavedDocument and RadioDocument without version or length check
// (a longer file gives its first 14531 bytes) and without touching CurrentFilePath and
// HasNoFile. A missing or short file shows nothing: the model record is taken from the
// current state, the version text set to "V600", and SavedDocument := RadioDocument.
// Returns true when the template was read.
bool LoadTemplateFile(AppContext& ctx, const QString& path);
// LoadTemplateFile over the bytes of a file already in memory (unreadable: empty bytes).
bool LoadTemplateBytes(AppContext& ctx, const QByteArray& bytes);
// True when RadioDocument differs from SavedDocument in the compared fields: counts,
// channel records matched by channel number (offsets not compared), the model record, both
// message lines and the OptionRecord.
bool IsDocumentModified(const DocumentState& state);
// "V" followed by three digits, after trailing blanks and everything from the first NUL on
// are removed.
bool IsValidVersionText(const QByteArray& text);

} // namespace qm
