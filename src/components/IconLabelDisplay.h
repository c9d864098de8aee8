#pragma once

#include <QFont>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>

// The base of PictureIcon and GoButton: a display control (no interaction of its own; a
// tap goes to whatever holds it) showing one icon at its top left corner at the icon's own
// size, which is also the control's size, with one-line texts over it. The icon is taken
// once, when the control is created, for the application's density: the 160 version at 160
// dpi, the 240 version at 240 dpi, the 320 version at any other density. Texts are placed
// at the next layout after new data was taken, vertically centred by their height; without
// new data they keep their places.
class IconLabelDisplay : public QQuickItem {
    Q_OBJECT
    // `data` is this control's value; the layout's child items go to `children`.
    Q_CLASSINFO("DefaultProperty", "children")
    Q_PROPERTY(QVariant data READ data WRITE setData NOTIFY dataChanged)
    Q_PROPERTY(QUrl icon READ icon CONSTANT)
    Q_PROPERTY(QFont font READ font CONSTANT)
public:
    QVariant data() const { return m_data; }
    void setData(const QVariant& data);
    QUrl icon() const { return m_icon; }
    QFont font() const { return m_font; }

    // The icon's density for a density class, by the rule above.
    static int iconDensityFor(double dpi);

signals:
    void dataChanged();
    // The texts were taken from new data; they were placed at a layout.
    void textsChanged();
    void positionsChanged();

protected:
    IconLabelDisplay(const QString& iconName, QQuickItem* parent);

    // Takes the new data's texts.
    virtual void commitData(const QVariant& data) = 0;
    // Places the texts for the control's current size.
    virtual void layoutContents(qreal width, qreal height) = 0;
    // The preferred height of a one-line text.
    qreal textHeight() const;

    void updatePolish() override;

private:
    QVariant m_data;
    QUrl m_icon;
    QFont m_font;
    bool m_dataDirty = false;
};
