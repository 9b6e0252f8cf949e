#include "common/SafeSave.h"

#include <QSaveFile>

namespace qm {

SaveResult SaveFileSafely(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString cause = file.errorString();
        file.cancelWriting();
        return {false, cause};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

} // namespace qm
