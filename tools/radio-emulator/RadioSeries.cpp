/*
 * Builds the per-serial memories of a radio series and keeps one RadioProtocol per serial number
 * in m_radios, which is created the first time that serial is connected. swap() walks the planned
 * serials and then makes up new ones with NextSerial, skipping any serial already connected.
 * connect() resets the chosen radio each time, so it always starts idle, while its memory stays as
 * it was left.
 */
#include "RadioSeries.h"

#include <algorithm>
#include <string>

namespace qm::emulator {

QByteArray NextSerial(const QByteArray& serial) {
    qsizetype digits = serial.size();
    // Moves back over the trailing digits. digits ends as the index of the first of them.
    while (digits > 0 && serial[digits - 1] >= '0' && serial[digits - 1] <= '9')
        --digits;
    // No trailing digits, the empty serial included: "AB" becomes "AB2", and "" becomes "2".
    if (digits == serial.size())
        return serial + '2';
    QByteArray next = serial;
    qsizetype i = serial.size() - 1;
    // Carries like an odometer. For "A0099" the two nines become zeros and the '0' before them
    // becomes '1', giving "A0100".
    for (; i >= digits; --i) {
        if (next[i] != '9') {
            ++next[i];
            return next;
        }
        next[i] = '0';
    }
    next.insert(digits, '1'); // 999 -> 1000
    return next;
}

RadioMemory SeriesRadioMemory(const RadioMemory& base, const QByteArray& serial) {
    RadioMemory memory = base;
    // Truncating to 32 bytes means exactly one message line is written, at 7584 through 7615.
    const QByteArray message = ("RADIO " + serial).leftJustified(kMessageLineWidth, ' ', true);
    std::copy(message.begin(), message.end(),
              reinterpret_cast<char*>(memory.data()) + kMessageAddress);
    uint8_t* field = memory.data() + kInformationAddress + kSerialOffset;
    // The 16-byte field at 0x1F10 is zeroed first, so a shorter serial leaves no bytes from the
    // base. A longer serial is cut to 16 bytes.
    std::fill_n(field, kSerialWidth, 0);
    std::copy_n(serial.constData(), std::min<qsizetype>(serial.size(), kSerialWidth), field);
    return memory;
}

RadioSeries::RadioSeries(SeriesPlan plan, RadioIdentity identity, FaultPlan faults,
                         FactoryModeWords factory, RadioMemory base)
    : m_plan(std::move(plan)), m_identity(std::move(identity)), m_faults(faults),
      m_factory(std::move(factory)), m_base(base) {
    if (m_plan.serials.isEmpty())
        m_plan.serials.append(QByteArrayLiteral("1"));
    // Made-up serials count up from the last listed serial.
    m_madeUp = m_plan.serials.last();
    connect(m_plan.serials.first());
}

void RadioSeries::swap() {
    ++m_position;
    if (m_position < m_plan.serials.size()) {
        connect(m_plan.serials[m_position]);
        return;
    }
    // A radio nobody listed: a serial number no radio of the series has had.
    do
        m_madeUp = NextSerial(m_madeUp);
    while (m_radios.count(m_madeUp) != 0);
    connect(m_madeUp);
}

void RadioSeries::connect(const QByteArray& serial) {
    m_current = serial;
    auto found = m_radios.find(serial);
    if (found == m_radios.end()) {
        // Radios not chosen get a default FaultPlan, whose fields are all off.
        const bool faulty = m_plan.faultRadios.isEmpty() || m_plan.faultRadios.contains(serial);
        auto radio =
            std::make_unique<RadioProtocol>(m_identity, faulty ? m_faults : FaultPlan{}, m_factory);
        radio->memory() = SeriesRadioMemory(m_base, serial);
        found = m_radios.emplace(serial, std::move(radio)).first;
    }
    // Each radio has its own block counter, so block faults count per radio.
    found->second->reset();
}

} // namespace qm::emulator
