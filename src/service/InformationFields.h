#pragma once
// The information record as the programming program shows it: one table of its fields, in
// the order the command-line tool lists them, with the JSON key, the label and the value.
// The viewer window FrmEMG, the CLI's text and its JSON all work from this table.
//
// The JSON form (qm8300 info --json, described in docs/json-format.md) is format
// "qm8300-information", version 1: "format", "version", every field under its camelCase key
// with its text (the software version under "softwareVersion"), and the band's limits in
// integer hertz ("bandLowerHz", "bandUpperHz") beside its text ("bandText").
#include "model/AppContext.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <span>

namespace qm {

enum class InformationField {
    AreaCode,
    ManufactureCode,
    UserCode,
    RadioType,
    Frequency,
    SerialNumber,
    ProductionDate,
    MaintainedDate,
    Version,
    ServiceDescription,
    DealerCode,
    StockDate,
    SellDate,
    Seller,
};

struct InformationFieldInfo {
    InformationField field;
    const char* key; // JSON key
    TextId label;
    // The description is labelled with two texts ("Maintained" and "Description").
    std::optional<TextId> secondLabel;
};

std::span<const InformationFieldInfo> informationFields();

// The label of the field in the interface language (both texts of a two-part label, joined by
// a blank).
QString InformationFieldLabel(const AppContext& ctx, const InformationFieldInfo& info);

// The value of the field as read: the record's text, or for the fields that are not in the
// record the radio type, the band and the program's software version.
QString InformationFieldValue(const AppContext& ctx, InformationField field);

// The software version the viewer shows, "V6.00".
QString ShownSoftwareVersion();

inline constexpr const char* kInformationJsonFormat = "qm8300-information";
inline constexpr int kInformationJsonVersion = 1;

// The information record as one JSON object (see above).
QJsonObject InformationToJson(const AppContext& ctx);

} // namespace qm
