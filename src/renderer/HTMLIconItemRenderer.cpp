/*
 * Builds a list row (icon, label, message, decorator) from one data item and keeps it measured,
 * laid out and painted. Setters only store a value, mark what it affects as stale and request a
 * polish; validateNow then reads the stale parts, measures and lays out, in that order, repeating
 * while one step invalidates another. The arithmetic lives in HTMLIconItemLayout, which measures
 * through the row's own text displays, so measuring changes them and a layout has to follow.
 * External icons pass through a placeholder and a delay before they load, and a load given up
 * while the row was out of the layout is asked for again when it returns.
 */
#include "renderer/HTMLIconItemRenderer.h"

#include "platform/foundation/AppScope.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/http/WebRequests.h"
#include "platform/style/StyleSheet.h"
#include "platform/xml/XmlElement.h"

#include <QPointer>
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRectangleNode>
#include <cmath>
#include <limits>

namespace {

// Marks an icon size that is not set. NaN is unequal even to itself, so code that tests for it
// must use std::isnan, never ==.
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

// Qt Quick Text's formats.
constexpr int kPlainText = 0;
constexpr int kRichText = 1;

// Serves both as the default of "messageStyleName" and as the name under which the class is
// declared; the two must stay the same for the message to find its defaults.
const char* const kDefaultMessageClass = "rowMessage";

// The row's own defaults, per density where they depend on it.
QVariant defaultStyle(const QString& name)
{
    static const QHash<QString, QVariant> defaults = {
        {QStringLiteral("paddingLeft"), QVariantList{10, 15, 20}},
        {QStringLiteral("paddingRight"), QVariantList{10, 15, 20}},
        {QStringLiteral("paddingTop"), QVariantList{8, 12, 16}},
        {QStringLiteral("paddingBottom"), QVariantList{8, 12, 16}},
        {QStringLiteral("horizontalGap"), QVariantList{8, 12, 16}},
        {QStringLiteral("verticalGap"), QVariantList{4, 6, 8}},
        {QStringLiteral("verticalAlign"), QStringLiteral("middle")},
        {QStringLiteral("iconDelay"), 200},
        {QStringLiteral("messageStyleName"), QString::fromLatin1(kDefaultMessageClass)},
        {QStringLiteral("fontSize"), QVariantList{16, 24, 32}},
        {QStringLiteral("fontWeight"), QStringLiteral("bold")},
        {QStringLiteral("fontStyle"), QStringLiteral("normal")},
        {QStringLiteral("textDecoration"), QStringLiteral("none")},
        {QStringLiteral("color"), QStringLiteral("#222222")},
        {QStringLiteral("backgroundColor"), QStringLiteral("#ffffff")},
        {QStringLiteral("rollOverColor"), QStringLiteral("#eef4fb")},
        {QStringLiteral("selectionColor"), QStringLiteral("#d6e6f7")},
        {QStringLiteral("downColor"), QStringLiteral("#b8d3f0")},
        {QStringLiteral("separatorColor"), QStringLiteral("#d9d9d9")},
        {QStringLiteral("separatorWeight"), QVariantList{1, 1, 2}},
    };
    // Lists are returned as they stand; getStyle resolves them. A name without an entry, such as
    // "minimumFontSize", gives an invalid value, which numberStyle reads with a fallback of 0.
    return defaults.value(name);
}

void declareDefaultMessageClass()
{
    // Runs for each row constructed, but a class of this name that is already declared keeps its
    // own values.
    if (!StyleSheet::hasClass(QString::fromLatin1(kDefaultMessageClass)))
        StyleSheet::declare(QString::fromLatin1(kDefaultMessageClass),
                            {{QStringLiteral("fontSize"), QVariantList{14, 21, 28}},
                             {QStringLiteral("fontWeight"), QStringLiteral("normal")},
                             {QStringLiteral("color"), QStringLiteral("#555555")}});
}

// The address of a picture as its tag writes it, entities of the ampersand read.
QString pictureAddress(QString written)
{
    // preloadPictures and sizePictures both read addresses through here, so the key under which a
    // loader is stored equals the one it is looked up by.
    written.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return written;
}

// The pictures of an HTML message at the row's density: a picture's written width and height
// (or, without either, its own size once it has loaded, from `naturalSize`) are 160-dpi sizes
// and are multiplied by `scale`, as the row's texts are. A picture that would then be wider
// than the message's room is shown at the room's width, its height in proportion: drawn wider
// it would run over the decorator and past the row's edge. At scale 1 a picture without a
// width, and one that fits, stay as written; so does the text around them.
QString sizePictures(const QString& html, double room, double scale,
                     const std::function<QSizeF(const QString& address)>& naturalSize)
{
    // A tag, and in it the attributes one by one, so that a value that only reads like an
    // attribute (alt="width=9") is never taken for one.
    static const QRegularExpression picture(QStringLiteral("<img\\b(?:[^>\"']|\"[^\"]*\"|'[^']*')*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Group 1 is the name; the value lands in group 2 (double quotes), 3 (single quotes) or 4
    // (bare). An attribute without a value matches with none of the three.
    static const QRegularExpression attribute(
        QStringLiteral("([^\\s=/>\"']+)(?:\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>\"']+)))?"));
    // Rounded down so that a fitted picture never exceeds the room: 299.6 gives 299. With less
    // than one whole pixel the message stays as written.
    const int fit = int(std::floor(room));
    if (fit <= 0 || !html.contains(QLatin1String("<img"), Qt::CaseInsensitive))
        return html;
    QString result;
    // End of the last tag copied. The text between tags goes into the result untouched, and the
    // rest follows after the loop.
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = picture.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch tagMatch = it.next();
        QString tag = tagMatch.captured();
        // Where the value sits inside the tag and what it says; a start of -1 means absent or not
        // a plain number, so "50%" counts as not given.
        struct Value {
            qsizetype start = -1, length = 0;
            double number = 0;
        } width, height;
        QString source;
        // Starts at offset 4, past "<img", so that the tag's own name is not read as an attribute.
        for (QRegularExpressionMatchIterator at = attribute.globalMatch(tag, 4); at.hasNext();) {
            const QRegularExpressionMatch m = at.next();
            const QString name = m.captured(1).toLower();
            // Steps to the alternative that matched; without a value it ends at group 4, whose
            // empty text does not parse as a number.
            int group = 2;
            while (group < 4 && m.capturedStart(group) < 0)
                ++group;
            if (name == QLatin1String("src")) {
                source = pictureAddress(m.captured(group));
                continue;
            }
            if (name != QLatin1String("width") && name != QLatin1String("height"))
                continue;
            Value& v = name == QLatin1String("width") ? width : height;
            bool ok = false;
            v.number = m.captured(group).trimmed().toDouble(&ok);
            v.start = ok ? m.capturedStart(group) : -1;
            v.length = m.capturedLength(group);
        }
        // The size to draw, by the density: -1 where the tag leaves it to the picture.
        double w = width.start >= 0 ? width.number * scale : -1;
        double h = height.start >= 0 ? height.number * scale : -1;
        bool added = false;
        // A tag with neither size gets both from the loaded picture: one of 100 x 50 at scale 2 is
        // written as width 200 and height 100. At scale 1 the text display already shows it at
        // that size.
        if (w < 0 && h < 0 && scale != 1 && naturalSize) {
            const QSizeF own = naturalSize(source);
            // A picture still loading reports no size and is left alone for now; when its size
            // arrives, the loader's signal has the row measured again, which brings the message
            // back here.
            if (own.width() > 0 && own.height() > 0) {
                w = own.width() * scale;
                h = own.height() * scale;
                added = true;
            }
        }
        // An unknown width is -1 and so never counts as too wide.
        const bool fitted = w > fit;
        if (fitted) {
            // Uses the width from before the cut, so it must come before w is replaced. A tag of
            // 300 x 120 at scale 2 becomes 600 x 240; in a room of 400 it ends as 400 x 160.
            if (h >= 0)
                h = std::max(1.0, h * fit / w);
            w = fit;
        }
        if (fitted || (scale != 1 && (w >= 0 || h >= 0))) {
            // A side that is missing turns into "1" here, but that text is not written: its start
            // is -1, and the branch that adds attributes runs only when both sides are known.
            const QString wText = QString::number(std::max(1L, std::lround(w)));
            const QString hText = QString::number(std::max(1L, std::lround(h)));
            if (added) {
                // New attributes go in front of the closing ">" or "/>", whichever the tag has.
                const qsizetype end = tag.endsWith(QLatin1String("/>")) ? tag.size() - 2 : tag.size() - 1;
                tag.insert(end, QStringLiteral(" width=\"%1\" height=\"%2\"").arg(wText, hText));
            } else {
                // The later value first, so that the earlier one's position stays valid.
                Value* first = &width;
                Value* second = &height;
                if (height.start > width.start)
                    std::swap(first, second);
                for (Value* v : {first, second})
                    if (v->start >= 0)
                        tag.replace(v->start, v->length, v == &width ? wText : hText);
            }
        }
        result += QStringView(html).mid(done, tagMatch.capturedStart() - done);
        result += tag;
        done = tagMatch.capturedEnd();
    }
    result += QStringView(html).mid(done);
    return result;
}

// One label line: line breaks show as spaces.
QString oneLine(QString text)
{
    // Each break character becomes one space, so the length stays the same and "\r\n" leaves two
    // spaces.
    for (QChar& c : text)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return text;
}

// One component per engine and kind of text, found again by its object name among the engine's
// direct children. Rows share it, so its source is compiled once, and it goes away with the
// engine.
QQmlComponent* textComponent(QQmlEngine* engine, bool message)
{
    const QString name = message ? QStringLiteral("quorvelRowMessageComponent") : QStringLiteral("quorvelRowLabelComponent");
    auto* component = engine->findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly);
    if (!component) {
        // A message's pictures are asked for while its text is drawn.
        if (message)
            WebRequests::preparePictureLoading(engine);
        component = new QQmlComponent(engine, engine);
        component->setObjectName(name);
        component->setData(message ? QByteArrayLiteral("import QtQuick\nText { textFormat: Text.PlainText; wrapMode: Text.Wrap }\n")
                                   : QByteArrayLiteral("import QtQuick\nText { textFormat: Text.PlainText; wrapMode: Text.NoWrap; "
                                                       "maximumLineCount: 1; verticalAlignment: Text.AlignVCenter }\n"),
                           QUrl());
    }
    return component;
}

// QQuickItem has no public C++ accessor for its child list, so it is read as a property. The
// lookup goes through QQuickItem's own meta-object, which keeps a subclass property that is also
// called "data" out of the way.
QQmlListProperty<QObject> itemData(QObject* item)
{
    static const QMetaProperty data =
        QQuickItem::staticMetaObject.property(QQuickItem::staticMetaObject.indexOfProperty("data"));
    return data.read(item).value<QQmlListProperty<QObject>>();
}

bool isCallable(const QJSValue& f) { return f.isCallable(); }

// The loader for rows that have none of their own: one for all of them, with caching switched off.
// Should it be destroyed, the QPointer turns null and the next call makes another.
ContentCache* directLoader()
{
    static QPointer<ContentCache> loader;
    if (!loader) {
        loader = new ContentCache(AppScope::owner());
        loader->setEnableCaching(false);
    }
    return loader;
}

} // namespace

