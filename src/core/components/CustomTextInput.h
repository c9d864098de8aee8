#pragma once

#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A one-line text input that shows its prompt inside the field in grey, removes it when the
// field gets the focus, puts it back when the field is left empty, and never reports the
// prompt as its value: `text` is empty whenever the shown text equals `promptText`.
//
// Colour: black (0x000000) while the field shows a value or is edited, grey (0xBABABA) while
// it shows the prompt. A write of `text` from code turns the colour black and sends no
// `change`; edits by the user send `change`. The input handles its own focus-in and
// focus-out before it sends `focusIn` and `focusOut`, so a screen's handler of those already
// sees the prompt restored (and reads `text` as empty).
//
// `restrict` limits what the user can type to a set of characters in the usual range form
// ("0-9", "A-Za-z ", a leading "^" for the excluded ones); `maxChars` limits the length of
// what the user types (0: no limit). Neither applies to writes from code or to the prompt.
//
// Layout: CustomTextInput.qml, whose text field binds to `displayText`, `textColor` and
// `font` and hands user edits to `userEdit` and the Return key to `accept`.
class CustomTextInput : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString promptText READ promptText WRITE setPromptText NOTIFY promptTextChanged)
    Q_PROPERTY(QString displayText READ displayText NOTIFY displayTextChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY textColorChanged)
    Q_PROPERTY(bool showingPrompt READ showingPrompt NOTIFY textColorChanged)
    Q_PROPERTY(QString restrict READ restrict WRITE setRestrict NOTIFY restrictChanged)
    Q_PROPERTY(int maxChars READ maxChars WRITE setMaxChars NOTIFY restrictChanged)
    Q_PROPERTY(int inputMethodHints READ inputMethodHints WRITE setInputMethodHints NOTIFY inputMethodHintsChanged)
    // Whether the layout draws the field's frame (the search box draws its own).
    Q_PROPERTY(bool bordered READ bordered WRITE setBordered NOTIFY borderedChanged)
    // The style name by which the style sheet picks the input's skin (and its style class).
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleNameChanged)
    // The style name the skin is picked by: `styleName`, or "noBorder" for an input without
    // a style name whose holder draws the frame.
    Q_PROPERTY(QString skinStyleName READ skinStyleName NOTIFY styleNameChanged)
    Q_PROPERTY(QColor frameColor READ frameColor NOTIFY frameColorChanged)
    Q_PROPERTY(QFont font READ font CONSTANT)
    Q_PROPERTY(qreal padding READ padding CONSTANT)
public:
    static constexpr QRgb VALUE_COLOR = 0x000000;
    static constexpr QRgb PROMPT_COLOR = 0xBABABA;

    explicit CustomTextInput(QQuickItem* parent = nullptr);

    // The value: the shown text, or empty text while it equals the prompt.
    QString text() const;
    // Shows `text` in black.
    void setText(const QString& text);
    QString promptText() const { return m_prompt; }
    void setPromptText(const QString& prompt);
    QString displayText() const { return m_shown; }
    QColor textColor() const { return m_color; }
    bool showingPrompt() const { return m_color == QColor(PROMPT_COLOR); }
    QString restrict() const { return m_restrict; }
    void setRestrict(const QString& restrict);
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int maxChars);
    int inputMethodHints() const { return m_hints; }
    void setInputMethodHints(int hints);
    bool bordered() const { return m_bordered; }
    void setBordered(bool bordered);
    QString styleName() const { return m_styleName; }
    void setStyleName(const QString& name);
    QString skinStyleName() const;
    // The frame is blue while the field has the focus.
    QColor frameColor() const { return QColor(m_hadFocus ? 0x005EB8 : 0x9A9A9A); }
    QFont font() const { return m_font; }
    qreal padding() const { return m_padding; }

    // The layout's text field reports an edit by the user (its whole new text).
    Q_INVOKABLE void userEdit(const QString& shown);
    // The layout's text field reports the Return key.
    Q_INVOKABLE void accept();

    // What `restrict` and `maxChars` let through of a typed text.
    QString allowed(const QString& typed) const;

signals:
    void textChanged();
    void promptTextChanged();
    void displayTextChanged();
    void textColorChanged();
    void restrictChanged();
    void inputMethodHintsChanged();
    void borderedChanged();
    void styleNameChanged();
    void frameColorChanged();
    // An edit by the user.
    void change();
    // Sent right after `change` has reached all its receivers (a holder that passes the
    // change on sends its own after the input's).
    void changeDelivered();
    // Return was pressed.
    void enter();
    void focusIn();
    void focusOut();

protected:
    virtual void onFocusIn();
    virtual void onFocusOut();
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void show(const QString& shown, bool forceRefresh = false);
    void setColor(QRgb color);

    QString m_shown;
    QString m_prompt;
    QColor m_color = QColor(VALUE_COLOR);
    QString m_restrict;
    int m_maxChars = 0;
    int m_hints = 0;
    bool m_bordered = true;
    QString m_styleName;
    bool m_hadFocus = false;
    QFont m_font;
    qreal m_padding = 0;
};
