/*
 * Joins a text input handed in from outside to the search box. Connections made in setSearchInput
 * bring the input's edits, focus changes and text notifications here, where they are passed on as
 * signals or become SoftKeyboard calls. The prompt is kept here as well, so it reaches the input
 * whichever of the two is set first. The implicit width follows the current parent through one
 * stored connection.
 */
#include "core/components/SearchInput.h"

#include "core/app/SoftKeyboard.h"
#include "core/util/SkinImage.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"

#include <QFontMetricsF>

SearchInput::SearchInput(QQuickItem* parent) : QQuickItem(parent)
{
    // As a focus scope, the box hands active focus on to whichever item inside it holds the
    // scope's focus.
    setFlag(ItemIsFocusScope);
    setImplicitHeight(DPIUtil::getDPIValue({44, 66, 88}));
}

SearchInput::~SearchInput()
{
    // The input loses the focus while the items are taken down: nothing of it may reach here.
    if (m_input)
        disconnect(m_input, nullptr, this, nullptr);
    disconnect(m_parentWidth);
}

void SearchInput::setSearchInput(CustomTextInput* input)
{
    if (m_input == input)
        return;
    // The former input may live on, so without this its edits and focus changes would still act
    // here.
    if (m_input)
        disconnect(m_input, nullptr, this, nullptr);
    m_input = input;
    if (input) {
        input->setPromptText(m_prompt);
        connect(input, &CustomTextInput::changeDelivered, this, &SearchInput::searchInput_changeHandler);
        connect(input, &CustomTextInput::focusIn, this, &SearchInput::searchInput_focusInHandler);
        connect(input, &CustomTextInput::focusOut, this, &SearchInput::searchInput_focusOutHandler);
        connect(input, &CustomTextInput::textChanged, this, &SearchInput::textChanged);
    }
    emit searchInputChanged();
    // The text is read through the input, so exchanging the input can change it without any edit.
    emit textChanged();
}

void SearchInput::setPrompt(const QString& prompt)
{
    if (m_prompt == prompt)
        return;
    m_prompt = prompt;
    if (m_input)
        m_input->setPromptText(prompt);
    emit promptChanged();
}

qreal SearchInput::inset() const { return DPIUtil::getDPIValue({6, 9, 12}); }

QUrl SearchInput::searchIcon() const { return SkinImage::source(QStringLiteral("controls"), QStringLiteral("search_icon_magnify")); }

QSizeF SearchInput::searchIconSize() const { return SkinImage::displaySize(searchIcon()); }

void SearchInput::searchInput_changeHandler()
{
    ErrorGuard::run([this] { emit change(); });
}

void SearchInput::searchInput_focusInHandler() { SoftKeyboard::setResizeEnabled(false); }

void SearchInput::searchInput_focusOutHandler() { SoftKeyboard::setResizeEnabled(true); }

void SearchInput::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged)
        followParentWidth();
}

void SearchInput::followParentWidth()
{
    // Cutting the old connection first leaves only the current parent driving the width. Without a
    // parent the last implicit width stays.
    disconnect(m_parentWidth);
    QQuickItem* parent = parentItem();
    if (!parent)
        return;
    // The implicit width: a width the screen gives the box wins.
    setImplicitWidth(parent->width());
    m_parentWidth = connect(parent, &QQuickItem::widthChanged, this, [this, parent] { setImplicitWidth(parent->width()); });
}