// Measures through the row's real text displays, so that what is measured is what is drawn.
class HTMLIconItemRenderer::Measurer : public HTMLIconItemLayout::TextMeasurer {
public:
    explicit Measurer(HTMLIconItemRenderer* row) : m_row(row) {}
    QSizeF labelSize() override
    {
        QQuickItem* label = m_row->m_labelDisplay;
        if (!label)
            return {0, 0};
        // A truncated or shrunk label gets its full text and size back before it is measured.
        label->setProperty("text", oneLine(m_row->m_labelText));
        label->setProperty("font", m_row->fontFor(false));
        return {label->implicitWidth(), label->implicitHeight()};
    }
    // Has side effects on the live display: it takes the measured width, and an HTML message gets
    // its pictures resized for that width. layoutRow sets the final geometry afterwards.
    QSizeF messageSize(double width) override
    {
        QQuickItem* message = m_row->m_messageDisplay;
        if (!message || width <= 0)
            return {0, 0};
        message->setWidth(width);
        if (m_row->m_messageIsHtml) {
            const QString fitted = m_row->sizedPictures(width);
            if (message->property("text").toString() != fitted)
                message->setProperty("text", fitted);
        }
        // The implicit width of a wrapping text is its unwrapped width, so it is capped: a message
        // that would run 500 wide on one line reports 300 when measured at 300.
        return {std::min(message->implicitWidth(), width), message->implicitHeight()};
    }

private:
    HTMLIconItemRenderer* m_row;
};

static QPointer<ContentCache> s_sharedIconCache;

// Made on first use and shared by the rows as their default icon loader and by the decorators. It
// holds at most 100 entries, and is made anew if it has been destroyed.
ContentCache* HTMLIconItemRenderer::sharedIconCache()
{
    if (!s_sharedIconCache) {
        s_sharedIconCache = new ContentCache(AppScope::owner());
        s_sharedIconCache->setEnableCaching(true);
        s_sharedIconCache->setMaxCacheEntries(100);
    }
    return s_sharedIconCache;
}

// Starts with both icon sizes unset, so the picture's own size counts, and with the shared cache
// as loader. The density passed to the layout decides the width at which the first message
// estimate is made.
HTMLIconItemRenderer::HTMLIconItemRenderer(QQuickItem* parent)
    : QQuickItem(parent), m_iconWidth(kUnset), m_iconHeight(kUnset), m_iconContentLoader(sharedIconCache()),
      m_layout(DPIUtil::dpi)
{
    // Without this flag Qt Quick never calls updatePaintNode, and neither background nor separator
    // would be drawn.
    setFlag(ItemHasContents, true);
    declareDefaultMessageClass();
}

HTMLIconItemRenderer::~HTMLIconItemRenderer() = default;

// ---- properties ----

void HTMLIconItemRenderer::setData(const QVariant& data)
{
    // There is no check for an equal value: assigning the same object again reads it again, which
    // is how changes inside it reach the row. The decorator is not taken from the item and stays
    // as it is.
    m_data = data;
    m_labelInvalid = m_messageInvalid = m_iconInvalid = true;
    invalidateProperties();
    emit dataChanged();
}

// The fixed text is the last resort: readLabel uses it only when neither a label function nor a
// label field is set.
void HTMLIconItemRenderer::setLabel(const QString& label)
{
    if (m_label == label)
        return;
    m_label = label;
    m_labelInvalid = true;
    invalidateProperties();
    emit labelChanged();
}

