#pragma once
// Reading the documents the commands work on: a data file with every check of opening a file,
// or an 8192-byte radio image read as a read from the radio would leave it.
#include "cli/CliSession.h"

namespace qm::cli {

// "file error." with the cause behind it (path: cause), through the prompt.
void ReportFileError(CliSession& session, const QString& path, const QString& cause);

// The start-up document, then the data file at path over it (OpenDataFileAndTell). False when the
// file was refused or could not be read; the reason is on stderr.
bool LoadDataFile(CliSession& session, const QString& path);

// As after a read from the radio: the start-up document, the identity the radio reported
// (kept in the image's identity area), then the image unpacked over it. False when the file
// cannot be read or is not exactly one image long; the reason is on stderr.
bool LoadImageFile(CliSession& session, const QString& path);

// True when the file at path is exactly one radio image long (8192 bytes), so that commands
// taking either kind tell them apart.
bool LooksLikeImageFile(const QString& path);

} // namespace qm::cli
