#pragma once
// The programming program's context for one fuzz run, without any file: the version table
// an installation of V600 holds (plus an older version beside it), no other program ever
// started, and the start-up document of band 0 computed once.
#include "FuzzPrompt.h"
#include "model/AppContext.h"
#include "model/DataFile.h"
#include "model/Frequency.h"
#include "model/InitialValues.h"

#include <QDate>

namespace qm::fuzz {

class NoLauncher : public Launcher {
public:
    bool start(const QString&) override { return false; }
};

inline VersionTable InstalledVersions() {
    VersionTable t;
    t.currentVersion = kProgramVersion;
    t.softVersions = {QStringLiteral("V600"), QStringLiteral("V510")};
    t.pairs = {{QStringLiteral("V600"), QStringLiteral("V600")},
               {QStringLiteral("V510"), QStringLiteral("V500")}};
    return t;
}

struct FuzzContext {
    explicit FuzzContext(FuzzInput* input = nullptr) : prompt(input) {
        ctx.launcher = &launcher;
        ctx.versions = InstalledVersions();
        ctx.doc = StartupDocument();
    }

    // The document state at start-up (initial values of band 0, no template).
    static const DocumentState& StartupDocument() {
        static const DocumentState state = [] {
            DocumentState s;
            SetBand(s, kBand0Text);
            s.document = InitialDocument(s, QDate(2024, 3, 5));
            s.saved = s.document;
            return s;
        }();
        return state;
    }

    FuzzPrompt prompt;
    NoLauncher launcher;
    AppContext ctx{prompt};
};

// For a finding's report: where two documents differ, as offsets of their data files.
inline void PrintDifference(const RadioDocument& a, const RadioDocument& b) {
    const QByteArray x = SerializeDocument(a);
    const QByteArray y = SerializeDocument(b);
    for (qsizetype i = 0; i < x.size(); ++i)
        if (x[i] != y[i])
            std::fprintf(stderr, "data file offset %lld: %02x != %02x\n", static_cast<long long>(i),
                         uint8_t(x[i]), uint8_t(y[i]));
}

} // namespace qm::fuzz