QQmlListProperty<QObject> HTMLIconItemRenderer::rowContent() { return childContent(this); }

// These callbacks cannot capture anything, so each one recovers the item from list->object and
// fetches its child list again.
QQmlListProperty<QObject> HTMLIconItemRenderer::childContent(QQuickItem* owner)
{
    // Children declared inside the row in QML go where an item's children go.
    return QQmlListProperty<QObject>(
        owner, nullptr,
        [](QQmlListProperty<QObject>* list, QObject* object) {
            auto data = itemData(list->object);
            data.append(&data, object);
        },
        [](QQmlListProperty<QObject>* list) {
            auto data = itemData(list->object);
            return data.count(&data);
        },
        [](QQmlListProperty<QObject>* list, qsizetype index) {
            auto data = itemData(list->object);
            return data.at(&data, index);
        },
        [](QQmlListProperty<QObject>* list) {
            auto data = itemData(list->object);
            data.clear(&data);
        });
}

// Each of these changes what the row reads from its item: the part is read again at the
// next update. An equal value changes nothing.
void HTMLIconItemRenderer::rereadPart(bool& partInvalid)
{
    partInvalid = true;
    invalidateProperties();
}

// `changed` is a pointer to the property's signal. It is emitted after the field is stored and the
// part marked, so a listener reads the new value.
template <class Signal>
void HTMLIconItemRenderer::setSource(QString& field, const QString& value, bool& partInvalid, Signal changed)
{
    if (field == value)
        return;
    field = value;
    rereadPart(partInvalid);
    emit(this->*changed)();
}

// Two script functions count as equal only when they are the same function object, so assigning
// the one already set does nothing.
template <class Signal>
void HTMLIconItemRenderer::setSource(QJSValue& function, const QJSValue& value, bool& partInvalid, Signal changed)
{
    if (function.strictlyEquals(value))
        return;
    function = value;
    rereadPart(partInvalid);
    emit(this->*changed)();
}

// Stored C++ callables cannot be compared with each other, so each assignment counts as a change
// and causes a new read.
template <class Function, class Signal>
void HTMLIconItemRenderer::setSource(Function& function, Function value, bool& partInvalid, Signal changed)
{
    function = std::move(value);
    rereadPart(partInvalid);
    emit(this->*changed)();
}

void HTMLIconItemRenderer::setLabelField(const QString& field)
{
    setSource(m_labelField, field, m_labelInvalid, &HTMLIconItemRenderer::labelFieldChanged);
}

void HTMLIconItemRenderer::setLabelFunction(const QJSValue& function)
{
    setSource(m_labelFunctionJs, function, m_labelInvalid, &HTMLIconItemRenderer::labelFunctionChanged);
}

void HTMLIconItemRenderer::setLabelFunction(TextFunction function)
{
    setSource(m_labelFunction, std::move(function), m_labelInvalid, &HTMLIconItemRenderer::labelFunctionChanged);
}

void HTMLIconItemRenderer::setMessageField(const QString& field)
{
    setSource(m_messageField, field, m_messageInvalid, &HTMLIconItemRenderer::messageFieldChanged);
}

void HTMLIconItemRenderer::setMessageFunction(const QJSValue& function)
{
    setSource(m_messageFunctionJs, function, m_messageInvalid, &HTMLIconItemRenderer::messageFunctionChanged);
}

void HTMLIconItemRenderer::setMessageFunction(TextFunction function)
{
    setSource(m_messageFunction, std::move(function), m_messageInvalid, &HTMLIconItemRenderer::messageFunctionChanged);
}

void HTMLIconItemRenderer::setIconField(const QString& field)
{
    setSource(m_iconField, field, m_iconInvalid, &HTMLIconItemRenderer::iconFieldChanged);
}

void HTMLIconItemRenderer::setIconFunction(const QJSValue& function)
{
    setSource(m_iconFunctionJs, function, m_iconInvalid, &HTMLIconItemRenderer::iconFunctionChanged);
}

void HTMLIconItemRenderer::setIconFunction(SourceFunction function)
{
    setSource(m_iconFunction, std::move(function), m_iconInvalid, &HTMLIconItemRenderer::iconFunctionChanged);
}

// The second test catches NaN against NaN, which == calls different; without it, resetting a size
// that is already unset would measure the row and raise the signal. The item is not read again, as
// only the measurements depend on the size.
void HTMLIconItemRenderer::setIconSize(qreal& field, qreal value, void (HTMLIconItemRenderer::*changed)())
{
    if (field == value || (std::isnan(field) && std::isnan(value)))
        return;
    field = value;
    invalidateSize();
    emit(this->*changed)();
}

void HTMLIconItemRenderer::setIconWidth(qreal width) { setIconSize(m_iconWidth, width, &HTMLIconItemRenderer::iconWidthChanged); }

void HTMLIconItemRenderer::resetIconWidth() { setIconWidth(kUnset); }

void HTMLIconItemRenderer::setIconHeight(qreal height)
{
    setIconSize(m_iconHeight, height, &HTMLIconItemRenderer::iconHeightChanged);
}

void HTMLIconItemRenderer::resetIconHeight() { setIconHeight(kUnset); }

void HTMLIconItemRenderer::setIconFillMode(const QString& mode)
{
    // The mode goes straight to an existing display. Without one it is only remembered, and
    // readIcon applies it on creating the display. The scale mode below works the same way.
    if (m_iconFillMode == mode)
        return;
    m_iconFillMode = mode;
    if (m_iconDisplay)
        m_iconDisplay->setFillMode(mode);
    emit iconFillModeChanged();
}

void HTMLIconItemRenderer::setIconScaleMode(const QString& mode)
{
    if (m_iconScaleMode == mode)
        return;
    m_iconScaleMode = mode;
    if (m_iconDisplay)
        m_iconDisplay->setScaleMode(mode);
    emit iconScaleModeChanged();
}

// The placeholder is put up only on the way through loadIcon, so a new one marks the icon as stale
// rather than touching the display here.
void HTMLIconItemRenderer::setIconPlaceholder(const QVariant& placeholder)
{
    if (m_iconPlaceholder == placeholder)
        return;
    m_iconPlaceholder = placeholder;
    rereadPart(m_iconInvalid);
    emit iconPlaceholderChanged();
}

// Nothing is read again: the new loader serves the loads that begin after this point. Null is
// allowed and selects the uncached loader.
void HTMLIconItemRenderer::setIconContentLoader(ContentCache* loader)
{
    if (m_iconContentLoader == loader)
        return;
    m_iconContentLoader = loader;
    emit iconContentLoaderChanged();
}

void HTMLIconItemRenderer::setDecorator(const QVariant& decorator)
{
    if (m_decorator == decorator)
        return;
    m_decorator = decorator;
    rereadPart(m_decoratorInvalid);
    emit decoratorChanged();
}

// ---- styles ----

void HTMLIconItemRenderer::restyle(bool messageClass)
{
    // The message's class has to be looked up again only when its name may have changed, that is
    // for "messageStyleName" itself or a new style class of the row. Fonts, colours and sizes are
    // refreshed for any style, whichever one it was.
    if (messageClass)
        m_messageStyleInvalid = true;
    m_textStylesInvalid = true;
    invalidateProperties();
    invalidateSize();
    update();
}

void HTMLIconItemRenderer::setStyleName(const QString& name)
{
    if (m_styleName == name)
        return;
    m_styleName = name;
    restyle(true);
    emit styleNameChanged();
}

