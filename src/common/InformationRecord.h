#pragma once
// The radio information record: 256 bytes at radio addresses 0x1F00..0x1FFF.
//
//  offset width field
//   0x00    1   flag byte, bit 0 = factory mode (factory tool only)
//   0x08    4   area code
//   0x10   16   serial number
//   0x20   16   production date
//   0x30    8   manufacture code
//   0x38    4   user code
//   0x40   16   maintained date
//   0x50   16   dealer code        (dealer part: 0x50 and up)
//   0x60   16   stock date
//   0x70   16   sell date
//   0x80   16   seller
//   0x90   96   service description (80 in the factory tool)
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace qm {

constexpr int kInformationAreaSize = 256;
constexpr int kInformationBaseAddress = 0x1F00;

using InformationArea = std::array<uint8_t, kInformationAreaSize>;

enum class InfoVariant { ProgrammingProgram, FactoryTool };

struct InformationRecord {
    QString areaCode;
    QString serialNumber;
    QString productionDate;
    QString manufactureCode;
    QString userCode;
    QString maintainedDate;
    QString dealerCode;
    QString stockDate;
    QString sellDate;
    QString seller;
    QString serviceDescription;
    bool factoryFlag = false; // factory tool only

    bool operator==(const InformationRecord&) const = default;
};

} // namespace qm
