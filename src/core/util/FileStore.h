#pragma once

#include "platform/xml/XmlElement.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class QThreadPool;

// One UTF-8 text file of the private storage, read as an XML list. Reads, writes and
// deletions run on a worker of their own, one at a time in the order asked for; their
// outcomes arrive later on the GUI thread inside the error guard. A write replaces the file
// atomically: an interrupted write leaves the previous file as it was. Input or output
// failures and malformed content are shown through the uncaught-error reporter.
class FileStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
public:
    enum class Failure { Unreadable, Malformed };
    Q_ENUM(Failure)

    explicit FileStore(QObject* parent = nullptr);
    // Waits for the operations still queued.
    ~FileStore() override;

    QString fileName() const { return m_fileName; }
    // Resolves the file in the private storage folder (creating the folder when missing).
    void setFileName(const QString& fileName);
    QString filePath() const { return m_path; }

    // The list of the last completed read; nothing before the first.
    bool hasData() const { return m_hasData; }
    QList<XmlElement> data() const { return m_data; }

    // The file's last modification time, when the file exists.
    std::optional<QDateTime> fileModfiedDate() const;

    // Replaces the file's content with the text as UTF-8.
    void storeData(const QString& text);
    // Reads the whole file; `complete` follows once `data` holds its list.
    void loadData();
    // Deletes the file.
    void deleteFile();

    // Blocks until every operation asked for so far has run; their outcomes still arrive
    // from the event loop. False when the time ran out.
    bool waitForDone(int msecs = -1);

    // 1 when a is later than b, -1 when earlier, 0 for the same millisecond.
    static int compareDates(const QDateTime& a, const QDateTime& b);

signals:
    void complete();
    // A read that failed: the error has already been reported; `data` kept its value.
    void loadFailed(FileStore::Failure failure);
    // A write finished (successfully or not; a failure has been reported).
    void stored(bool ok);
    void deleted();
    void fileNameChanged();

private:
    template <class Work, class Done>
    void queue(Work work, Done done);

    QString m_fileName;
    QString m_path;
    QList<XmlElement> m_data;
    bool m_hasData = false;
    QThreadPool* m_pool = nullptr;
};
