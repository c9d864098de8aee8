#pragma once

#include "views/QuorvelView.h"

#include <QString>

class CustomTextInput;

// The common base of the form screens (search form, profile, express check-in): the title
// of their action bar and the density unit their layouts scale by (1, 1.5 or 2 for 160, 240
// or 320 dpi; 2 on an iPad).
class FormScreen : public QuorvelView {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(qreal unit READ unit CONSTANT)
public:
    FormScreen(const QString& title, QQuickItem* parent);

    QString title() const { return m_title; }
    static qreal unit();

    // The title-background image of the profile and express check-in forms (160 and 320 dpi).
    static QString titleBackgroundSource();

    // The text of an input, empty while it shows its prompt or when there is none.
    static QString textOf(const CustomTextInput* input);

private:
    QString m_title;
};
