#pragma once
// The radios of a series (qm8300-radio --series): one radio is on the line at a time; a swap
// puts the next one there. Each radio has its serial number in its information record and a
// memory of its own (its embedded message names it); a serial number that comes again is the
// same radio, with the memory it was left with. After the listed radios every swap brings a new
// radio, its serial number the last one's plus one.
#include "RadioProtocol.h"

#include <QByteArray>
#include <QList>

#include <map>
#include <memory>

namespace qm::emulator {

constexpr int kInformationAddress = 0x1F00;
constexpr int kSerialOffset = 0x10; // in the information record
constexpr int kSerialWidth = 16;
constexpr int kMessageAddress = 7584; // the first line of the embedded message, 32 bytes
constexpr int kMessageLineWidth = 32;

struct SeriesPlan {
    QList<QByteArray> serials;     // in the order the radios come; not empty
    QList<QByteArray> faultRadios; // the radios that get the faults; empty: every radio
};

class RadioSeries {
public:
    // base: the memory every radio starts from (a blank radio, or --image).
    RadioSeries(SeriesPlan plan, RadioIdentity identity, FaultPlan faults, FactoryModeWords factory,
                RadioMemory base);

    RadioProtocol& current() { return *m_radios.at(m_current); }
    const QByteArray& currentSerial() const { return m_current; }
    // The next radio is connected (switched on afresh: out of any mode).
    void swap();

    // Every radio that was connected, by serial number.
    const std::map<QByteArray, std::unique_ptr<RadioProtocol>>& radios() const { return m_radios; }

private:
    void connect(const QByteArray& serial);

    SeriesPlan m_plan;
    RadioIdentity m_identity;
    FaultPlan m_faults;
    FactoryModeWords m_factory;
    RadioMemory m_base;
    QByteArray m_madeUp;      // the serial number the last made-up radio was counted up from
    qsizetype m_position = 0; // of the current radio in the plan (past its end: made up)
    QByteArray m_current;
    std::map<QByteArray, std::unique_ptr<RadioProtocol>> m_radios;
};

// The serial number after serial: its trailing digits counted up by one ("A0099" -> "A0100");
// a serial without trailing digits gets "2" appended.
QByteArray NextSerial(const QByteArray& serial);

// The memory of a new radio of a series: base with the serial number in the information
// record and "RADIO " and the serial number as the first line of its embedded message.
RadioMemory SeriesRadioMemory(const RadioMemory& base, const QByteArray& serial);

} // namespace qm::emulator
