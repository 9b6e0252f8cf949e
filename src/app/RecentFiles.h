#pragma once
// The recently opened or saved data files of the File menu, most recent first, at most eight.
// Paths are kept absolute and clean, so that one file is listed once however it was named.
//
// Kept in section [recent] of mysetup.ini, keys File1..File8 (File1 the most recent; a key
// without a value is no entry). Each change writes the whole section with one read and one
// write of the file. A settings file that cannot be written never stops an Open or a Save:
// the list goes on in memory for this run, and the cause is handed out once (unsaidError).
#include <QString>
#include <QStringList>

namespace qm {

inline const QString kRecentSection = QStringLiteral("recent");
inline constexpr int kMaxRecentFiles = 8;

// The form a path is listed in: absolute and clean; empty for an empty path.
QString RecentFilePath(const QString& path);

// The rules of the list: path on top (listed once), the list cut to kMaxRecentFiles.
QStringList WithRecentFileOnTop(const QStringList& files, const QString& path);
// The list without path (compared in the listed form).
QStringList WithoutRecentFile(const QStringList& files, const QString& path);

class RecentFiles {
public:
    // Reads the list from the settings file at settingsFile (empty entries, duplicates and
    // entries past the eighth are left out).
    explicit RecentFiles(QString settingsFile);

    const QStringList& files() const { return m_files; }

    // Puts path at the top; removes path; empties the list. Each writes the settings file.
    void add(const QString& path) { store(WithRecentFileOnTop(m_files, path)); }
    void remove(const QString& path) { store(WithoutRecentFile(m_files, path)); }
    void clear() { store({}); }

    // Why the list could not be written to the settings file ("path: cause"), the first time
    // only: empty when every write succeeded or the cause was already handed out.
    QString unsaidError();

private:
    void store(const QStringList& files);

    QString m_settingsFile;
    QStringList m_files;
    QString m_error;
    bool m_errorSaid = false;
};

} // namespace qm
