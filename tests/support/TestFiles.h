#pragma once
// Files of the tests: whole files read and written, and radio memory images of random bytes.
#include "model/AppContext.h"

#include <QByteArray>
#include <QString>

namespace qm::test {

// The bytes of the file at path; empty when it cannot be read.
QByteArray ReadWholeFile(const QString& path);

// Writes bytes to path (creating its folder, replacing the file); false when the file cannot
// be written in full.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);

// 8192 bytes drawn from a generator seeded with seed: a radio memory image.
QByteArray RandomImage(unsigned seed);

// The memory of a KT41 radio with firmware V600 and the given band flag holding doc, as a
// read of it would give it (the backup image kept after a read). paths: the installation
// whose tables the packing uses.
QByteArray ImageOfDocument(const InstallPaths& paths, const DocumentState& doc, int bandFlag);

} // namespace qm::test
