/*
 * Connects a text input to the items that draw it: a base skin that tracks the input's state, one
 * that copies padding styles, and one that lays out a search field. A new host or part passes
 * through the virtual hostUpdated, where the two subclasses note what has to be redone. They do
 * the work in updatePolish, so several changes before the next frame cost one pass. The parts are
 * held by QPointer and can be missing at any time, which the layout and copy steps check for.
 */
#include "components/TextInputSkin.h"

#include "core/util/SkinImage.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/style/StyleSheet.h"

#include <cmath>

TextInputSkin::TextInputSkin(QQuickItem* parent) : QQuickItem(parent) {}

void TextInputSkin::setHost(CustomTextInput* host)
{
    if (m_host == host)
        return;
    // Without this the former host would go on driving this skin's state.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_host = host;
    if (host) {
        m_connections << connect(host, &QQuickItem::enabledChanged, this, &TextInputSkin::updateState);
        m_connections << connect(host, &CustomTextInput::textColorChanged, this, &TextInputSkin::updateState);
        m_connections << connect(host, &CustomTextInput::styleNameChanged, this, &TextInputSkin::hostUpdated);
    }
    // The state and the subclass's work are brought up to date before hostChanged, so its
    // listeners see the skin matching the new host.
    updateState();
    hostUpdated();
    emit hostChanged();
}

void TextInputSkin::setTextDisplay(QQuickItem* item)
{
    // A part can come long after the host, as the prompt label does, so it goes through
    // hostUpdated to get its padding or place.
    m_textDisplay = item;
    hostUpdated();
    emit partsChanged();
}

void TextInputSkin::setPromptDisplay(QQuickItem* item)
{
    m_promptDisplay = item;
    hostUpdated();
    emit partsChanged();
}

// Builds the state name from two independent facts: a disabled input showing a non-empty prompt
// gives "disabledWithPrompt". With no host the state is "normal". It runs on a change of host, of
// its enabled state or of its text colour.
void TextInputSkin::updateState()
{
    const bool enabled = !m_host || m_host->isEnabled();
    const bool prompt = m_host && m_host->showingPrompt() && !m_host->promptText().isEmpty();
    QString state = enabled ? QStringLiteral("normal") : QStringLiteral("disabled");
    if (prompt)
        state += QStringLiteral("WithPrompt");
    setOpacity(enabled ? 1.0 : 0.5);
    if (state == m_state)
        return;
    m_state = state;
    // Set before the signal, which also notifies promptCreated, and not cleared again, so the
    // label outlives the prompt state.
    if (prompt)
        m_promptCreated = true;
    emit skinStateChanged();
}

NoBorderTextInputSkin::NoBorderTextInputSkin(QQuickItem* parent) : TextInputSkin(parent)
{
    // The style sheet announces changes for any class, so the lambda passes on just those of the
    // host's own style name. Giving this as the context ends the connection with the skin.
    connect(StyleSheet::instance(), &StyleSheet::classChanged, this, [this](const QString& name, const QStringList& keys) {
        if (host() && name == host()->styleName())
            styleChanged(keys);
    });
}

void NoBorderTextInputSkin::hostUpdated()
{
    // A new host, style name or part: as a change of "styleName".
    styleChanged({QStringLiteral("styleName")});
}

void NoBorderTextInputSkin::styleChanged(const QStringList& keys)
{
    bool relevant = keys.isEmpty();
    for (const QString& key : keys)
        relevant = relevant || key == u"styleName" || key.startsWith(QLatin1String("padding"));
    if (!relevant)
        return;
    // The flag tells updatePolish that padding is due; a polish asked for by something else then
    // copies nothing.
    m_paddingChanged = true;
    polish();
}

// Starts from the input's own padding and lets the style class override single sides: with a
// padding of 4 and a class that sets paddingTop to 6, the result is 4, 6, 4, 0.
QList<qreal> NoBorderTextInputSkin::paddingStyles() const
{
    const qreal side = host() ? host()->padding() : 0;
    QList<qreal> values{side, 0, side, 0};
    if (!host())
        return values;
    if (const auto declaration = StyleSheet::declaration(host()->styleName())) {
        const char* names[] = {"paddingLeft", "paddingTop", "paddingRight", "paddingBottom"};
        for (int i = 0; i < 4; ++i)
            values[i] = StyleSheet::number(declaration->value(QLatin1String(names[i])), values[i]);
    }
    return values;
}

