/*
 * Keeps the state behind a text field: one shown string that holds either the value or the prompt,
 * with a colour for each. text() reads the shown string as empty when it equals the prompt. Typing
 * enters through userEdit(), which filters it with allowed() before show() stores it, while
 * setText() goes to show() unfiltered. Focus changes arrive in itemChange(), which removes the
 * prompt on entry and puts it back when an empty field is left.
 */
#include "core/components/CustomTextInput.h"

#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"

#include <QFontMetricsF>
#include <cmath>

CustomTextInput::CustomTextInput(QQuickItem* parent) : QQuickItem(parent)
{
    // Focus given to the input goes on to its text field.
    setFlag(ItemIsFocusScope);
    setActiveFocusOnTab(true);
    m_font.setPixelSize(qRound(DPIUtil::getDPIValue({14, 21, 28})));
    m_padding = DPIUtil::getDPIValue({6, 9, 12});
    setImplicitWidth(DPIUtil::getDPIValue({150, 225, 300}));
    setImplicitHeight(std::ceil(QFontMetricsF(m_font).height() + 2 * m_padding));
}

QString CustomTextInput::text() const
{
    // A null prompt never equals a shown text; the empty shown text reads empty anyway.
    return !m_prompt.isNull() && m_shown == m_prompt ? QString() : m_shown;
}

void CustomTextInput::setText(const QString& text)
{
    setColor(VALUE_COLOR);
    show(text);
}

void CustomTextInput::setPromptText(const QString& prompt)
{
    // A null and an empty QString compare equal, so a change between them is tested separately.
    const bool changed = prompt != m_prompt || prompt.isNull() != m_prompt.isNull();
    // The old prompt still decides whether the field holds a value.
    if (!prompt.isEmpty() && text().isEmpty()) {
        // Stored before setText(), so that text() reads the field as empty once the new prompt is
        // shown.
        m_prompt = prompt;
        setText(prompt);
        // setText() applies the value colour, so the prompt colour has to follow it.
        setColor(PROMPT_COLOR);
    }
    m_prompt = prompt;
    if (changed) {
        emit promptTextChanged();
        emit textChanged();
    }
}

void CustomTextInput::setStyleName(const QString& name)
{
    if (m_styleName == name)
        return;
    m_styleName = name;
    emit styleNameChanged();
}

QString CustomTextInput::skinStyleName() const
{
    if (!m_styleName.isEmpty())
        return m_styleName;
    return m_bordered ? QString() : QStringLiteral("noBorder");
}

void CustomTextInput::setRestrict(const QString& restrict)
{
    if (m_restrict == restrict)
        return;
    m_restrict = restrict;
    emit restrictChanged();
}

void CustomTextInput::setMaxChars(int maxChars)
{
    if (m_maxChars == maxChars)
        return;
    // 0 means no limit: allowed() then skips the cut.
    m_maxChars = qMax(0, maxChars);
    emit restrictChanged();
}

void CustomTextInput::setInputMethodHints(int hints)
{
    if (m_hints == hints)
        return;
    m_hints = hints;
    emit inputMethodHintsChanged();
}

void CustomTextInput::setBordered(bool bordered)
{
    if (m_bordered == bordered)
        return;
    m_bordered = bordered;
    emit borderedChanged();
    // skinStyleName() falls back on the border when no style name is set, so its result may have
    // changed too.
    emit styleNameChanged();
}

QString CustomTextInput::allowed(const QString& typed) const
{
    QString result;
    if (m_restrict.isEmpty()) {
        result = typed;
    } else {
        // "a-z" ranges, "\-" and "\^" for the characters themselves, a leading "^" excludes.
        QStringView set(m_restrict);
        bool exclude = false;
        if (set.startsWith(u'^')) {
            exclude = true;
            set = set.mid(1);
        }
        QList<std::pair<QChar, QChar>> ranges;
        for (qsizetype i = 0; i < set.size(); ++i) {
            QChar from = set[i];
            if (from == u'\\' && i + 1 < set.size())
                from = set[++i];
            QChar to = from;
            // For "a-z0-9", i = 0 gives the range a to z and the loop goes on at the 0. A single
            // character becomes a range of itself, and so does a "-" at the end of the set.
            if (i + 2 < set.size() && set[i + 1] == u'-') {
                to = set[i + 2];
                if (to == u'\\' && i + 3 < set.size()) {
                    to = set[i + 3];
                    ++i;
                }
                i += 2;
            }
            ranges.append({from, to});
        }
        for (QChar c : typed) {
            bool inSet = false;
            for (const auto& [from, to] : ranges)
                inSet = inSet || (c >= from && c <= to);
            // With "0-9" the input "1a2" gives "12"; with "^0-9" it gives "a".
            if (inSet != exclude)
                result.append(c);
        }
    }
    // The limit applies after filtering, so refused characters do not use it up.
    if (m_maxChars > 0 && result.size() > m_maxChars)
        result.truncate(m_maxChars);
    return result;
}

void CustomTextInput::userEdit(const QString& shown)
{
    const QString kept = allowed(shown);
    setColor(VALUE_COLOR);
    // A refused character must leave the field too, though the value did not change.
    show(kept, kept != shown);
    // Sent after show(), so listeners of both signals read the new text().
    ErrorGuard::run([this] { emit change(); });
    ErrorGuard::run([this] { emit changeDelivered(); });
}

void CustomTextInput::accept()
{
    ErrorGuard::run([this] { emit enter(); });
}

void CustomTextInput::show(const QString& shown, bool forceRefresh)
{
    if (m_shown == shown && !forceRefresh)
        return;
    // The shown string can change without the value: clearing the prompt on focus emits
    // displayTextChanged but not textChanged, as text() is empty before and after.
    const QString before = text();
    m_shown = shown;
    emit displayTextChanged();
    if (text() != before)
        emit textChanged();
}

void CustomTextInput::setColor(QRgb color)
{
    if (m_color == QColor(color))
        return;
    m_color = QColor(color);
    emit textColorChanged();
}

void CustomTextInput::onFocusIn()
{
    if (!m_prompt.isNull() && m_shown == m_prompt)
        setText(QString());
    setColor(VALUE_COLOR);
}

void CustomTextInput::onFocusOut()
{
    if (m_shown.isEmpty() && !m_prompt.isEmpty()) {
        setText(m_prompt);
        setColor(PROMPT_COLOR);
    }
}

void CustomTextInput::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemActiveFocusHasChanged && hasActiveFocus() != m_hadFocus) {
        m_hadFocus = hasActiveFocus();
        emit frameColorChanged();
        // The prompt is removed before focusIn and restored before focusOut, so listeners find the
        // field already updated.
        ErrorGuard::run([this] {
            if (m_hadFocus) {
                onFocusIn();
                emit focusIn();
            } else {
                onFocusOut();
                emit focusOut();
            }
        });
    } else if (change == ItemEnabledHasChanged) {
        setOpacity(isEnabled() ? 1.0 : 0.5);
    }
}
