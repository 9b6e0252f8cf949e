#pragma once
// Decoding and encoding of the 256-byte radio information record (layout in
// InformationRecord.h), shared by the programming program (read only) and the factory tool.
//
// Text bytes are in the ANSI code page of the Chinese radio software: bytes below 0x80 are
// ASCII; bytes from 0x80 on are read and written as GBK when the Qt build offers a GBK
// converter (Qt with ICU), else as Latin-1, one byte per character.
#include "common/InformationRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QLocale>
#include <QString>
#include <cstdint>

namespace qm {

// Field offsets from the start of the area (radio address 0x1F00).
constexpr int kInfoFlagOffset = 0x00;
constexpr int kInfoAreaCodeOffset = 0x08;
constexpr int kInfoSerialOffset = 0x10;
constexpr int kInfoProductionDateOffset = 0x20;
constexpr int kInfoManufactureCodeOffset = 0x30;
constexpr int kInfoUserCodeOffset = 0x38;
constexpr int kInfoMaintainedDateOffset = 0x40;
constexpr int kInfoDealerCodeOffset = 0x50; // start of the dealer part
constexpr int kInfoStockDateOffset = 0x60;
constexpr int kInfoSellDateOffset = 0x70;
constexpr int kInfoSellerOffset = 0x80;
constexpr int kInfoDescriptionOffset = 0x90;
constexpr int kInfoDescriptionWidthProgram = 96;
constexpr int kInfoDescriptionWidthTool = 80;

// True when GBK is used for bytes from 0x80 on (decided once from the Qt build).
bool AnsiIsGbk();
// ANSI bytes to text (no trimming).
QString DecodeAnsiText(QByteArrayView bytes);
// The bytes one character (a surrogate pair counts as one) takes in the code page; 0 when
// the code page has no encoding for it.
int AnsiCharBytes(QStringView character);
// The length of the character starting at index i of text: 2 for a surrogate pair, else 1.
qsizetype CharacterLength(QStringView text, qsizetype i);
// Text to ANSI bytes, at most maxBytes long; a two-byte character that would not fit whole
// is left out rather than cut in half. Characters the code page lacks become '?'.
QByteArray EncodeAnsiText(const QString& text, int maxBytes);

// Decodes the area (256 bytes, index 0 = address 0x1F00). The factory tool variant reads an
// 80-byte description, ends the maintained date at a CR LF and reads the factory flag; the
// programming program reads a 96-byte description and no flag.
InformationRecord DecodeInformationArea(const uint8_t* area256, InfoVariant variant);

// Writes the text fields of record (factory part and dealer part, 80-byte description) into
// the area; the flag byte and the bytes no field covers keep their contents.
void EncodeInformationFields(const InformationRecord& record, uint8_t* area256);

// The factory tool's initial record for the day today; the production date is written in the
// short date format of locale.
InformationRecord ResetInformationRecord(const QDate& today,
                                         const QLocale& locale = QLocale::system());

// The serial number of the next radio: the part after the first 8 characters goes up by one
// when it is all digits, or the whole number when it has at most 8 characters and is all
// digits; the result has at least 8 digits there. Any other text is returned unchanged
// (trailing blanks removed, cut at a NUL).
QString IncrementSerialNumber(const QString& serial);

} // namespace qm
