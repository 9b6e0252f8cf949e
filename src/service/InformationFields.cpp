/*
 * Keeps one table of the information fields and derives labels, values and the JSON object from
 * it. Each entry holds the field, its JSON key, its label and an optional second label.
 * InformationFieldValue takes most values from the record in ctx.info, but radio type and band
 * come from the document and the version from the program's constant. InformationToJson walks the
 * table and adds the format and version, plus the band limits in hertz.
 */
#include "service/InformationFields.h"

#include "model/VersionTable.h"

#include <array>

namespace qm {
namespace {

using F = InformationField;

// One entry per enumerator, fourteen in all; the array's size must match the count of entries, and
// their order is the order in which callers walking the table list the fields.
const std::array<InformationFieldInfo, 14> kFields = {{
    {F::AreaCode, "areaCode", TextId::ViewerAreaCode, {}},
    {F::ManufactureCode, "manufactureCode", TextId::ViewerManufactureCode, {}},
    {F::UserCode, "userCode", TextId::ViewerUserCode, {}},
    {F::RadioType, "radioType", TextId::ViewerRadioType, {}},
    {F::Frequency, "bandText", TextId::ViewerFrequency, {}},
    {F::SerialNumber, "serialNumber", TextId::ViewerSerialNumber, {}},
    {F::ProductionDate, "productionDate", TextId::ViewerProductedDate, {}},
    {F::MaintainedDate, "maintainedDate", TextId::ViewerMaintainedDate, {}},
    {F::Version, "softwareVersion", TextId::ViewerVersion, {}},
    {F::ServiceDescription, "serviceDescription", TextId::ViewerMaintained,
     TextId::ViewerDescription},
    {F::DealerCode, "dealerCode", TextId::ViewerDealerCode, {}},
    {F::StockDate, "stockDate", TextId::ViewerStockDate, {}},
    {F::SellDate, "sellDate", TextId::ViewerSellDate, {}},
    {F::Seller, "seller", TextId::ViewerSeller, {}},
}};

} // namespace

std::span<const InformationFieldInfo> informationFields() {
    return kFields;
}

QString InformationFieldLabel(const AppContext& ctx, const InformationFieldInfo& info) {
    if (!info.secondLabel)
        return ctx.text(info.label);
    // Both texts are joined by a blank; trimming drops that blank when either text is empty, so
    // "Maintained" and "Description" give "Maintained Description", and an empty second text gives
    // just "Maintained".
    return (ctx.text(info.label) + ' ' + ctx.text(*info.secondLabel)).trimmed();
}

QString ShownSoftwareVersion() {
    return ShowVersion(kProgramVersion);
}

QString InformationFieldValue(const AppContext& ctx, InformationField field) {
    const InformationRecord& r = ctx.info;
    switch (field) {
    case F::AreaCode:
        return r.areaCode;
    case F::ManufactureCode:
        return r.manufactureCode;
    case F::UserCode:
        return r.userCode;
    case F::RadioType:
        return ctx.doc.modelDisplayName;
    case F::Frequency:
        return ctx.doc.bandText;
    case F::SerialNumber:
        return r.serialNumber;
    case F::ProductionDate:
        return r.productionDate;
    case F::MaintainedDate:
        return r.maintainedDate;
    case F::Version:
        return ShownSoftwareVersion();
    case F::ServiceDescription:
        return r.serviceDescription;
    case F::DealerCode:
        return r.dealerCode;
    case F::StockDate:
        return r.stockDate;
    case F::SellDate:
        return r.sellDate;
    case F::Seller:
        return r.seller;
    }
    // Reached only for a value outside the enumerators, which gives an empty text.
    return {};
}

QJsonObject InformationToJson(const AppContext& ctx) {
    QJsonObject json{{"format", QString::fromLatin1(kInformationJsonFormat)},
                     {"version", kInformationJsonVersion}};
    for (const InformationFieldInfo& f : informationFields())
        json.insert(QLatin1String(f.key), InformationFieldValue(ctx, f.field));
    // The hertz counts go in as doubles because QJsonValue stores numbers that way; whole numbers
    // stay exact up to 2^53.
    json.insert("bandLowerHz", double(ctx.doc.bandLower.hz()));
    json.insert("bandUpperHz", double(ctx.doc.bandUpper.hz()));
    return json;
}

} // namespace qm
