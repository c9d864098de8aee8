#pragma once

#include "platform/xml/XmlElement.h"

#include <QHash>
#include <QQuickItem>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class CustomCurrencyFormatter;
struct ReplyEnvelope;

// One row of the upgrade options of the vehicle details: an option `Item` of the "options"
// reply with a check box, its description and price, and a "More Information" toggle that
// folds out the option's information text, which the row asks the service for
// ("incrementaldetails") each time it is given an option.
//
// The row shares the option element with the list: ticking writes the option's `selected`
// attribute ("true" or "false"), which the screen reads when the customer books. The check
// box is hidden for a package of coverages (Type "Coverage", Category "Package") and for an
// option whose information reply has the Type "NONE" (any case); the option then keeps the
// `selected` it has.
//
// A row given another option starts again from the closed panel, an empty information text
// and a shown check box; a reply for an option it no longer shows is ignored.
// Layout: UpgradeOptionsItemRenderer.qml.
class UpgradeOptionsItemRenderer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The option: an XmlElement (an invalid value clears the row).
    Q_PROPERTY(QVariant data READ data WRITE setData NOTIFY dataChanged)
    Q_PROPERTY(QString culture READ culture WRITE setCulture NOTIFY cultureChanged)
    Q_PROPERTY(QString label READ label NOTIFY dataChanged)
    Q_PROPERTY(QString unitText READ unitText NOTIFY dataChanged)
    Q_PROPERTY(QString priceText READ priceText NOTIFY priceTextChanged)
    Q_PROPERTY(bool selected READ isSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool checkBoxVisible READ checkBoxVisible NOTIFY checkBoxVisibleChanged)
    Q_PROPERTY(QString informationText READ informationText NOTIFY informationTextChanged)
    // What the panel shows: the information text as it was at the last press of the toggle.
    Q_PROPERTY(QString panelText READ panelText NOTIFY panelChanged)
    Q_PROPERTY(QString currentState READ currentState NOTIFY panelChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY panelChanged)
    Q_PROPERTY(bool panelOpen READ panelOpen NOTIFY panelChanged)
public:
    static inline const QString DEFAULT_STATE = QStringLiteral("default");
    static inline const QString INCREMENTAL_INFO = QStringLiteral("incrementalInfo");
    static inline const QString DETAILS = QStringLiteral("details");
    static inline const QString MORE_INFORMATION = QStringLiteral("More Information");
    static inline const QString LESS_INFORMATION = QStringLiteral("Less Information");

    explicit UpgradeOptionsItemRenderer(QQuickItem* parent = nullptr);
    ~UpgradeOptionsItemRenderer() override;

    QVariant data() const;
    void setData(const QVariant& data);
    XmlElement option() const { return m_option; }
    void setOption(const XmlElement& option);

    QString culture() const { return m_culture; }
    void setCulture(const QString& culture);

    // The option's description (its code when it has none).
    QString label() const;
    // The option's UnitName, with "PerRental" shown as "Rental".
    QString unitText() const;
    static QString unitTextOf(const QString& unitName);
    // The option's Amount in the culture's currency and the unit ("$14.99 / Day"); empty
    // when the amount is not a number.
    QString priceText() const;
    bool isSelected() const;
    bool checkBoxVisible() const { return m_checkBoxVisible; }
    QString informationText() const { return m_information; }
    QString panelText() const { return m_panelText; }
    QString currentState() const { return m_state; }
    QString caption() const { return m_state == INCREMENTAL_INFO ? LESS_INFORMATION : MORE_INFORMATION; }
    bool panelOpen() const { return m_state == INCREMENTAL_INFO; }

    // The check box changed: the option's `selected` follows it.
    Q_INVOKABLE void checkBoxChanged(bool ticked);
    // The toggle was pressed: opens or closes the panel (see DetailToggle).
    Q_INVOKABLE void togglePanel();

    // Every named character reference of the HTML 4.01 table (but &quot; &amp; &lt; &gt;)
    // replaced by its decimal reference; anything else left as it is.
    Q_INVOKABLE static QString convertEntities(const QString& text);
    // The table: name -> code point (248 entries).
    static const QHash<QString, int>& entityTable();

signals:
    void dataChanged();
    void cultureChanged();
    void priceTextChanged();
    void selectedChanged();
    void checkBoxVisibleChanged();
    void informationTextChanged();
    void panelChanged();
    // The row itself was tapped (not its check box or toggle): the list selects it.
    void clicked();
    // Raised (also as bubbling events) around a press of the toggle.
    void disableSelection();
    void enableSelection();

private:
    void setCheckBoxVisible(bool visible);
    void setInformation(const QString& text);
    void setState(const QString& state);
    void requestInformation();
    void handleInformation(const ReplyEnvelope& reply);

    XmlElement m_option;
    QString m_culture = QStringLiteral("en-US");
    QSharedPointer<CustomCurrencyFormatter> m_formatter;
    bool m_checkBoxVisible = true;
    QString m_information;
    QString m_panelText;
    QString m_state = DEFAULT_STATE;
    // Counts the options given; a reply carries the count of its request.
    quint64 m_assignment = 0;
};
