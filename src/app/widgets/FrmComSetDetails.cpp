// The port window's details: the chosen port's device and what the system knows of it, and
// the numbered ports whose device is gone.
#include "app/widgets/FrmComSet.h"

#include "model/AppContext.h"

#include <QLabel>
#include <QStringList>

namespace qm {

namespace {

// "Label: value"; a Chinese label ends in a full-width colon and needs no blank after it.
QString labelled(const QString& label, const QString& value) {
    return label.endsWith(QChar(0xFF1A)) ? label + value : label + QLatin1Char(' ') + value;
}

} // namespace

void FrmComSet::showPortDetails() {
    QStringList lines;
    bool anyPresent = false;
    QStringList gone;
    for (const PortDetails& port : m_ports) {
        if (!port.present) {
            gone << QStringLiteral("%1 (%2)").arg(PortName(port.number), port.device);
            continue;
        }
        anyPresent = true;
        if (port.number != PortID)
            continue;
        lines << QStringLiteral("%1: %2").arg(PortName(port.number), port.device);
        const std::pair<TextId, QString> known[] = {
            {TextId::PortAdapter, port.description},
            {TextId::PortManufacturer, port.manufacturer},
            {TextId::PortSerialNumber, port.serialNumber},
            {TextId::PortUsbId, port.usbId},
        };
        bool anyKnown = false;
        for (const auto& [label, value] : known) {
            if (value.isEmpty())
                continue;
            lines << labelled(ctx.text(label), value);
            anyKnown = true;
        }
        if (!anyKnown)
            lines << ctx.text(TextId::PortNothingKnown);
        if (port.noPermission)
            lines << (port.accessGroup.isEmpty()
                          ? ctx.text(TextId::PortNoPermissionNoGroup)
                          : ctx.text(TextId::PortNoPermission).arg(port.accessGroup));
    }
    if (!anyPresent)
        lines << ctx.text(TextId::PortNonePresent);
    if (!gone.isEmpty())
        lines << labelled(ctx.text(TextId::PortGone), gone.join(QStringLiteral(", ")));
    lblPortDetails->setText(lines.join(QLatin1Char('\n')));
}

} // namespace qm
