#pragma once

#include "platform/content/ContentCache.h"
#include "platform/content/PictureItem.h"
#include "renderer/HTMLIconItemLayout.h"

#include <QColor>
#include <QHash>
#include <QFont>
#include <QJSValue>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

// A list row showing, from left to right, an icon, a text block of a one-line label above a
// multi-line message, and a decorator picture at the right edge.
//
// Use it through its layout file (Quorvel.Screens) as the delegate of any ListView:
//
//     ListView {
//         model: deals
//         delegate: HTMLIconItemRenderer {
//             required property var modelData
//             data: modelData
//             labelField: "Name"
//             messageFunction: item => item.Descr          // simple HTML
//             iconField: "Image"
//             iconWidth: 48; iconHeight: 48
//             iconPlaceholder: "qrc:/skins/renderer/dpi160/iconPlaceholder.png"
//             decorator: Q.MultiDensitySource {
//                 source160dpi: "qrc:/skins/renderer/dpi160/rowArrow.png"
//                 source240dpi: "qrc:/skins/renderer/dpi240/rowArrow.png"
//                 source320dpi: "qrc:/skins/renderer/dpi320/rowArrow.png"
//             }
//             onClicked: screen.chooseDeal(modelData)
//         }
//     }
//
// A subclass in C++ (a row of one screen) sets its fields, functions and styles in its
// constructor and gets a layout file of its own with the same few lines as this one's.
//
// The item (`data`) may be a JS object or QVariantMap, a QObject, or an XmlElement (whose
// attributes are its members). The label and the message field are shown as plain text; the
// text of the message function as HTML, whose pictures are scaled by the density as the texts
// are (a written or own size is the 160-dpi size) and never drawn wider than the message. The
// icon is any picture source (see PictureSource):
// an address, a UrlRequest, an embedded QImage or a MultiDensitySource. External icons are
// fetched after the "iconDelay" style through the shared icon cache (100 entries), with the
// placeholder shown meanwhile and after a failure; a cached icon shows at once. A row that
// gets another item never shows the earlier icon.
//
// Changes take effect at the next update (the row's polish, before the next frame); the
// row also validates itself once on creation, so a list knows its height at once.
//
// Styles (setStyle / the `styles` map / the class named by `styleName`, values may be
// per-density lists): "iconDelay", "messageStyleName", "paddingLeft", "paddingRight",
// "paddingTop", "paddingBottom", "horizontalGap", "verticalGap", "verticalAlign"; text styles
// of the label, which the message inherits unless its style class sets them: "fontFamily",
// "fontSize", "fontWeight", "fontStyle", "textDecoration", "color"; "minimumFontSize", the
// size down to which a label too wide for its block shrinks before it is cut; the row's looks:
// "backgroundColor", "rollOverColor", "selectionColor", "downColor", "separatorColor",
// "separatorWeight".
class HTMLIconItemRenderer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "rowContent")

    Q_PROPERTY(QVariant data READ data WRITE setData NOTIFY dataChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QQmlListProperty<QObject> rowContent READ rowContent DESIGNABLE false)

    Q_PROPERTY(QString labelField READ labelField WRITE setLabelField NOTIFY labelFieldChanged)
    Q_PROPERTY(QJSValue labelFunction READ labelFunctionValue WRITE setLabelFunction NOTIFY labelFunctionChanged)
    Q_PROPERTY(QString messageField READ messageField WRITE setMessageField NOTIFY messageFieldChanged)
    Q_PROPERTY(QJSValue messageFunction READ messageFunctionValue WRITE setMessageFunction NOTIFY messageFunctionChanged)
    Q_PROPERTY(QString iconField READ iconField WRITE setIconField NOTIFY iconFieldChanged)
    Q_PROPERTY(QJSValue iconFunction READ iconFunctionValue WRITE setIconFunction NOTIFY iconFunctionChanged)
    Q_PROPERTY(qreal iconWidth READ iconWidth WRITE setIconWidth RESET resetIconWidth NOTIFY iconWidthChanged)
    Q_PROPERTY(qreal iconHeight READ iconHeight WRITE setIconHeight RESET resetIconHeight NOTIFY iconHeightChanged)
    Q_PROPERTY(QString iconFillMode READ iconFillMode WRITE setIconFillMode NOTIFY iconFillModeChanged)
    Q_PROPERTY(QString iconScaleMode READ iconScaleMode WRITE setIconScaleMode NOTIFY iconScaleModeChanged)
    Q_PROPERTY(QVariant iconPlaceholder READ iconPlaceholder WRITE setIconPlaceholder NOTIFY iconPlaceholderChanged)
    Q_PROPERTY(ContentCache* iconContentLoader READ iconContentLoader WRITE setIconContentLoader NOTIFY iconContentLoaderChanged)
    Q_PROPERTY(QVariant decorator READ decorator WRITE setDecorator NOTIFY decoratorChanged)

    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleNameChanged)
    Q_PROPERTY(QVariantMap styles READ styles WRITE setStyles NOTIFY stylesChanged)

    // The list's looks and the row's place in it.
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool hovered READ isHovered WRITE setHovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool down READ isDown WRITE setDown NOTIFY downChanged)
    // False while the list keeps the row aside (pooled): a delayed icon load then drops.
    Q_PROPERTY(bool includeInLayout READ includeInLayout WRITE setIncludeInLayout NOTIFY includeInLayoutChanged)

    // What the row shows, for the layout file and tests.
    Q_PROPERTY(QString labelText READ labelText NOTIFY textsChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY textsChanged)
    Q_PROPERTY(QQuickItem* labelDisplay READ labelDisplay NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem* messageDisplay READ messageDisplay NOTIFY partsChanged)
    Q_PROPERTY(PictureItem* iconDisplay READ iconDisplay NOTIFY partsChanged)
    Q_PROPERTY(PictureItem* decoratorDisplay READ decoratorDisplay NOTIFY partsChanged)
    Q_PROPERTY(qreal oldUnscaledWidth READ oldUnscaledWidth NOTIFY measured)
    Q_PROPERTY(qreal measuredMinWidth READ measuredMinWidth NOTIFY measured)
    Q_PROPERTY(qreal measuredMinHeight READ measuredMinHeight NOTIFY measured)

