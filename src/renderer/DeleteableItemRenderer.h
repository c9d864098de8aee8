#pragma once

#include "renderer/DeleteableItemRendererEvent.h"
#include "renderer/HTMLIconItemRenderer.h"

#include <QPointer>

// A list row with a hidden Delete button that a swipe to the right reveals (and a second one
// hides again). The row deletes nothing: a click on the button raises "deleteSelected"
// (DeleteableItemRendererEvent, bubbling) with the row's item, and the screen does the rest.
// While the button shows, a press on the row opens nothing: the list does not select it.
//
// The layout file declares the button (an IconButton labelled "Delete", style name
// "deleteButton", above the row's other parts) and hands it to `deleteButton`; it forwards
// the row's press (onMouseDown), tap (onTapped), the end of a drag (onDragEnded) and the
// button's click (onDeletePressed). The row places the button at its right edge, inside the
// right padding and centred vertically between the paddings, and narrows the label and
// message so that they end one gap before it; the button's visibility is the only state the
// row adds.
class DeleteableItemRenderer : public HTMLIconItemRenderer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* deleteButton READ deleteButton WRITE setDeleteButton NOTIFY deleteButtonChanged)
    Q_PROPERTY(bool deleteButtonVisible READ deleteButtonVisible NOTIFY deleteButtonVisibleChanged)
public:
    static inline const QString DELETE_LABEL = QStringLiteral("Delete");
    static inline const QString DELETE_STYLE_NAME = QStringLiteral("deleteButton");

    explicit DeleteableItemRenderer(QQuickItem* parent = nullptr);

    QQuickItem* deleteButton() const { return m_deleteButton; }
    void setDeleteButton(QQuickItem* button);
    bool deleteButtonVisible() const { return m_deleteVisible; }

    // The press of a pointer on the row, before the list sees it: remembered as cancelled
    // while the button shows.
    Q_INVOKABLE void onMouseDown();
    // A tap that the press began: the row's click, unless that press was cancelled.
    Q_INVOKABLE void onTapped();
    // The end of a drag on the row, by its travel in pixels: a recognised swipe goes to onSwipe.
    Q_INVOKABLE void onDragEnded(qreal dx, qreal dy);
    // A swipe with its direction on each axis: +1 across (to the right) toggles the button.
    Q_INVOKABLE void onSwipe(int offsetX, int offsetY);
    // The button's click: raises "deleteSelected" with the row's item.
    Q_INVOKABLE void onDeletePressed();

signals:
    void deleteButtonChanged();
    void deleteButtonVisibleChanged();
    // Also raised on the row itself, for listeners that hold the row.
    void deleteSelected(const DeleteableItemRendererEvent& event);

protected:
    void afterLayout() override;

private:
    void setDeleteVisible(bool visible);
    void makeRoomForButton();
    void placeDeleteButton();
    void limitMessageLines();
    void cutMessageLines();

    QPointer<QQuickItem> m_deleteButton;
    bool m_deleteVisible = false;
    bool m_pressCancelled = false;
    // What the row had before the button took its room.
    bool m_roomTaken = false;
    QVariant m_savedPaddingRight;
    QVariant m_savedDecorator;
    double m_basePaddingRight = 0;
};
