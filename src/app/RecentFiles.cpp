/*
 * Keeps the recent files as keys File1, File2 and so on in the recent section of the settings
 * file. Paths are compared in absolute, cleaned form, so no file is listed twice. A failed write
 * is kept until unsaidError hands it out once.
 */
#include "app/RecentFiles.h"

#include "common/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace qm {
namespace {

QString RecentKey(int index) {
    // Keys count from 1, so index 0 is File1.
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

QString RecentFilePath(const QString& path) {
    if (path.trimmed().isEmpty())
        return {};
    // A relative path is resolved against the working folder: "docs/../a.dat" in "/home/u" becomes
    // "/home/u/a.dat".
    return QDir::cleanPath(QFileInfo(path.trimmed()).absoluteFilePath());
}

QStringList WithoutRecentFile(const QStringList& files, const QString& path) {
    const QString listed = RecentFilePath(path);
    QStringList out;
    for (const QString& file : files)
        if (RecentFilePath(file) != listed)
            out << file;
    return out;
}

QStringList WithRecentFileOnTop(const QStringList& files, const QString& path) {
    const QString listed = RecentFilePath(path);
    // An empty or blank path leaves the list unchanged.
    if (listed.isEmpty())
        return files;
    QStringList out{listed};
    out << WithoutRecentFile(files, listed);
    // The new path is already on top, so trimming to kMaxRecentFiles drops the oldest entries.
    while (out.size() > kMaxRecentFiles)
        out.removeLast();
    return out;
}

RecentFiles::RecentFiles(QString settingsFile) : m_settingsFile(std::move(settingsFile)) {
    const IniText text = IniFile(m_settingsFile).load();
    QStringList read;
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        const QString path = RecentFilePath(text.read(kRecentSection, RecentKey(i)).value_or(""));
        // Blank and repeated keys are skipped, so later entries move up.
        if (!path.isEmpty() && !read.contains(path))
            read << path;
    }
    m_files = read;
}

void RecentFiles::store(const QStringList& files) {
    m_files = files;
    IniFile::Edit edit(m_settingsFile);
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        const QString value = i < m_files.size() ? m_files[i] : QString();
        // A key that is not there needs no empty line of its own.
        if (!value.isEmpty() || edit.read(kRecentSection, RecentKey(i)).has_value())
            edit.set(kRecentSection, RecentKey(i), value);
    }
    // Only the first failed write is kept; later failures do not replace it.
    if (!edit.commit() && m_error.isEmpty())
        m_error = m_settingsFile + QStringLiteral(": ") + edit.errorString();
}

QString RecentFiles::unsaidError() {
    if (m_errorSaid || m_error.isEmpty())
        return {};
    m_errorSaid = true;
    return m_error;
}

} // namespace qm