void NoBorderTextInputSkin::copyPadding(QQuickItem* to)
{
    if (!to)
        return;
    const QList<qreal> values = paddingStyles();
    // Must keep the order of paddingStyles (left, top, right, bottom), since values are matched by
    // index.
    const char* names[] = {"leftPadding", "topPadding", "rightPadding", "bottomPadding"};
    for (int i = 0; i < 4; ++i) {
        // Writing only what differs spares the item needless relayouts and keeps m_writes a count
        // of real changes.
        if (to->property(names[i]).toReal() != values[i]) {
            to->setProperty(names[i], values[i]);
            ++m_writes;
        }
    }
}

void NoBorderTextInputSkin::updatePolish()
{
    if (!m_paddingChanged)
        return;
    copyPadding(textDisplay());
    copyPadding(promptDisplay());
    m_paddingChanged = false;
}

static const QString kSearchArea = QStringLiteral("search");
static const QList<int> kSearchDensities{160, 320};

SearchTextInputSkin::SearchTextInputSkin(QQuickItem* parent) : TextInputSkin(parent) {}

QUrl SearchTextInputSkin::leftImage() const { return SkinImage::source(kSearchArea, QStringLiteral("search_bg_left"), kSearchDensities); }
QUrl SearchTextInputSkin::middleImage() const { return SkinImage::source(kSearchArea, QStringLiteral("search_bg_mid_stretch"), kSearchDensities); }
QUrl SearchTextInputSkin::rightImage() const { return SkinImage::source(kSearchArea, QStringLiteral("search_bg_right"), kSearchDensities); }
QUrl SearchTextInputSkin::searchIconImage() const { return SkinImage::source(kSearchArea, QStringLiteral("search_icon_magnify"), kSearchDensities); }
QUrl SearchTextInputSkin::clearIconImage() const { return SkinImage::source(kSearchArea, QStringLiteral("search_icon_x"), kSearchDensities); }
QSizeF SearchTextInputSkin::capSize() const { return SkinImage::displaySize(leftImage()); }
QSizeF SearchTextInputSkin::searchIconSize() const { return SkinImage::displaySize(searchIconImage()); }
QSizeF SearchTextInputSkin::clearIconSize() const { return SkinImage::displaySize(clearIconImage()); }

qreal SearchTextInputSkin::textInset() { return DPIUtil::getDPIValue({13, 19.5, 26}); }

// Asks for a new layout when the item's size or visibility changes. UniqueConnection makes
// repeated calls for the same item harmless, which hostUpdated relies on.
void SearchTextInputSkin::watch(QQuickItem* item)
{
    if (!item)
        return;
    connect(item, &QQuickItem::widthChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
    connect(item, &QQuickItem::visibleChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
    connect(item, &QQuickItem::heightChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
}

void SearchTextInputSkin::setSearchIcon(QQuickItem* icon)
{
    m_searchIcon = icon;
    watch(icon);
    polish();
    emit partsChanged();
}

void SearchTextInputSkin::setClearIcon(QQuickItem* icon)
{
    m_clearIcon = icon;
    watch(icon);
    polish();
    emit partsChanged();
}

bool SearchTextInputSkin::clearIconWanted() const { return host() && !host()->text().isEmpty(); }

void SearchTextInputSkin::hostUpdated()
{
    // This also runs when a part changes under the same host, so the old connection is dropped
    // first to avoid a doubled signal.
    disconnect(m_hostText);
    if (host())
        m_hostText = connect(host(), &CustomTextInput::textChanged, this, &SearchTextInputSkin::clearIconWantedChanged);
    watch(textDisplay());
    emit clearIconWantedChanged();
    polish();
}

void SearchTextInputSkin::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void SearchTextInputSkin::updatePolish() { layoutText(); }

void SearchTextInputSkin::layoutText()
{
    QQuickItem* text = textDisplay();
    if (!text)
        return;
    const qreal h = text->height();
    const qreal m = m_searchIcon ? std::trunc(m_searchIcon->width()) : 0;
    // A hidden clear icon takes no room, so the text field widens when the icon goes.
    const qreal c = m_clearIcon && m_clearIcon->isVisible() ? std::trunc(m_clearIcon->width()) : 0;
    const qreal inset = textInset();
    // With a width of 400, an inset of 26, a magnifier of 40.6 (cut to 40) and a clear icon of 30,
    // the field is 294 wide at x = 66. It ends at 360, which leaves 10 before the icon's 30.
    // Setting the width triggers watch's polish once more; that pass finds the same width and
    // settles.
    text->setWidth(width() - c - m - 10 - inset);
    text->setX(inset + m);
    text->setY((height() - h) / 2);
}

void SearchTextInputSkin::clear()
{
    // As if the customer had erased the text: the input reports the edit as its own.
    if (host() && !host()->text().isEmpty())
        host()->userEdit(QString());
}
