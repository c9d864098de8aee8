#pragma once

#include "platform/xml/XmlElement.h"
#include "renderer/HTMLIconItemRenderer.h"

#include <QPointer>

// The vehicle summary row: one rate-shop `Vehicle` element (its `data`) as the vehicle's
// picture at the left, letterboxed in a square of 55, 80 or 110 units (160, 240, 320 dpi;
// 110 on an iPad), a five-line message with the type, make and model, the passenger and bag
// counts, the rate's description and the total base rate, and a go button at the right in a
// band under the message.
//
//     VehicleItemRenderer2 {              // layout file of this module
//         data: root.vehicle              // an XmlElement
//         singleItem: true                // set before the row is first shown: no go button
//         lineVisible: false              // no separator line
//     }
//
// The row raises no event; a tap on it is the business of whatever holds it.
class VehicleItemRenderer2 : public HTMLIconItemRenderer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool singleItem READ singleItem WRITE setSingleItem NOTIFY singleItemChanged)
    Q_PROPERTY(bool lineVisible READ lineVisible WRITE setLineVisible NOTIFY lineVisibleChanged)
    Q_PROPERTY(qreal extraSpace READ extraSpace CONSTANT)
    // The go button the layout file holds; the row places it (and hides it for a single item).
    Q_PROPERTY(QQuickItem* goButton READ goButton WRITE setGoButton NOTIFY goButtonChanged)
public:
    explicit VehicleItemRenderer2(QQuickItem* parent = nullptr);

    // The height of the band under the message in which the go button sits.
    static constexpr qreal kExtraSpace = 50;

    bool singleItem() const { return m_singleItem; }
    void setSingleItem(bool single);
    bool lineVisible() const { return m_lineVisible; }
    void setLineVisible(bool visible);
    qreal extraSpace() const { return kExtraSpace; }
    QQuickItem* goButton() const { return m_goButton; }
    void setGoButton(QQuickItem* button);
    // The go button while the row shows one: null for a single item.
    QQuickItem* shownGoButton() const { return m_singleItem ? nullptr : m_goButton.data(); }

    // The message of a vehicle as plain text (empty for a null element).
    static QString messageOf(const xml::XmlElement& vehicle);
    // The address of a vehicle's picture: the image root followed by its `Image` attribute;
    // empty when the element is null or has no picture.
    static QString pictureOf(const xml::XmlElement& vehicle);
    // The side of the square icon box for the running density.
    static qreal iconBox();

signals:
    void singleItemChanged();
    void lineVisibleChanged();
    void goButtonChanged();

protected:
    void adjustMeasurement(HTMLIconItemLayout::Measurement& measurement) override;
    void afterLayout() override;

private:
    static xml::XmlElement vehicleOf(const QVariant& item);
    void relayout();

    bool m_singleItem = false;
    bool m_lineVisible = true;
    QPointer<QQuickItem> m_goButton;
};