// Merges into the styles already set: names absent from the map keep their values, and clearStyle
// is the way to drop one.
void HTMLIconItemRenderer::setStyles(const QVariantMap& styles)
{
    for (auto it = styles.begin(); it != styles.end(); ++it)
        setStyle(it.key(), it.value());
}

void HTMLIconItemRenderer::setStyle(const QString& name, const QVariant& value)
{
    // A script value is turned into a plain C++ value first, so that the comparison below and
    // StyleSheet::resolve see an ordinary list, number or string.
    const QVariant stored = value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant()
                                                                               : value;
    // Asks contains() as well, because value() gives an invalid variant for a missing name, and
    // storing an invalid one for the first time would otherwise look like no change.
    if (m_styles.contains(name) && m_styles.value(name) == stored)
        return;
    m_styles.insert(name, stored);
    restyle(name == QLatin1String("messageStyleName"));
    emit stylesChanged();
}

void HTMLIconItemRenderer::clearStyle(const QString& name)
{
    if (!m_styles.remove(name))
        return;
    restyle(name == QLatin1String("messageStyleName"));
    emit stylesChanged();
}

// The first source that has the name wins: the row's own styles, then the class in styleName, then
// the built-in defaults. Values are resolved on each read and kept unresolved in the maps.
QVariant HTMLIconItemRenderer::getStyle(const QString& name) const
{
    if (m_styles.contains(name))
        return StyleSheet::resolve(m_styles.value(name));
    if (!m_styleName.isEmpty()) {
        if (const auto declaration = StyleSheet::declaration(m_styleName); declaration && declaration->contains(name))
            return StyleSheet::resolve(declaration->value(name));
    }
    return StyleSheet::resolve(defaultStyle(name));
}

double HTMLIconItemRenderer::numberStyle(const QString& name) const { return StyleSheet::number(getStyle(name), 0); }

// The message's class comes first and the row's styles fill its gaps. The default class sets no
// "fontStyle", so the message takes the row's, which is "normal" unless changed.
QVariant HTMLIconItemRenderer::messageStyle(const QString& name) const
{
    if (m_messageClass.contains(name))
        return StyleSheet::resolve(m_messageClass.value(name));
    return getStyle(name);
}

// ---- looks ----

void HTMLIconItemRenderer::setLook(bool& field, bool value, void (HTMLIconItemRenderer::*changed)())
{
    // A look only changes the painted background, so a repaint is enough and nothing is measured.
    if (field == value)
        return;
    field = value;
    update();
    emit(this->*changed)();
}

void HTMLIconItemRenderer::setSelected(bool selected) { setLook(m_selected, selected, &HTMLIconItemRenderer::selectedChanged); }

void HTMLIconItemRenderer::setHovered(bool hovered) { setLook(m_hovered, hovered, &HTMLIconItemRenderer::hoveredChanged); }

void HTMLIconItemRenderer::setDown(bool down) { setLook(m_down, down, &HTMLIconItemRenderer::downChanged); }

// The flag itself neither hides nor moves the row; here it decides, through isInLayout, whether an
// icon whose delay has ended may start to load.
void HTMLIconItemRenderer::setIncludeInLayout(bool include)
{
    if (m_includeInLayout == include)
        return;
    m_includeInLayout = include;
    if (include && m_iconDropped && isInLayout()) {
        // A delayed icon was dropped while the row was aside: read it again.
        m_iconDropped = false;
        m_iconInvalid = true;
        invalidateProperties();
    }
    emit includeInLayoutChanged();
}

// Qt calls this on the render thread under a threaded render loop while the GUI thread is blocked,
// so reading the row's members is fine, but objects of the GUI thread must not be changed here.
QSGNode* HTMLIconItemRenderer::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (!window())
        return oldNode;
    QSGNode* root = oldNode;
    QSGRectangleNode* background = nullptr;
    QSGRectangleNode* separator = nullptr;
    if (!root) {
        root = new QSGNode;
        background = window()->createRectangleNode();
        separator = window()->createRectangleNode();
        root->appendChildNode(background);
        root->appendChildNode(separator);
    } else {
        // Relies on the order in which the children were appended: background first, separator
        // second and therefore drawn over it. A node added later has to go behind these two or the
        // indices must change.
        background = static_cast<QSGRectangleNode*>(root->childAtIndex(0));
        separator = static_cast<QSGRectangleNode*>(root->childAtIndex(1));
    }
    // Pressed outranks selected, and selected outranks hovered, so a selected row still shows its
    // press.
    const QString colorName = m_down ? QStringLiteral("downColor")
        : m_selected                 ? QStringLiteral("selectionColor")
        : m_hovered                  ? QStringLiteral("rollOverColor")
                                     : QStringLiteral("backgroundColor");
    background->setRect(boundingRect());
    background->setColor(QColor(getStyle(colorName).toString()));
    // A weight of 0 or less keeps the separator's node with no height and a transparent colour, so
    // the child indices stay valid. With height 60 and weight 2 the line covers 58 to 60.
    const double weight = std::max(0.0, numberStyle(QStringLiteral("separatorWeight")));
    separator->setRect(QRectF(0, height() - weight, width(), weight));
    separator->setColor(weight > 0 ? QColor(getStyle(QStringLiteral("separatorColor")).toString()) : QColor(Qt::transparent));
    return root;
}

// ---- validation ----

void HTMLIconItemRenderer::invalidateProperties()
{
    // Callers set the flag of their part first. During a pass no polish is requested, since the
    // flags that readers raise are picked up further down in commitProperties.
    if (!m_validating)
        polish();
}

// A new size always implies a new layout. Raised during a pass, the flags are seen by the next
// round of validateNow or by the polish it requests at its end.
void HTMLIconItemRenderer::invalidateSize()
{
    m_sizeInvalid = true;
    m_layoutInvalid = true;
    if (!m_validating)
        polish();
}

void HTMLIconItemRenderer::invalidateLayout()
{
    m_layoutInvalid = true;
    if (!m_validating)
        polish();
}

void HTMLIconItemRenderer::componentComplete()
{
    QQuickItem::componentComplete();
    // A list reads the row's height right after creating it.
    validateNow();
}

void HTMLIconItemRenderer::updatePolish() { validateNow(); }

void HTMLIconItemRenderer::validateNow()
{
    if (m_validating)
        return;
    // While this is set, invalidations only raise flags. The pass itself resizes the row, which
    // comes back through geometryChange, and a nested validateNow returns at once.
    m_validating = true;
    ErrorGuard::run([this] {
        commitProperties();
        // Measuring may change the height, and a message that wraps differently at the real
        // width asks for measuring again; two rounds settle it.
        for (int round = 0; round < 3 && (m_sizeInvalid || m_layoutInvalid); ++round) {
            if (m_sizeInvalid) {
                // Cleared before the work, not after it, so that an invalidation raised while
                // measuring is not lost. The layout flag and those in commitProperties follow the
                // same rule.
                m_sizeInvalid = false;
                measureRow();
            }
            if (m_layoutInvalid) {
                m_layoutInvalid = false;
                layoutRow();
            }
        }
    });
    m_validating = false;
    // A row that has not settled within the three rounds goes on at the next polish instead of
    // holding up this one.
    if (m_sizeInvalid || m_layoutInvalid)
        polish();
}

