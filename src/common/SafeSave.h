#pragma once
// Saving a whole file so that a failure never costs the old one.
#include <QByteArray>
#include <QString>

namespace qm {

struct SaveResult {
    bool ok = false;
    QString cause; // plain words when !ok
};

// Writes bytes to path through a temporary file in the same folder that replaces path only
// when every byte is written and flushed; on failure path is unchanged and nothing is left.
SaveResult SaveFileSafely(const QString& path, const QByteArray& bytes);

} // namespace qm
