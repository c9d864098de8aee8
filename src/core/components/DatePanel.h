#pragma once

#include "core/components/DateSpinner.h"
#include "core/components/events/DateTimeSelectorEvent.h"

#include <QPointer>
#include <QQuickItem>

// The base of the two date picker panels: a spinner (`dateControl`, made by the layout), a
// cancel and a confirm button. Confirm sends "done" with the date the spinner shows, cancel
// sends "cancel"; neither closes, hides or resets the panel: the screen that shows it
// removes it. The first time the panel is shown (visible in a window, with a width), the
// spinner is scaled, in both directions, to the panel's width less 25 on each side; the
// scale is kept for later showings.
class DatePanel : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(DateSpinner* dateControl READ dateControl WRITE setDateControl NOTIFY dateControlChanged)
    Q_PROPERTY(qreal spinnerScale READ spinnerScale NOTIFY spinnerScaleChanged)
    Q_PROPERTY(bool fitted READ isFitted NOTIFY spinnerScaleChanged)
    Q_PROPERTY(qreal barHeight READ barHeight CONSTANT)
    Q_PROPERTY(qreal barPadding READ barPadding CONSTANT)
public:
    DateSpinner* dateControl() const { return m_spinner; }
    void setDateControl(DateSpinner* spinner);
    qreal spinnerScale() const { return m_scale; }
    bool isFitted() const { return m_fitted; }
    qreal barHeight() const;
    qreal barPadding() const;

    // The confirm and cancel buttons of the layout.
    Q_INVOKABLE void doneHandler();
    Q_INVOKABLE void cancelHandler();

signals:
    void dateControlChanged();
    void spinnerScaleChanged();
    void done(const DateTimeSelectorEvent& event);
    void cancel(const DateTimeSelectorEvent& event);

protected:
    explicit DatePanel(QQuickItem* parent = nullptr);

    // The first showing: fits the spinner to the width.
    virtual void onCreationCompleteHandler();
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void checkFirstShowing();

    QPointer<DateSpinner> m_spinner;
    qreal m_scale = 1;
    bool m_fitted = false;
};