void HTMLIconItemRenderer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move, as when a list scrolls, needs neither layout nor repaint. A new width asks only
    // for a layout, which requests measuring itself if the message now wraps to another height.
    if (newGeometry.size() != oldGeometry.size()) {
        invalidateLayout();
        update();
    }
}

void HTMLIconItemRenderer::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // The other way back for an icon given up in iconDelayEnded: the row has become visible or has
    // entered a window. Both changes also fire on leaving, hence the check with isInLayout.
    if ((change == ItemVisibleHasChanged || change == ItemSceneChange) && m_iconDropped && isInLayout()) {
        m_iconDropped = false;
        m_iconInvalid = true;
        invalidateProperties();
    }
}

// The order matters. Reading the message or label may create a display and mark the text styles as
// stale, and applying the message class does the same, so the text styles come last and reach new
// displays in the same pass.
void HTMLIconItemRenderer::commitProperties()
{
    if (m_decoratorInvalid) {
        m_decoratorInvalid = false;
        readDecorator();
    }
    if (m_iconInvalid) {
        m_iconInvalid = false;
        readIcon();
    }
    if (m_messageInvalid) {
        m_messageInvalid = false;
        readMessage();
    }
    if (m_labelInvalid) {
        m_labelInvalid = false;
        readLabel();
    }
    if (m_messageStyleInvalid) {
        m_messageStyleInvalid = false;
        applyMessageStyleClass();
    }
    if (m_textStylesInvalid) {
        m_textStylesInvalid = false;
        applyTextStyles();
    }
}

HTMLIconItemLayout::Styles HTMLIconItemRenderer::layoutStyles() const
{
    HTMLIconItemLayout::Styles s;
    s.paddingLeft = numberStyle(QStringLiteral("paddingLeft"));
    s.paddingRight = numberStyle(QStringLiteral("paddingRight"));
    s.paddingTop = numberStyle(QStringLiteral("paddingTop"));
    s.paddingBottom = numberStyle(QStringLiteral("paddingBottom"));
    s.horizontalGap = numberStyle(QStringLiteral("horizontalGap"));
    s.verticalGap = numberStyle(QStringLiteral("verticalGap"));
    s.verticalAlign = getStyle(QStringLiteral("verticalAlign")).toString();
    return s;
}

// Each axis is decided separately, without keeping proportions: with iconWidth 40 and iconHeight
// unset, a picture of 100 x 80 gives 40 x 80. Without a display the default QSize is -1 x -1,
// which the max turns into 0.
QSizeF HTMLIconItemRenderer::iconSize() const
{
    const QSize picture = m_iconDisplay ? m_iconDisplay->image().size() : QSize();
    return {std::isnan(m_iconWidth) ? std::max(0, picture.width()) : m_iconWidth,
            std::isnan(m_iconHeight) ? std::max(0, picture.height()) : m_iconHeight};
}

QSizeF HTMLIconItemRenderer::decoratorSize() const
{
    return m_decoratorDisplay ? QSizeF(m_decoratorDisplay->image().size().expandedTo(QSize(0, 0))) : QSizeF(0, 0);
}

// A display and its text are reported separately, because a display also exists for a source that
// gave an empty text.
HTMLIconItemLayout::Parts HTMLIconItemRenderer::layoutParts() const
{
    HTMLIconItemLayout::Parts p;
    p.hasIcon = m_iconDisplay != nullptr;
    p.icon = iconSize();
    p.hasDecorator = m_decoratorDisplay != nullptr;
    p.decorator = decoratorSize();
    p.hasLabelDisplay = m_labelDisplay != nullptr;
    p.labelHasText = !m_labelText.isEmpty();
    p.hasMessageDisplay = m_messageDisplay != nullptr;
    p.messageHasText = !m_messageText.isEmpty();
    return p;
}

void HTMLIconItemRenderer::measureRow()
{
    Measurer measurer(this);
    m_measurement = m_layout.measure(layoutStyles(), layoutParts(), measurer);
    // Lets a subclass correct the measured values before they become the row's implicit size.
    adjustMeasurement(m_measurement);
    setImplicitSize(m_measurement.width, m_measurement.height);
    // Measuring has given the label its full text and font back and may have changed the message's
    // width, so a layout must follow to cut and place them again.
    m_layoutInvalid = true;
    emit measured();
}

// Works with the row's actual width and height, which a list may have set differently from the
// implicit size found in measureRow.
void HTMLIconItemRenderer::layoutRow()
{
    Measurer measurer(this);
    const HTMLIconItemLayout::Parts parts = layoutParts();
    const HTMLIconItemLayout::Placement p = m_layout.layout(width(), height(), layoutStyles(), parts, measurer);
    if (m_iconDisplay) {
        m_iconDisplay->setPosition(p.icon.topLeft());
        m_iconDisplay->setSize(p.icon.size());
    }
    if (m_decoratorDisplay) {
        m_decoratorDisplay->setPosition(p.decorator.topLeft());
        m_decoratorDisplay->setSize(p.decorator.size());
    }
    if (m_labelDisplay) {
        m_labelDisplay->setPosition(p.label.topLeft());
        m_labelDisplay->setSize(p.label.size());
        // Cut to the block's width with a truncation mark. The display's own measure decides,
        // so the cut text never overflows what is drawn.
        // The full text first, so that a row grown wider shows more of it.
        const QString full = oneLine(m_labelText);
        QString shown = full;
        m_labelDisplay->setProperty("text", full);
        // A row with a "minimumFontSize" style shrinks a label wider than its block, down to
        // that size, before anything is cut.
        QFont font = fontFor(false);
        m_labelDisplay->setProperty("font", font);
        // Without the style this is 0, which switches the shrinking off, and a label that is too
        // long is only cut.
        const int smallest = int(std::lround(numberStyle(QStringLiteral("minimumFontSize"))));
        if (p.label.width() > 0 && smallest > 0 && font.pixelSize() > 0) {
            // Goes down one pixel at a time and asks the display after each step: from 32 with a
            // minimum of 24, it stops at the first size that fits or at 24.
            while (m_labelDisplay->implicitWidth() > p.label.width() && font.pixelSize() > smallest) {
                font.setPixelSize(font.pixelSize() - 1);
                m_labelDisplay->setProperty("font", font);
            }
        }
        // With no room left the label is emptied, as even the truncation mark would stick out.
        if (p.label.width() <= 0) {
            shown.clear();
        } else if (m_labelDisplay->implicitWidth() > p.label.width()) {
            const QFontMetricsF metrics(m_labelDisplay->property("font").value<QFont>());
            // keptLabelEnd names a tail that should survive the cut. It is used only if the text
            // really ends with it; otherwise the label is cut as a whole.
            const QString end = full.endsWith(keptLabelEnd(full)) ? keptLabelEnd(full) : QString();
            const QString start = full.left(full.size() - end.size());
            const double endWidth = metrics.horizontalAdvance(end);
            double budget = p.label.width();
            // Font metrics and the text display can differ by a little, so each cut is checked on
            // the display and the budget lowered by the excess, by at least one pixel. With a room
            // of 200, a cut that measures 203 is retried at 197. The limit of eight keeps the loop
            // finite.
            for (int attempt = 0; attempt < 8; ++attempt) {
                // The start is cut and the kept end follows it, while the end fits at all.
                if (!end.isEmpty() && endWidth < budget) {
                    // Only the start is shortened, to what the tail leaves over: with a budget of
                    // 200 and a tail of 50, the start and its mark get 150.
                    QString cut = metrics.elidedText(start, Qt::ElideRight, budget - endWidth);
                    // "Orlando International… (MCO)", not "International … (MCO)".
                    if (cut.size() > 1 && cut.endsWith(QChar(0x2026)) && cut.at(cut.size() - 2).isSpace())
                        cut.remove(cut.size() - 2, 1);
                    shown = cut + end;
                } else
                    shown = metrics.elidedText(full, Qt::ElideRight, budget);
                m_labelDisplay->setProperty("text", shown);
                if (m_labelDisplay->implicitWidth() <= p.label.width() || shown.isEmpty())
                    break;
                budget -= std::max(1.0, m_labelDisplay->implicitWidth() - p.label.width());
            }
        }
        m_labelDisplay->setProperty("text", shown);
    }
    if (m_messageDisplay) {
        m_messageDisplay->setPosition(p.message.topLeft());
        m_messageDisplay->setSize(p.message.size());
    }
    // The hook runs when the row's own parts are in place, so an override can move or narrow them,
    // as DeleteableItemRenderer does for its button.
    afterLayout();
    emit measured();
    // Only raises flags, since a pass is running: the next round of validateNow measures again,
    // now with the message at its real width.
    if (p.remeasure)
        invalidateSize();
}

