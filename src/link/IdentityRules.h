#pragma once
// The rules by which the link compares the connected radio with the document.
#include "link/LinkKinds.h"

#include <QByteArray>
#include <QString>

namespace qm {

// A model code as compared: cut at the first NUL, trailing blanks removed.
QString ModelKey(const QString& code);
// The document's and the radio's model codes are the same model.
bool SameModel(const QString& documentCode, const QByteArray& radioCode);
// "KAVEL QM-8300" for the code KT41, otherwise the code itself.
QString ModelName(const QString& code);
// The band flags are equal, or the operation is anything but a write of the image.
bool BandAccepted(int documentFlag, int radioFlag, LinkOperation kind);

} // namespace qm