public:
    using TextFunction = std::function<QString(const QVariant& item)>;
    using SourceFunction = std::function<QVariant(const QVariant& item)>;

    explicit HTMLIconItemRenderer(QQuickItem* parent = nullptr);
    ~HTMLIconItemRenderer() override;

    // The cache that all rows of this kind share, created by the first row: caching on,
    // at most 100 entries.
    static ContentCache* sharedIconCache();

    QVariant data() const { return m_data; }
    // Always takes the item, even an equal one: label, message and icon are read again.
    void setData(const QVariant& data);
    QString label() const { return m_label; }
    void setLabel(const QString& label);
    QQmlListProperty<QObject> rowContent();
    // The list of an item's QML children (what QQuickItem's `data` holds), for an item whose
    // own `data` property is its model value.
    static QQmlListProperty<QObject> childContent(QQuickItem* owner);

    QString labelField() const { return m_labelField; }
    void setLabelField(const QString& field);
    QJSValue labelFunctionValue() const { return m_labelFunctionJs; }
    void setLabelFunction(const QJSValue& function);
    void setLabelFunction(TextFunction function);
    QString messageField() const { return m_messageField; }
    void setMessageField(const QString& field);
    QJSValue messageFunctionValue() const { return m_messageFunctionJs; }
    void setMessageFunction(const QJSValue& function);
    void setMessageFunction(TextFunction function);
    QString iconField() const { return m_iconField; }
    void setIconField(const QString& field);
    QJSValue iconFunctionValue() const { return m_iconFunctionJs; }
    void setIconFunction(const QJSValue& function);
    void setIconFunction(SourceFunction function);

    // Not-a-number while unset.
    qreal iconWidth() const { return m_iconWidth; }
    void setIconWidth(qreal width);
    void resetIconWidth();
    qreal iconHeight() const { return m_iconHeight; }
    void setIconHeight(qreal height);
    void resetIconHeight();
    QString iconFillMode() const { return m_iconFillMode; }
    void setIconFillMode(const QString& mode);
    QString iconScaleMode() const { return m_iconScaleMode; }
    void setIconScaleMode(const QString& mode);
    QVariant iconPlaceholder() const { return m_iconPlaceholder; }
    void setIconPlaceholder(const QVariant& placeholder);
    ContentCache* iconContentLoader() const { return m_iconContentLoader; }
    void setIconContentLoader(ContentCache* loader);
    QVariant decorator() const { return m_decorator; }
    void setDecorator(const QVariant& decorator);

    QString styleName() const { return m_styleName; }
    void setStyleName(const QString& name);
    QVariantMap styles() const { return m_styles; }
    // Sets each style of the map (others keep their values).
    void setStyles(const QVariantMap& styles);
    Q_INVOKABLE void setStyle(const QString& name, const QVariant& value);
    Q_INVOKABLE void clearStyle(const QString& name);
    // The style in effect: set on the row, else from its style class, else the default;
    // a per-density list resolved for the device.
    Q_INVOKABLE QVariant getStyle(const QString& name) const;
    double numberStyle(const QString& name) const;

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHovered() const { return m_hovered; }
    void setHovered(bool hovered);
    bool isDown() const { return m_down; }
    void setDown(bool down);
    bool includeInLayout() const { return m_includeInLayout; }
    void setIncludeInLayout(bool include);

    QString labelText() const { return m_labelText; }
    QString messageText() const { return m_messageText; }
    QQuickItem* labelDisplay() const { return m_labelDisplay; }
    QQuickItem* messageDisplay() const { return m_messageDisplay; }
    PictureItem* iconDisplay() const { return m_iconDisplay; }
    PictureItem* decoratorDisplay() const { return m_decoratorDisplay; }
    qreal oldUnscaledWidth() const { return m_layout.oldUnscaledWidth(); }
    qreal measuredMinWidth() const { return m_measurement.minWidth; }
    qreal measuredMinHeight() const { return m_measurement.minHeight; }
    HTMLIconItemLayout::Measurement measurement() const { return m_measurement; }

    // The delayed icon load: whether a source is waiting, and the timer's fixed interval
    // (-1 before the first delayed load).
    bool iconLoadWaiting() const { return m_iconTimer && m_iconTimer->isActive(); }
    int iconDelayInterval() const { return m_iconTimer ? m_iconTimer->interval() : -1; }

    // The scale of the pictures of an HTML message, as of the row's texts: their written (or
    // own) sizes are those at 160 dpi; 1.5 at 240 dpi, 2 at 320 and on an iPad.
    static double pictureScale();

    // Runs the pending update now: reads the item, measures and lays out.
    Q_INVOKABLE void validateNow();