// ---- reading the item ----

QVariant HTMLIconItemRenderer::memberOf(const QString& field) const
{
    if (field.isEmpty())
        return {};
    // The kinds of item are told apart by exact type. An item of another kind, such as a number or
    // a list, has no members and gives an invalid value.
    const QMetaType type = m_data.metaType();
    if (type == QMetaType::fromType<QVariantMap>())
        return m_data.toMap().value(field);
    if (type == QMetaType::fromType<QVariantHash>())
        return m_data.toHash().value(field);
    if (type == QMetaType::fromType<QJSValue>()) {
        const QJSValue object = m_data.value<QJSValue>();
        // A missing property gives an invalid value here, which textOf turns into an empty text.
        if (!object.isObject() || !object.hasProperty(field))
            return {};
        return object.property(field).toVariant();
    }
    if (type == QMetaType::fromType<XmlElement>()) {
        const XmlElement element = m_data.value<XmlElement>();
        // Keeps a missing attribute (invalid value) apart from one that is present but empty
        // (empty string).
        return element.hasAttribute(field) ? QVariant(element.attribute(field)) : QVariant();
    }
    if (type.flags().testFlag(QMetaType::PointerToQObject)) {
        const QObject* object = m_data.value<QObject*>();
        // Covers declared and dynamic properties; an unknown name gives an invalid value.
        return object ? object->property(field.toUtf8().constData()) : QVariant();
    }
    return {};
}

// Gives an empty text for null, undefined and anything that does not convert, so that words like
// "undefined" never appear in a row.
QString HTMLIconItemRenderer::textOf(const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<QJSValue>()) {
        const QJSValue js = value.value<QJSValue>();
        return js.isUndefined() || js.isNull() ? QString() : js.toString();
    }
    return value.canConvert<QString>() ? value.toString() : QString();
}

// Calls the function with the row's item as its single argument. Undefined stands for "no value"
// and is also the answer when the row has no QML engine, without which the item cannot be
// converted.
QJSValue HTMLIconItemRenderer::callScript(const QJSValue& function) const
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return QJSValue(QJSValue::UndefinedValue);
    const QJSValue result = function.call({engine->toScriptValue(m_data)});
    // isError tests for an Error object, so one that the function returns instead of throwing is
    // reported in the same way.
    if (result.isError()) {
        // Thrown by the function: an uncaught error, and no value.
        UncaughtErrorReporter::instance()->report(result.toString());
        return QJSValue(QJSValue::UndefinedValue);
    }
    return result;
}

// A script function takes precedence over a C++ one when both are set. The C++ function is not
// tried when the script gives nothing; the text is then empty. callSource follows the same order.
QString HTMLIconItemRenderer::callText(const TextFunction& function, const QJSValue& js) const
{
    if (isCallable(js)) {
        const QJSValue result = callScript(js);
        return result.isUndefined() || result.isNull() ? QString() : result.toString();
    }
    return function ? function(m_data) : QString();
}

QVariant HTMLIconItemRenderer::callSource(const SourceFunction& function, const QJSValue& js) const
{
    if (isCallable(js)) {
        const QJSValue result = callScript(js);
        return result.isUndefined() || result.isNull() ? QVariant() : result.toVariant();
    }
    return function ? function(m_data) : QVariant();
}

// Returns null when the row has no engine or the component yields no item, so callers must check
// before using the result.
QQuickItem* HTMLIconItemRenderer::createText(bool message)
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return nullptr;
    QQmlComponent* component = textComponent(engine, message);
    QQmlContext* context = qmlContext(this) ? qmlContext(this) : engine->rootContext();
    // Creation is split in two so that parent and object name are set before the item completes.
    QObject* object = component->beginCreate(context);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        delete object;
        return nullptr;
    }
    // Keeps the script garbage collector from deleting a display the row still points to;
    // destroyPart and the row's own destruction end its life.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(this);
    item->setParentItem(this);
    item->setObjectName(message ? QStringLiteral("messageDisplay") : QStringLiteral("labelDisplay"));
    component->completeCreate();
    return item;
}

// Takes the pointer by reference and clears it. The item is hidden and detached at once, because
// deleteLater frees it only when control is back in the event loop. Does nothing for a part that
// does not exist.
void HTMLIconItemRenderer::destroyPart(QQuickItem*& part)
{
    if (!part)
        return;
    part->setVisible(false);
    part->setParentItem(nullptr);
    part->deleteLater();
    part = nullptr;
    invalidateSize();
    emit partsChanged();
}

void HTMLIconItemRenderer::readDecorator()
{
    if (PictureSource::from(m_decorator).isNone()) {
        // The member has a more specific pointer type than destroyPart accepts, so a copy is
        // passed and the member cleared first; listeners to partsChanged then already find it
        // null.
        QQuickItem* part = m_decoratorDisplay;
        m_decoratorDisplay = nullptr;
        destroyPart(part);
        return;
    }
    if (!m_decoratorDisplay) {
        m_decoratorDisplay = new PictureItem(this);
        m_decoratorDisplay->setObjectName(QStringLiteral("decoratorDisplay"));
        m_decoratorDisplay->setContentLoader(sharedIconCache());
        // The picture may arrive long after the source is set, and the decorator's size is always
        // the picture's, so each change has the row measured again.
        connect(m_decoratorDisplay, &PictureItem::pictureChanged, this, [this] { invalidateSize(); });
        invalidateSize();
        emit partsChanged();
    }
    m_decoratorDisplay->setSource(m_decorator);
}

