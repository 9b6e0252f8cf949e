/*
 * Compares model codes after cutting each at its first NUL and dropping trailing blanks, names the
 * code KT41, and lets band flags differ for every operation except an image write.
 */
#include "link/IdentityRules.h"

namespace qm {

QString ModelKey(const QString& code) {
    QString key = code;
    if (const qsizetype nul = key.indexOf(QChar(0)); nul >= 0)
        key.truncate(nul);
    // Example: "KT41 \0AB" is cut to "KT41 " and then to "KT41".
    while (key.endsWith(QLatin1Char(' ')))
        key.chop(1);
    return key;
}

bool SameModel(const QString& documentCode, const QByteArray& radioCode) {
    return ModelKey(documentCode) == ModelKey(QString::fromLatin1(radioCode));
}

QString ModelName(const QString& code) {
    const QString key = ModelKey(code);
    return key == QLatin1String("KT41") ? QStringLiteral("KAVEL QM-8300") : key;
}

bool BandAccepted(int documentFlag, int radioFlag, LinkOperation kind) {
    return documentFlag == radioFlag || kind != LinkOperation::WriteImage;
}

} // namespace qm