signals:
    void dataChanged();
    void labelChanged();
    void labelFieldChanged();
    void labelFunctionChanged();
    void messageFieldChanged();
    void messageFunctionChanged();
    void iconFieldChanged();
    void iconFunctionChanged();
    void iconWidthChanged();
    void iconHeightChanged();
    void iconFillModeChanged();
    void iconScaleModeChanged();
    void iconPlaceholderChanged();
    void iconContentLoaderChanged();
    void decoratorChanged();
    void styleNameChanged();
    void stylesChanged();
    void selectedChanged();
    void hoveredChanged();
    void downChanged();
    void includeInLayoutChanged();
    void textsChanged();
    void partsChanged();
    void measured();
    // The row was tapped (the layout file forwards its tap handler).
    void clicked();

protected:
    // For rows of their own kind: the measured size may be changed before the row takes it,
    // and the parts may be moved after the row has placed them.
    virtual void adjustMeasurement(HTMLIconItemLayout::Measurement& measurement) { Q_UNUSED(measurement) }
    virtual void afterLayout() {}
    // The end of the label that a label too long for its block keeps whole: the rest before it
    // is cut instead. None by default (the label is cut at its end).
    virtual QString keptLabelEnd(const QString& label) const
    {
        Q_UNUSED(label)
        return {};
    }
    // The font of the label (false) or of the message (true) as the styles give it.
    QFont textFont(bool message) const { return fontFor(message); }
    // Measures and lays the row out again at its next update.
    void remeasure() { invalidateSize(); }

    void componentComplete() override;
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;