// The display exists as soon as a source is configured, even when the current item yields no
// picture, so a fixed icon size keeps its room and the texts of all such rows line up.
void HTMLIconItemRenderer::readIcon()
{
    const bool hasSource = isCallable(m_iconFunctionJs) || m_iconFunction || !m_iconField.isEmpty();
    if (!hasSource) {
        // Running loads go first, so that none of them finishes for a display that is about to
        // disappear.
        cancelIconLoads();
        m_iconShowing = IconShowing::Nothing;
        QQuickItem* part = m_iconDisplay;
        m_iconDisplay = nullptr;
        destroyPart(part);
        return;
    }
    if (!m_iconDisplay) {
        m_iconDisplay = new PictureItem(this);
        m_iconDisplay->setObjectName(QStringLiteral("iconDisplay"));
        m_iconDisplay->setFillMode(m_iconFillMode);
        m_iconDisplay->setScaleMode(m_iconScaleMode);
        connect(m_iconDisplay, &PictureItem::pictureChanged, this, [this] {
            // With both sizes fixed a new picture changes no measurement, so rows do not shift as
            // their icons arrive.
            if (std::isnan(m_iconWidth) || std::isnan(m_iconHeight))
                invalidateSize();
        });
        invalidateSize();
        emit partsChanged();
    }
    const QVariant source = (isCallable(m_iconFunctionJs) || m_iconFunction) ? callSource(m_iconFunction, m_iconFunctionJs)
                                                                            : memberOf(m_iconField);
    loadIcon(PictureSource::from(source));
}

// What a function returns is shown as rich text, what a field holds as plain text: "<b>New</b>"
// from a field appears with its tags. With neither set, the display is removed.
void HTMLIconItemRenderer::readMessage()
{
    QString text;
    bool html = false;
    if (isCallable(m_messageFunctionJs) || m_messageFunction) {
        text = callText(m_messageFunction, m_messageFunctionJs);
        html = true;
    } else if (!m_messageField.isEmpty()) {
        text = textOf(memberOf(m_messageField));
    } else {
        const bool changed = !m_messageText.isEmpty();
        m_messageText.clear();
        destroyPart(m_messageDisplay);
        if (changed)
            emit textsChanged();
        return;
    }
    if (!m_messageDisplay) {
        m_messageDisplay = createText(true);
        if (!m_messageDisplay)
            return;
        // Done at once rather than only flagged, so that the new display has its class before the
        // text styles are applied later in this pass.
        applyMessageStyleClass();
        m_textStylesInvalid = true;
        emit partsChanged();
    }
    m_messageIsHtml = html;
    preloadPictures(html ? text : QString());
    m_messageDisplay->setProperty("textFormat", html ? kRichText : kPlainText);
    m_messageDisplay->setProperty("text", text);
    if (text != m_messageText) {
        m_messageText = text;
        emit textsChanged();
    }
    // Needed even for an unchanged text: the line that sets it has put the message back as
    // written, and only measuring replaces it with the version whose pictures are sized.
    invalidateSize();
}

