#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The look of a button style: its image for each of the four button states, the colour and
// size of its label, its optional icon, and the slices and padding of its face. Sizes are
// per-density lists (160, 240, 320, optionally the iPad) as DPIUtil picks them.
struct ButtonStyle {
    QString area = QStringLiteral("controls");
    QString upImage, overImage, downImage, disabledImage; // names in the area; empty: no image
    QList<int> imageDensities{160, 240, 320};
    QColor textColor = Qt::white;
    QList<double> fontSize{14, 21, 28};
    bool bold = true;
    QString icon; // an icon shown before the label
    QList<int> iconDensities{160, 320};
    QList<double> iconGap{6, 9, 12};
    // The unstretched left and right slices of the face image.
    QList<double> sliceLeft{8, 12, 16};
    QList<double> sliceRight{8, 12, 16};
    // Space between the face's edges and the icon and label.
    QList<double> paddingLeft{10, 15, 20};
    QList<double> paddingRight{10, 15, 20};
    QList<double> paddingVertical{6, 9, 12};
};

// The styles that buttons take by style name. Every style the app's code names is here:
// "" (the default, blue), "blueButton", "blackButton", "backButton", "addButton",
// "locationButton" and "calendarButton" (icon only), "barButton" (a plain white caption for
// dark bars), "deleteButton" and "mainMenuButtonIPad". Unknown names take the default.
class ButtonStyleSheet {
public:
    static ButtonStyle style(const QString& styleName);
    // Adds or replaces a style (the look and feel may refine the defaults).
    static void setStyle(const QString& styleName, const ButtonStyle& style);
};
