#pragma once

#include "utils/RateBreakdownRow.h"
#include "views/QuorvelView.h"

#include <QString>
#include <QVariantList>
#include <functional>

class ChargeBreakdown;

// The common base of the confirmation and the modify screen: the density unit their layouts
// scale by, the screen's named state that the layout follows, the arrow images of the
// section toggles, the toggle rule that lets a list around a toggle ignore its tap, and the
// rows and display flags of the screen's rate breakdown.
class ReservationScreen : public QuorvelView {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qreal unit READ unit CONSTANT)
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(QString iconRight READ iconRight CONSTANT)
    Q_PROPERTY(QString iconDown READ iconDown CONSTANT)
    Q_PROPERTY(bool isDisplayCarOptions READ isDisplayCarOptions NOTIFY flagsChanged)
    Q_PROPERTY(bool isDisplayTax READ isDisplayTax NOTIFY flagsChanged)
    Q_PROPERTY(bool isDisplayFeesandSurCharges READ isDisplayFeesandSurCharges NOTIFY flagsChanged)
    Q_PROPERTY(QVariantList mileageRows READ mileageRows NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList taxRows READ taxRows NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList feeRows READ feeRows NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList mandatoryTotalRows READ mandatoryTotalRows NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList optionRows READ optionRows NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList optionalTotalRows READ optionalTotalRows NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList approxTotalRows READ approxTotalRows NOTIFY rowsChanged)
public:
    // The sections of a breakdown, in the order the screens show them.
    struct Sections {
        RateBreakdownRows mileage, taxes, fees, mandatoryTotal, options, optionalTotal, approxTotal;
    };

    static inline const QString DISABLE_SELECTION = QStringLiteral("disableSelection");
    static inline const QString ENABLE_SELECTION = QStringLiteral("enableSelection");

    explicit ReservationScreen(QQuickItem* parent = nullptr);

    // 1, 1.5 or 2 for 160, 240 or 320 dpi (2 on an iPad).
    static qreal unit();
    QString currentState() const { return m_state; }
    // The arrows of a closed and of an open section.
    static QString iconRight();
    static QString iconDown();

    bool isDisplayCarOptions() const;
    bool isDisplayTax() const;
    bool isDisplayFeesandSurCharges() const;
    QVariantList mileageRows() const { return m_mileageRows; }
    QVariantList taxRows() const { return m_taxRows; }
    QVariantList feeRows() const { return m_feeRows; }
    QVariantList mandatoryTotalRows() const { return m_mandatoryTotalRows; }
    QVariantList optionRows() const { return m_optionRows; }
    QVariantList optionalTotalRows() const { return m_optionalTotalRows; }
    QVariantList approxTotalRows() const { return m_approxTotalRows; }

signals:
    void currentStateChanged();
    void flagsChanged();
    void rowsChanged();

protected:
    // The breakdown whose three display flags the screen shows (owned by the screen).
    void setBreakdown(ChargeBreakdown* breakdown);
    void setSections(const Sections& sections);

    void setCurrentState(const QString& state);
    // Raises the bubbling "disableSelection", calls `change`, and after the next frame (after
    // the current event when the screen is in no window) raises "enableSelection", while the
    // screen still exists.
    void runToggle(const std::function<void()>& change);

private:
    QString m_state = QStringLiteral("default");
    ChargeBreakdown* m_breakdown = nullptr;
    QVariantList m_mileageRows;
    QVariantList m_taxRows;
    QVariantList m_feeRows;
    QVariantList m_mandatoryTotalRows;
    QVariantList m_optionRows;
    QVariantList m_optionalTotalRows;
    QVariantList m_approxTotalRows;
};
