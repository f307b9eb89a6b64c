/*
 * Wraps QSaveFile with unbuffered writes, an fsync and a size check before the rename. All
 * failures go through fail, which turns each one into a readable message and abandons the save.
 * m_failed and m_finished gate write and commit, so once either is set nothing further reaches the
 * file, and the destructor cancels anything not committed.
 */
#include "savefile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}

} // namespace

SaveFile::SaveFile(const QString& path) : m_path(path), m_file(path) {
    // Without the direct-write fallback, QSaveFile refuses to write straight over the target when
    // it cannot make a temporary file beside it.
    m_file.setDirectWriteFallback(false);
}

SaveFile::~SaveFile() {
    cancel();
}

bool SaveFile::fail(const QString& what) {
    // errno is read first, before errorString or cancel can change it.
    const int number = errno;
    m_failed = true;
    QString reason = m_file.errorString();
    if (number != 0 && (reason.isEmpty() || reason == QLatin1String("Unknown error"))) {
        reason = systemError(number);
    }
    m_error = what + QStringLiteral(" ") + QFileInfo(m_path).absoluteFilePath() +
              QStringLiteral(": ") + reason;
    cancel();
    return false;
}

bool SaveFile::open() {
    errno = 0;
    // Unbuffered: each write reaches the system at once, so a full disk is
    // seen at the write that meets it.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return fail(QStringLiteral("Could not write"));
    }
    return true;
}

bool SaveFile::write(QByteArrayView bytes) {
    if (m_failed || m_finished || !m_file.isOpen()) {
        return false;
    }
    errno = 0;
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size()) {
        return fail(QStringLiteral("Could not write"));
    }
    m_written += bytes.size();
    return true;
}

bool SaveFile::commit() {
    if (m_failed || m_finished || !m_file.isOpen()) {
        return false;
    }
    errno = 0;
    const int handle = m_file.handle();
    struct stat info {};
    if (::fsync(handle) != 0) {
        return fail(QStringLiteral("Could not write"));
    }
    if (::fstat(handle, &info) != 0 || info.st_size != m_written) {
        // A size mismatch leaves errno at 0, so EIO is set to give fail a system reason to report.
        errno = errno != 0 ? errno : EIO;
        return fail(QStringLiteral("Could not write"));
    }
    if (!m_file.commit()) {
        return fail(QStringLiteral("Could not replace"));
    }
    m_finished = true;
    return true;
}

void SaveFile::cancel() {
    if (!m_finished) {
        m_finished = true;
        if (m_file.isOpen()) {
            m_file.cancelWriting();
            // After cancelWriting, QSaveFile's commit discards the temporary file instead of
            // renaming it.
            m_file.commit();
        }
    }
}

bool SaveFile::save(const QString& path, QByteArrayView bytes, QString* error) {
    SaveFile file(path);
    // The && chain stops at the first failure, whose message is already held in error().
    const bool saved = file.open() && file.write(bytes) && file.commit();
    if (!saved && error != nullptr) {
        *error = file.error();
    }
    return saved;
}

QString SaveFile::setAside(const QString& path) {
    const QString aside = path + QStringLiteral(".unread-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return QFile::rename(path, aside) ? aside : QString();
}