// Qt's rich text asks for its pictures while it is drawn, on the render thread under a
// threaded render loop: a picture from the network asked for there is answered to that thread,
// which may never pass the answer on, and the picture never shows. Asked for here first (the
// GUI thread), each picture of the message is loading or loaded in the engine's picture store
// when the text is drawn, which then shares it. The row keeps the hidden loaders while it
// shows the message, so the pictures stay in the store.
void HTMLIconItemRenderer::preloadPictures(const QString& html)
{
    // The three groups stand for the three ways of quoting. One of them at most holds text, so
    // joining them below gives the address.
    static const QRegularExpression source(
        QStringLiteral("<img\\b(?:[^>\"']|\"[^\"]*\"|'[^']*')*?\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>\"']+))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList pictures;
    for (QRegularExpressionMatchIterator it = source.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString address = pictureAddress(m.captured(1) + m.captured(2) + m.captured(3));
        // Every picture with a full address: the loader also tells its own size (sizedPictures).
        if (!QUrl(address).isRelative() && !pictures.contains(address))
            pictures.append(address);
    }
    // The same pictures in the same order keep their loaders, so reading a row again does not load
    // anew. A plain text arrives here as an empty string and clears the loaders.
    if (pictures == m_preloadedPictures)
        return;
    m_preloadedPictures = pictures;
    for (const QPointer<QQuickItem>& loader : std::as_const(m_pictureLoaders))
        delete loader.data();
    m_pictureLoaders.clear();
    QQmlEngine* engine = qmlEngine(this);
    if (!engine || pictures.isEmpty())
        return;
    // Kept at the engine and found by name, as the text components are, so rows share one compiled
    // component.
    static const QString name = QStringLiteral("quorvelRowPictureLoader");
    auto* component = engine->findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly);
    if (!component) {
        component = new QQmlComponent(engine, engine);
        component->setObjectName(name);
        component->setData(QByteArrayLiteral("import QtQuick\nImage { asynchronous: true; visible: false }\n"), QUrl());
    }
    for (const QString& address : std::as_const(pictures)) {
        auto* loader = qobject_cast<QQuickItem*>(component->create(qmlContext(this)));
        if (!loader)
            continue;
        // Parented as an object only, without a parent item: the loader is never part of the scene
        // but is deleted with the row.
        loader->setParent(this);
        loader->setProperty("source", QUrl(address));
        // A loaded picture's own size may change the message's height.
        connect(loader, &QQuickItem::implicitWidthChanged, this, [this] { invalidateSize(); });
        m_pictureLoaders.insert(address, loader);
    }
}

// Starts from the message as written, never from the text on display, so measuring repeatedly does
// not multiply the picture sizes again.
QString HTMLIconItemRenderer::sizedPictures(double room) const
{
    return sizePictures(m_messageText, room, pictureScale(), [this](const QString& address) {
        const QQuickItem* loader = m_pictureLoaders.value(address);
        return loader ? QSizeF(loader->implicitWidth(), loader->implicitHeight()) : QSizeF();
    });
}

// The factor for the sizes written in a message: a width of 40 is drawn as 40, 60 or 80, depending
// on the density.
double HTMLIconItemRenderer::pictureScale() { return DPIUtil::getDPIValue({1, 1.5, 2}); }

void HTMLIconItemRenderer::readLabel()
{
    QString text;
    bool hasSource = true;
    if (isCallable(m_labelFunctionJs) || m_labelFunction)
        text = callText(m_labelFunction, m_labelFunctionJs);
    else if (!m_labelField.isEmpty())
        text = textOf(memberOf(m_labelField));
    else if (!m_label.isEmpty())
        text = m_label;
    else
        hasSource = false;

    // Asks whether a source is configured, not whether it gave text: a function or field that
    // yields nothing keeps an empty label and does not fall back to the fixed one.
    if (!hasSource) {
        const bool changed = !m_labelText.isEmpty();
        m_labelText.clear();
        destroyPart(m_labelDisplay);
        if (changed)
            emit textsChanged();
        return;
    }
    bool created = false;
    if (!m_labelDisplay) {
        m_labelDisplay = createText(false);
        if (!m_labelDisplay)
            return;
        // A new display has Qt's default font and colour until the text styles are applied, which
        // commitProperties does after this call.
        m_textStylesInvalid = true;
        created = true;
        emit partsChanged();
    }
    // A new display needs its text even when that equals the remembered one, for instance when
    // both are empty. For an existing display an equal text changes nothing.
    if (created || text != m_labelText) {
        m_labelText = text;
        m_labelDisplay->setProperty("text", oneLine(text));
        emit textsChanged();
        // Every label change measures and lays the row out again.
        invalidateSize();
    }
}

// An empty or undeclared name leaves the class read before in force; only a declaration that is
// found replaces it.
void HTMLIconItemRenderer::applyMessageStyleClass()
{
    const QString name = getStyle(QStringLiteral("messageStyleName")).toString();
    if (!name.isEmpty()) {
        if (const auto declaration = StyleSheet::declaration(name))
            m_messageClass = *declaration;
    }
    m_textStylesInvalid = true;
}

// Builds the font from scratch for the label (the row's styles) or the message (its class, then
// the row's). Only the exact words "bold", "italic" and "underline" switch a feature on, so a
// weight of "700" gives normal type.
QFont HTMLIconItemRenderer::fontFor(bool message) const
{
    const auto style = [&](const char* name) {
        return message ? messageStyle(QString::fromLatin1(name)) : getStyle(QString::fromLatin1(name));
    };
    QFont font;
    const QString family = style("fontFamily").toString();
    if (!family.isEmpty())
        font.setFamily(family);
    const double size = StyleSheet::number(style("fontSize"), 0);
    // Without a positive size Qt's default stays. A small fraction such as 0.3 would round to 0,
    // which Qt does not accept as a pixel size, so 1 is the least.
    if (size > 0)
        font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setBold(style("fontWeight").toString() == QLatin1String("bold"));
    font.setItalic(style("fontStyle").toString() == QLatin1String("italic"));
    font.setUnderline(style("textDecoration").toString() == QLatin1String("underline"));
    return font;
}

QColor HTMLIconItemRenderer::colorFor(bool message) const
{
    // Accepts a colour object or a string that QColor can read; anything else comes out black
    // rather than as an invalid colour.
    const QVariant value = message ? messageStyle(QStringLiteral("color")) : getStyle(QStringLiteral("color"));
    const QColor color = value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>() : QColor(value.toString());
    return color.isValid() ? color : QColor(Qt::black);
}

void HTMLIconItemRenderer::applyTextStyles()
{
    if (m_labelDisplay) {
        m_labelDisplay->setProperty("font", fontFor(false));
        m_labelDisplay->setProperty("color", colorFor(false));
    }
    if (m_messageDisplay) {
        m_messageDisplay->setProperty("font", fontFor(true));
        m_messageDisplay->setProperty("color", colorFor(true));
    }
    // Font changes alter the size of the texts, so the row is measured again later in the same
    // pass.
    invalidateSize();
}

// ---- icon loading ----

ContentCache* HTMLIconItemRenderer::activeIconLoader() const
{
    // The pointer is null both when the property was set to null and when the loader has since
    // been destroyed; either way the uncached loader steps in.
    return m_iconContentLoader ? m_iconContentLoader.data() : directLoader();
}

// isVisible also takes the ancestors into account, so a row inside a hidden screen is not in the
// layout either.
bool HTMLIconItemRenderer::isInLayout() const { return m_includeInLayout && isVisible() && window(); }

// Stops the delay, forgets the waiting source and lets go of the running load. The placeholder's
// load is left alone: either the caller resets it or its handler sees that no placeholder is
// wanted any more.
void HTMLIconItemRenderer::cancelIconLoads()
{
    if (m_iconTimer)
        m_iconTimer->stop();
    m_pendingIcon = {};
    m_iconLoad.reset();
    m_iconDropped = false;
}

void HTMLIconItemRenderer::showIconPlaceholder()
{
    m_iconShowing = IconShowing::Placeholder;
    m_placeholderLoad.reset();
    const PictureSource placeholder = PictureSource::from(m_iconPlaceholder);
    if (!placeholder.isExternal()) {
        // An embedded placeholder, or none: the old picture is cleared.
        m_iconDisplay->setImage(placeholder.image);
        return;
    }
    // A cached placeholder appears at once, without the empty moment that the load below needs in
    // order to clear the previous item's picture.
    if (const auto image = activeIconLoader()->cached(placeholder)) {
        m_iconDisplay->setImage(*image);
        return;
    }
    m_iconDisplay->setImage({});
    m_placeholderLoad.reset(activeIconLoader()->load(placeholder));
    connect(m_placeholderLoad.get(), &ContentLoad::finished, this, [this] {
        // Released and deleted later, because the object is still in the middle of its own signal
        // and must not be destroyed here. The icon's handler does the same.
        ContentLoad* done = m_placeholderLoad.release();
        done->deleteLater();
        // The icon may have arrived first or the source may be gone; the state check keeps a late
        // placeholder from covering what is shown by then.
        if (done->succeeded() && m_iconShowing == IconShowing::Placeholder && m_iconDisplay)
            m_iconDisplay->setImage(done->image());
    });
}

// Expects the icon display to exist, which readIcon ensures before calling. An embedded picture,
// or none, is set immediately and needs neither placeholder nor delay.
void HTMLIconItemRenderer::loadIcon(const PictureSource& source)
{
    if (!source.isExternal()) {
        cancelIconLoads();
        m_placeholderLoad.reset();
        m_iconShowing = source.isNone() ? IconShowing::Nothing : IconShowing::Picture;
        m_iconDisplay->setImage(source.image);
        return;
    }
    // The same source is already waiting for its delay; returning here lets the timer run on
    // instead of starting it afresh with each read.
    if (iconLoadWaiting() && m_pendingIcon == source)
        return;
    cancelIconLoads();
    if (const auto image = activeIconLoader()->cached(source)) {
        // Placeholder first, then the picture at once: the previous item's picture never shows.
        showIconPlaceholder();
        m_placeholderLoad.reset();
        m_iconShowing = IconShowing::Picture;
        m_iconDisplay->setImage(*image);
        return;
    }
    showIconPlaceholder();
    // The wait saves loads for rows that change their item quickly: with the default of 200 ms,
    // three items set within 150 ms lead to one load, for the last of them. A delay of 0 loads
    // directly.
    const int delay = int(numberStyle(QStringLiteral("iconDelay")));
    if (delay > 0) {
        if (!m_iconTimer) {
            // The delay is fixed when the timer is first made.
            m_iconTimer = new QTimer(this);
            m_iconTimer->setSingleShot(true);
            m_iconTimer->setInterval(delay);
            connect(m_iconTimer, &QTimer::timeout, this, [this] { ErrorGuard::run([this] { iconDelayEnded(); }); });
        }
        m_pendingIcon = source;
        m_iconTimer->start();
    } else {
        startIconLoad(source);
    }
}

void HTMLIconItemRenderer::iconDelayEnded()
{
    // Copied before the pending source is cleared, as the load below still needs it.
    const PictureSource source = m_pendingIcon;
    m_pendingIcon = {};
    if (!m_iconDisplay || source.isNone())
        return;
    // Setting the flag is what lets itemChange and setIncludeInLayout read the icon again once the
    // row is back; until then the placeholder stays.
    if (!isInLayout()) {
        // Taken out of the layout meanwhile: the source is dropped.
        m_iconDropped = true;
        return;
    }
    startIconLoad(source);
}

// Replaces a load that is still held, so at most one icon load counts for the row.
void HTMLIconItemRenderer::startIconLoad(const PictureSource& source)
{
    m_iconLoad.reset(activeIconLoader()->load(source));
    connect(m_iconLoad.get(), &ContentLoad::finished, this, [this] {
        ContentLoad* done = m_iconLoad.release();
        done->deleteLater();
        if (!m_iconDisplay)
            return;
        if (done->succeeded()) {
            // Drops a placeholder still on its way, so that it cannot take the place of the
            // finished picture.
            m_placeholderLoad.reset();
            m_iconShowing = IconShowing::Picture;
            m_iconDisplay->setImage(done->image());
        } else {
            // A read or security error shows the placeholder.
            showIconPlaceholder();
        }
    });
}
