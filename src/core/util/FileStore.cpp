/*
 * Runs the reads, writes and deletions of one file on a single-thread pool and brings each outcome
 * back as a queued call. An operation copies the path when it is asked for, does its file work in
 * a lambda that touches no member, and returns plain values. The second lambda then runs from the
 * event loop; only there are the held list changed and the outcome signals emitted. Failures
 * travel as text and are thrown inside ErrorGuard::run, so the reporter has them before the
 * outcome signal goes out.
 */
#include "core/util/FileStore.h"

#include "platform/foundation/ErrorGuard.h"
#include "platform/foundation/PrivateStorage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThreadPool>
#include <stdexcept>

namespace {

struct ReadResult {
    QList<XmlElement> list;
    QString error;
    // Set only when the bytes were read but did not parse; it picks the exception type and the
    // Failure value sent with loadFailed.
    bool malformed = false;
};

struct WriteResult {
    QString error;
};

std::runtime_error fileError(const QString& text) { return std::runtime_error(text.toStdString()); }

} // namespace

FileStore::FileStore(QObject* parent) : QObject(parent), m_pool(new QThreadPool(this))
{
    // One worker: operations on the file never overlap and keep their order.
    m_pool->setMaxThreadCount(1);
}

// The worker's lambdas use `this` to post their outcome, so the object must outlive them. Outcomes
// not yet delivered are dropped with the object.
FileStore::~FileStore() { m_pool->waitForDone(); }

void FileStore::setFileName(const QString& fileName)
{
    if (fileName == m_fileName)
        return;
    // Operations already queued keep the path they copied; a new name affects later calls only.
    m_fileName = fileName;
    m_path = PrivateStorage::filePath(fileName);
    emit fileNameChanged();
}

std::optional<QDateTime> FileStore::fileModfiedDate() const
{
    const QFileInfo info(m_path);
    if (m_path.isEmpty() || !info.exists())
        return std::nullopt;
    return info.lastModified();
}

bool FileStore::waitForDone(int msecs) { return m_pool->waitForDone(msecs); }

int FileStore::compareDates(const QDateTime& a, const QDateTime& b)
{
    // Compares instants, so the same moment written in two time zones gives 0.
    const qint64 x = a.toMSecsSinceEpoch();
    const qint64 y = b.toMSecsSinceEpoch();
    return x > y ? 1 : (x < y ? -1 : 0);
}

template <class Work, class Done>
void FileStore::queue(Work work, Done done)
{
    m_pool->start([this, work = std::move(work), done = std::move(done)]() mutable {
        auto result = work();
        // Posted from the worker, but run in the thread this object lives in, so `done` may touch
        // members and emit signals.
        QMetaObject::invokeMethod(this, [result = std::move(result), done = std::move(done)]() mutable {
            done(std::move(result));
        }, Qt::QueuedConnection);
    });
}

void FileStore::storeData(const QString& text)
{
    const QString path = m_path;
    queue(
        [path, bytes = text.toUtf8()] {
            WriteResult r;
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly)) {
                r.error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
                return r;
            }
            // A short write skips commit(), and QSaveFile then discards its temporary file when it
            // is destroyed.
            if (file.write(bytes) != bytes.size() || !file.commit())
                r.error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
            return r;
        },
        [this](WriteResult r) {
            ErrorGuard::run([&] {
                if (!r.error.isEmpty())
                    throw fileError(r.error);
            });
            // A guard of its own, because the throw above ends the first one and stored(false)
            // must still go out.
            ErrorGuard::run([&] { emit stored(r.error.isEmpty()); });
        });
}

void FileStore::loadData()
{
    const QString path = m_path;
    queue(
        [path] {
            ReadResult r;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                r.error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
                return r;
            }
            const QByteArray bytes = file.readAll();
            // readAll() returns whatever it got even on failure, so only error() tells a partial
            // read from a whole one.
            if (file.error() != QFileDevice::NoError) {
                r.error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
                return r;
            }
            try {
                r.list = XmlElement::parseList(XmlElement::decode(bytes));
            } catch (const XmlParseError& e) {
                r.error = e.message();
                r.malformed = true;
            }
            return r;
        },
        [this](ReadResult r) {
            if (!r.error.isEmpty()) {
                ErrorGuard::run([&] {
                    if (r.malformed)
                        throw XmlParseError(r.error);
                    throw fileError(r.error);
                });
                ErrorGuard::run([&] { emit loadFailed(r.malformed ? Failure::Malformed : Failure::Unreadable); });
                // Leaves m_data and m_hasData as the last good read set them.
                return;
            }
            ErrorGuard::run([&] {
                // Set before complete() goes out, because listeners read data() in their slots.
                m_data = std::move(r.list);
                m_hasData = true;
                emit complete();
            });
        });
}

void FileStore::deleteFile()
{
    const QString path = m_path;
    queue(
        [path] {
            QFile file(path);
            // A missing file counts as deleted: remove() is not tried and the error stays empty.
            return file.exists() && !file.remove() ? QStringLiteral("Cannot delete %1: %2").arg(path, file.errorString())
                                                   : QString();
        },
        [this](QString error) {
            ErrorGuard::run([&] {
                if (!error.isEmpty())
                    throw fileError(error);
            });
            ErrorGuard::run([&] { emit deleted(); });
        });
}