private:
    class Measurer;
    enum class IconShowing { Nothing, Placeholder, Picture };

    void rereadPart(bool& partInvalid);
    template <class Signal>
    void setSource(QString& field, const QString& value, bool& partInvalid, Signal changed);
    template <class Signal>
    void setSource(QJSValue& function, const QJSValue& value, bool& partInvalid, Signal changed);
    template <class Function, class Signal>
    void setSource(Function& function, Function value, bool& partInvalid, Signal changed);
    void setIconSize(qreal& field, qreal value, void (HTMLIconItemRenderer::*changed)());
    void setLook(bool& field, bool value, void (HTMLIconItemRenderer::*changed)());
    void restyle(bool messageClass);
    void invalidateProperties();
    void invalidateSize();
    void invalidateLayout();
    void commitProperties();
    void measureRow();
    void layoutRow();

    void readDecorator();
    void readIcon();
    void readMessage();
    void preloadPictures(const QString& html);
    // The message's HTML with its pictures at the density's scale and fitted into `room`.
    QString sizedPictures(double room) const;
    void readLabel();
    void applyMessageStyleClass();
    void applyTextStyles();

    // Reading members and calling functions of the item.
    QVariant memberOf(const QString& field) const;
    QString textOf(const QVariant& value) const;
    QJSValue callScript(const QJSValue& function) const;
    QString callText(const TextFunction& function, const QJSValue& js) const;
    QVariant callSource(const SourceFunction& function, const QJSValue& js) const;

    // Icon loading.
    void loadIcon(const PictureSource& source);
    void startIconLoad(const PictureSource& source);
    void iconDelayEnded();
    void showIconPlaceholder();
    void cancelIconLoads();
    bool isInLayout() const;
    ContentCache* activeIconLoader() const;

    QQuickItem* createText(bool message);
    void destroyPart(QQuickItem*& part);
    QFont fontFor(bool message) const;
    QColor colorFor(bool message) const;
    QVariant messageStyle(const QString& name) const;
    QSizeF iconSize() const;
    QSizeF decoratorSize() const;
    HTMLIconItemLayout::Styles layoutStyles() const;
    HTMLIconItemLayout::Parts layoutParts() const;

    QVariant m_data;
    QString m_label;
    QString m_labelField;
    QJSValue m_labelFunctionJs;
    TextFunction m_labelFunction;
    QString m_messageField;
    QJSValue m_messageFunctionJs;
    TextFunction m_messageFunction;
    QString m_iconField;
    QJSValue m_iconFunctionJs;
    SourceFunction m_iconFunction;
    qreal m_iconWidth;
    qreal m_iconHeight;
    QString m_iconFillMode = QStringLiteral("scale");
    QString m_iconScaleMode = QStringLiteral("stretch");
    QVariant m_iconPlaceholder;
    QPointer<ContentCache> m_iconContentLoader;
    QVariant m_decorator;
    QString m_styleName;
    QVariantMap m_styles;
    bool m_selected = false;
    bool m_hovered = false;
    bool m_down = false;
    bool m_includeInLayout = true;

    QString m_labelText;
    QString m_messageText;
    bool m_messageIsHtml = false;
    // Pictures of the HTML message, loaded by hidden Image items of this row (see preloadPictures).
    QStringList m_preloadedPictures;
    QHash<QString, QPointer<QQuickItem>> m_pictureLoaders;
    QVariantMap m_messageClass;
    QQuickItem* m_labelDisplay = nullptr;
    QQuickItem* m_messageDisplay = nullptr;
    PictureItem* m_iconDisplay = nullptr;
    PictureItem* m_decoratorDisplay = nullptr;

    // Icon loading state.
    PictureSource m_pendingIcon;
    QTimer* m_iconTimer = nullptr;
    std::unique_ptr<ContentLoad> m_iconLoad;
    std::unique_ptr<ContentLoad> m_placeholderLoad;
    IconShowing m_iconShowing = IconShowing::Nothing;
    bool m_iconDropped = false;

    HTMLIconItemLayout m_layout;
    HTMLIconItemLayout::Measurement m_measurement;

    bool m_labelInvalid = true;
    bool m_messageInvalid = true;
    bool m_iconInvalid = true;
    bool m_decoratorInvalid = true;
    bool m_messageStyleInvalid = true;
    bool m_textStylesInvalid = true;
    bool m_sizeInvalid = true;
    bool m_layoutInvalid = true;
    bool m_validating = false;
};
