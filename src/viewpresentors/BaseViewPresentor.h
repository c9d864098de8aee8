#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The base of every presenter: an object of observable properties with a `state` text that
// the screen follows ("loading", "default", "error", "ready", ...). A presenter is created by
// its screen on each activation, with the screen as parent (QuorvelView::setPresenter).
//
// Observable properties announce only real changes. In a subclass:
//     Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
//     void setErrorMessage(const QString& m) { if (assign(_errorMessage, m)) emit errorMessageChanged(); }
class BaseViewPresentor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presenters are created by their screens")
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY stateChanged)
public:
    static inline const QString LOADING = QStringLiteral("loading");
    static inline const QString DEFAULT = QStringLiteral("default");
    static inline const QString ERROR = QStringLiteral("error");
    static inline const QString READY = QStringLiteral("ready");

    explicit BaseViewPresentor(QObject* parent = nullptr);

    // A null text until a presenter first sets it.
    QString state() const { return m_state; }
    // Announces stateChanged only when the value differs from the current one.
    void setState(const QString& state);

    // True while the state is "error" for a reply that could not be read: the "Exception
    // occurred" alert has told the customer already, so the screen opens no alert of its own
    // and only leaves its busy state. Any other state clears it.
    bool errorReported() const { return m_errorReported; }
    // The state "error" for such a reply.
    void failReported();

    // Remembers the current state (possibly none), replacing what was remembered.
    Q_INVOKABLE void storeState();
    // When a non-empty state is remembered: sets it (announcing the change) and forgets it.
    // When none is remembered: does nothing.
    Q_INVOKABLE void restoreState();

signals:
    void stateChanged();

protected:
    // Sets `field` to `value` and returns true when they differed.
    template <class T, class U>
    static bool assign(T& field, U&& value)
    {
        if (field == value)
            return false;
        field = std::forward<U>(value);
        return true;
    }

private:
    QString m_state;
    bool m_errorReported = false;
    std::optional<QString> _oldState;
};
