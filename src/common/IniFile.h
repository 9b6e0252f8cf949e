#pragma once
// An INI file on disk with the semantics of the Windows private-profile calls (see IniText):
// section and key names are compared without regard to case, values are trimmed, and a write
// changes only the lines of its keys, keeping every other byte of the file as it was.
//
// Settings files hold the user's only copy of their settings, so:
// - a file that exists but cannot be read (no read permission, a folder in its place) is
//   never written: a write would replace it with only the keys written;
// - writes go through SaveFileSafely: a failed write leaves the old file whole.
//
// Each read call reads the file once. To read or write several keys, IniFile::Edit (or
// writeMany) reads the file once, and writes it once.
//
// Several programs change the file (both desktop programs, qm8300, the radio emulator's
// registration), and each change is a read, a change of the text and a rename over the old
// file. So that no change is lost when two run at once, an Edit holds an advisory lock
// (flock) on the folder that holds the file, from its read until it ends: the next Edit reads
// the file only after the previous one has put its version in place. The folder is locked
// rather than the file, because the file is replaced by each change (a lock on it would stay
// with the old file) and may not exist yet, and so that no lock file is left beside the
// user's settings. Plain reads take no lock; a rename never shows them half a file.
#include "common/IniText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qm {

struct IniChange {
    QString section;
    QString key;
    QString value;
};

class IniFile {
public:
    class Edit;

    explicit IniFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    // The file's text; empty when it is missing or cannot be read.
    IniText load() const;

    // The value of key in section, trimmed; nullopt when the file, section or key is missing.
    std::optional<QString> read(const QString& section, const QString& key) const {
        return load().read(section, key);
    }
    std::optional<QString> readText(const QString& section, const QString& key) const {
        return load().readText(section, key);
    }
    int readInt(const QString& section, const QString& key, int fallback) const {
        return load().readInt(section, key, fallback);
    }
    bool readBool(const QString& section, const QString& key, bool fallback) const {
        return load().readBool(section, key, fallback);
    }
    QStringList keys(const QString& section) const { return load().keys(section); }

    // Writes key=value in section, creating the file (and its folder), section or key as
    // needed. Returns false with errorString() set when the file cannot be read or written.
    bool write(const QString& section, const QString& key, const QString& value) {
        return writeMany({{section, key, value}});
    }
    bool writeInt(const QString& section, const QString& key, int value) {
        return write(section, key, QString::number(value));
    }
    // Several keys, in order, with one read and one write of the file.
    bool writeMany(const QList<IniChange>& changes);

    // Why the last write failed, in plain words.
    QString errorString() const { return m_error; }

private:
    QString m_path;
    QString m_error;
};

// The advisory lock of one settings file (on its folder), held while the object lives. Taking
// it waits for another process's Edit to end; a folder that is missing or cannot be opened
// leaves the Edit without lock (commit then creates the folder, or fails).
class SettingsFileLock {
public:
    explicit SettingsFileLock(const QString& settingsFile);
    ~SettingsFileLock();
    SettingsFileLock(const SettingsFileLock&) = delete;
    SettingsFileLock& operator=(const SettingsFileLock&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// One read of the file, any number of reads and changes of its text, and one write (commit),
// under the file's lock from the read until the Edit ends. An Edit of a file must end before
// the same program starts another Edit of it.
class IniFile::Edit : public IniText {
public:
    explicit Edit(const QString& path);

    // Empty when the file was read or does not exist; otherwise why it could not be read.
    // Such a file is never written: commit() fails.
    const QString& readError() const { return m_readError; }

    // Writes the file when a change was made (creating its folder when needed); true when
    // written or when nothing changed. False with errorString() set otherwise; the file on
    // disk is then as it was.
    bool commit();
    QString errorString() const { return m_error; }

private:
    SettingsFileLock m_lock; // taken before the read
    QString m_path;
    QString m_readError;
    QString m_error;
};

} // namespace qm
