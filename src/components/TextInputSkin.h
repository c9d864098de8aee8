#pragma once

#include "core/components/CustomTextInput.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The skin of a CustomTextInput: it follows the input's four states, "normal", "disabled",
// "normalWithPrompt" and "disabledWithPrompt" (the two disabled ones form the group
// "disabledStates", drawn at alpha 0.5), and presents the parts the input fills:
// `textDisplay`, the editable field, and `promptDisplay`, the prompt label shown in the
// prompt states only (over the field, which then draws nothing of its own). The prompt label
// is made the first time a prompt state is entered and kept for the next one. This class is
// the plain skin: a white field in a frame (TextInputSkin.qml).
class TextInputSkin : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CustomTextInput* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(QString skinState READ skinState NOTIFY skinStateChanged)
    Q_PROPERTY(bool promptShown READ promptShown NOTIFY skinStateChanged)
    // True from the first prompt state on: the layout makes the prompt label then.
    Q_PROPERTY(bool promptCreated READ promptCreated NOTIFY skinStateChanged)
    Q_PROPERTY(QQuickItem* textDisplay READ textDisplay WRITE setTextDisplay NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem* promptDisplay READ promptDisplay WRITE setPromptDisplay NOTIFY partsChanged)
public:
    explicit TextInputSkin(QQuickItem* parent = nullptr);

    CustomTextInput* host() const { return m_host; }
    void setHost(CustomTextInput* host);
    QString skinState() const { return m_state; }
    bool promptShown() const { return m_state.endsWith(QLatin1String("WithPrompt")); }
    bool promptCreated() const { return m_promptCreated; }
    QQuickItem* textDisplay() const { return m_textDisplay; }
    void setTextDisplay(QQuickItem* item);
    QQuickItem* promptDisplay() const { return m_promptDisplay; }
    void setPromptDisplay(QQuickItem* item);

signals:
    void hostChanged();
    void skinStateChanged();
    void partsChanged();

protected:
    // Called when the host, its style name or a part changed.
    virtual void hostUpdated() {}
    void updateState();

private:
    QPointer<CustomTextInput> m_host;
    QPointer<QQuickItem> m_textDisplay, m_promptDisplay;
    QString m_state = QStringLiteral("normal");
    bool m_promptCreated = false;
    QList<QMetaObject::Connection> m_connections;
};

// A borderless input: no border, no background, the text and prompt alone. It passes the
// input's four padding styles ("paddingLeft", "paddingTop", "paddingRight", "paddingBottom"
// of the style class the input's style name names; the input's own padding at the sides and
// 0 above and below where the class sets none) on to the text and the prompt. A style change
// that names no single style, names "styleName", or names a padding style marks the padding
// changed; the next commit copies each value that differs, to the text and then the prompt.
class NoBorderTextInputSkin : public TextInputSkin {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit NoBorderTextInputSkin(QQuickItem* parent = nullptr);

    // The padding styles as the input has them now (left, top, right, bottom).
    QList<qreal> paddingStyles() const;
    // The copies made so far (tests): how many single values were written.
    int paddingWrites() const { return m_writes; }

    // A style change of the input's style class (`keys` empty: no single style named).
    void styleChanged(const QStringList& keys);

protected:
    void hostUpdated() override;
    void updatePolish() override;

private:
    void copyPadding(QQuickItem* to);

    bool m_paddingChanged = true;
    int m_writes = 0;
};

// The search field: a three-part image background, the magnifier at the left, the clear icon
// at the right, and the text field inset by a per-density margin (layoutText). A tap on the
// clear icon empties the field as if the customer had erased it. Images at 160 and 320 dpi
// only (240 shows the 320 ones, scaled).
class SearchTextInputSkin : public TextInputSkin {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl leftImage READ leftImage CONSTANT)
    Q_PROPERTY(QUrl middleImage READ middleImage CONSTANT)
    Q_PROPERTY(QUrl rightImage READ rightImage CONSTANT)
    Q_PROPERTY(QUrl searchIconImage READ searchIconImage CONSTANT)
    Q_PROPERTY(QUrl clearIconImage READ clearIconImage CONSTANT)
    Q_PROPERTY(QSizeF capSize READ capSize CONSTANT)
    Q_PROPERTY(QSizeF searchIconSize READ searchIconSize CONSTANT)
    Q_PROPERTY(QSizeF clearIconSize READ clearIconSize CONSTANT)
    Q_PROPERTY(QQuickItem* searchIcon MEMBER m_searchIcon WRITE setSearchIcon NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem* clearIcon MEMBER m_clearIcon WRITE setClearIcon NOTIFY partsChanged)
    // Whether the clear icon shows: while the field holds a value.
    Q_PROPERTY(bool clearIconWanted READ clearIconWanted NOTIFY clearIconWantedChanged)
    Q_PROPERTY(qreal inset READ inset CONSTANT)
public:
    explicit SearchTextInputSkin(QQuickItem* parent = nullptr);

    QUrl leftImage() const;
    QUrl middleImage() const;
    QUrl rightImage() const;
    QUrl searchIconImage() const;
    QUrl clearIconImage() const;
    QSizeF capSize() const;
    QSizeF searchIconSize() const;
    QSizeF clearIconSize() const;
    void setSearchIcon(QQuickItem* icon);
    void setClearIcon(QQuickItem* icon);
    bool clearIconWanted() const;

    // The left inset of the text: 13, 19.5 or 26 by DPIUtil's rule.
    static qreal textInset();
    qreal inset() const { return textInset(); }
    // Places the text field: x = inset + magnifier width, width W - clear icon width -
    // magnifier width - 10 - inset, vertically centred (widths in whole units).
    void layoutText();

    // The clear icon was tapped.
    Q_INVOKABLE void clear();

signals:
    void clearIconWantedChanged();

protected:
    void hostUpdated() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void watch(QQuickItem* item);

    QPointer<QQuickItem> m_searchIcon, m_clearIcon;
    QMetaObject::Connection m_hostText;
};
