#pragma once
// Helpers of the factory tool's tests against qm8300-radio: images, files, waiting on the
// event loop, and a radio registered under a COM number in a test's settings file.
#include "common/InformationCodec.h"
#include "support/RadioEmulatorProcess.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

#include <functional>
#include <memory>
#include <random>

namespace qm::test {

inline QByteArray RandomImage(unsigned seed) {
    std::mt19937 random(seed);
    QByteArray bytes(8192, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

inline QByteArray ReadWholeFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The information area of an 8192-byte image.
inline uint8_t* AreaOf(QByteArray& image) {
    return reinterpret_cast<uint8_t*>(image.data()) + kInformationBaseAddress;
}

// The record of an image; an empty record for anything that is no image.
inline InformationRecord DecodeImageRecord(QByteArray image) {
    if (image.size() != 8192)
        return {};
    return DecodeInformationArea(AreaOf(image), InfoVariant::FactoryTool);
}

// Runs the event loop until done() holds; false when it did not within milliseconds.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 30000) {
    const QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

// qm8300-radio registered as COM number in settingsFile.
inline std::unique_ptr<RadioEmulatorProcess> StartRadio(const QString& settingsFile, int number,
                                                        QStringList args = {}) {
    args << QStringLiteral("--register-ini") << settingsFile << QStringLiteral("--com")
         << QString::number(number);
    return std::make_unique<RadioEmulatorProcess>(args);
}

} // namespace qm::test
