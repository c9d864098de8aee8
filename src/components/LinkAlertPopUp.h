#pragma once

#include "events/AlertEvent.h"

#include <QQuickItem>
#include <QString>
#include <cmath>

// What the app's alert and the home menu's consent and redirect pop-ups share: a modal panel
// centred over the whole window with a title, a body text and a link line, the text size
// `fontNumber` (23) and the body's fixed height `textHeigth` (0: natural; applied once, when
// it opens). The layouts show the title, body and link line only when they are not empty.
// Every size, as on every screen, is given at 160 dpi and scaled by `unit`, the density's
// scale (1 at 160 dpi, 1.5 at 240, 2 at 320 and on an iPad): the panel, paddings and buttons,
// and the texts, drawn at `textSize` (fontNumber x unit) with the body's fixed height
// textHeigth x unit, so that an alert's text is as large as the screen's behind it.
// A pop-up raises alertClosed (an AlertEvent) when a control of its own closes it.
class LinkAlertPopUp : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the alert pop-ups")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY textsChanged)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY textsChanged)
    Q_PROPERTY(QString msg READ msg WRITE setMsg NOTIFY textsChanged)
    Q_PROPERTY(qreal fontNumber READ fontNumber WRITE setFontNumber NOTIFY lookChanged)
    Q_PROPERTY(qreal unit READ unit CONSTANT)
    Q_PROPERTY(qreal textSize READ textSize NOTIFY lookChanged)
    Q_PROPERTY(qreal textHeigth READ textHeigth WRITE setTextHeigth NOTIFY lookChanged)
    Q_PROPERTY(qreal appliedTextHeight READ appliedTextHeight NOTIFY lookChanged)
    Q_PROPERTY(QString msgStyleName READ msgStyleName NOTIFY msgStyleNameChanged)
    Q_PROPERTY(bool linkHighlighted READ linkHighlighted NOTIFY msgStyleNameChanged)
    Q_PROPERTY(bool showsTitle READ showsTitle NOTIFY textsChanged)
    Q_PROPERTY(bool showsContent READ showsContent NOTIFY textsChanged)
    Q_PROPERTY(bool showsMsg READ showsMsg NOTIFY textsChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
public:
    static inline const QString LINK_MOUSE_OVER = QStringLiteral("linkMouseOver");
    static inline const QString LINK_MOUSE_OUT = QStringLiteral("linkMouseOut");

    explicit LinkAlertPopUp(QQuickItem* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QString content() const { return m_content; }
    void setContent(const QString& content);
    QString msg() const { return m_msg; }
    void setMsg(const QString& msg);
    qreal fontNumber() const { return m_fontNumber; }
    void setFontNumber(qreal size);
    static qreal unit();
    // The texts' pixel size at this density, in whole pixels.
    qreal textSize() const { return std::round(m_fontNumber * unit()); }
    qreal textHeigth() const { return m_textHeigth; }
    void setTextHeigth(qreal height);
    // The body's fixed height in pixels once applied (0: natural).
    qreal appliedTextHeight() const { return m_appliedTextHeight; }
    QString msgStyleName() const { return m_msgStyle; }
    bool linkHighlighted() const { return m_msgStyle == LINK_MOUSE_OVER; }
    bool showsTitle() const { return !m_title.isEmpty(); }
    bool showsContent() const { return !m_content.isEmpty(); }
    bool showsMsg() const { return !m_msg.isEmpty(); }
    bool isOpen() const { return m_open; }

    // Opens the pop-up modally over the window of `owner`, in front of what is open, centred.
    Q_INVOKABLE bool open(QQuickItem* owner);

    // The pointer entered or left the link line: "linkMouseOver" while over it, else
    // "linkMouseOut".
    Q_INVOKABLE virtual void setLinkHovered(bool over);
    // The link line: opens the mobile web site in the system browser; the pop-up stays open.
    Q_INVOKABLE virtual void msgClickHandler();

signals:
    // Raised just before the pop-up closes, with AlertEvent::OK or AlertEvent::NO.
    void alertClosed(AlertEvent* event);
    void textsChanged();
    void lookChanged();
    void msgStyleNameChanged();
    void isOpenChanged();

protected:
    // A new pop-up from the layout file `layout` of the screens module, with the QML engine
    // of `context`; null (reported) when it cannot be built.
    static LinkAlertPopUp* createFrom(QObject* context, const QString& layout);
    // The same for a subclass whose layout file has the class's name.
    template <class T>
    static T* createAs(QObject* context)
    {
        LinkAlertPopUp* popUp = createFrom(context, QString::fromLatin1(T::staticMetaObject.className()));
        T* typed = qobject_cast<T*>(popUp);
        if (popUp && !typed)
            delete popUp;
        return typed;
    }
    void setMsgStyleName(const QString& style);
    // Raises alertClosed (its listeners run while the pop-up is still open), then closes it
    // and discards it. Nothing when it is not open.
    void closeWith(int option);

private:
    QString m_title;
    QString m_content;
    QString m_msg;
    qreal m_fontNumber = 23;
    qreal m_textHeigth = 0;
    qreal m_appliedTextHeight = 0;
    QString m_msgStyle = LINK_MOUSE_OUT;
    bool m_open = false;
    bool m_closing = false;
};
