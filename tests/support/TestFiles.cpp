#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <random>

namespace qm::test {

QByteArray ReadWholeFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray RandomImage(unsigned seed) {
    std::mt19937 random(seed);
    QByteArray bytes(8192, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

} // namespace qm::test
