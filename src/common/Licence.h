#pragma once
// The licence, as --version of every program prints it below the version line.

namespace qm {

inline constexpr char kLicenceNotice[] =
    "Copyright (C) 2026 the QM-8300 software team.\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

} // namespace qm
