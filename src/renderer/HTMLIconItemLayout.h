#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

// The measuring and layout arithmetic of the icon list row, without any drawing: the row
// hands in its styles, which parts exist with their sizes, and a way to measure its texts;
// this class gives back the row's measured sizes and where each part goes.
//
// It keeps the two values that carry over between passes: the width at which the message
// is estimated before the row's real width is known (`oldUnscaledWidth`, afterwards the last
// laid-out width), and the width the message display currently has.
class HTMLIconItemLayout {
public:
    struct Styles {
        double paddingLeft = 0;
        double paddingRight = 0;
        double paddingTop = 0;
        double paddingBottom = 0;
        double horizontalGap = 0;
        double verticalGap = 0;
        QString verticalAlign;
    };

    // Which displays exist and what is known of their sizes. The icon's size is already
    // resolved: iconWidth / iconHeight where set, else its picture's size.
    struct Parts {
        bool hasIcon = false;
        QSizeF icon;
        bool hasDecorator = false;
        QSizeF decorator;
        bool hasLabelDisplay = false;
        bool labelHasText = false;
        bool hasMessageDisplay = false;
        bool messageHasText = false;
    };

    // Measures the texts: the label always with its full text on one line, the message with
    // word wrapping at a given width.
    class TextMeasurer {
    public:
        virtual ~TextMeasurer() = default;
        virtual QSizeF labelSize() = 0;
        // The wrapped message's size at `width` (its width is at most `width`).
        virtual QSizeF messageSize(double width) = 0;
    };

    struct Measurement {
        double width = 0;
        double height = 0;
        double minWidth = 0;
        double minHeight = 0;
        // The width the message was estimated at.
        double messageWidth = 0;
    };

    struct Placement {
        QRectF icon;
        QRectF decorator;
        QRectF label;
        QRectF message;
        double textBlockWidth = 0;
        // The message's height at the row's real width differs from its height at the
        // width it had: the row must be measured again.
        bool remeasure = false;
    };

    // oldUnscaledWidth starts at 640 at 320 dpi, 480 at 240 dpi and 320 at any other.
    explicit HTMLIconItemLayout(double dpi = 160);

    double oldUnscaledWidth() const { return m_oldUnscaledWidth; }
    double messageWidth() const { return m_messageWidth; }

    // 0 for "top", 1 for "bottom", 0.5 for anything else.
    static double alignmentFactor(const QString& verticalAlign);

    Measurement measure(const Styles& styles, const Parts& parts, TextMeasurer& text);
    Placement layout(double width, double height, const Styles& styles, const Parts& parts, TextMeasurer& text);

private:
    static double horizontalPadding(const Styles& styles, const Parts& parts);

    double m_oldUnscaledWidth;
    double m_messageWidth = 0;
};
