#pragma once
// Helpers of the factory tool's tests against qm8300-radio: the information area of an
// image, on top of the shared helpers (files, images, waiting on the event loop, a radio
// registered under a COM number in a test's settings file).
#include "common/InformationCodec.h"
#include "support/EventLoopWait.h"
#include "support/RadioEmulatorProcess.h"
#include "support/TestFiles.h"

#include <QByteArray>

namespace qm::test {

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

} // namespace qm::test
