/*
 * Works out the row's size and the place of its parts from numbers alone. measure() can only
 * estimate how the message wraps, at the width of the last layout; layout() then uses the real
 * width and asks for another measurement when the message's height differs. The two share
 * m_oldUnscaledWidth and m_messageWidth, so both calls for a row must go to the same object.
 */
#include "renderer/HTMLIconItemLayout.h"

#include <algorithm>
#include <cmath>

HTMLIconItemLayout::HTMLIconItemLayout(double dpi)
    : m_oldUnscaledWidth(dpi == 320 ? 640 : dpi == 240 ? 480 : 320)
{
}

double HTMLIconItemLayout::alignmentFactor(const QString& verticalAlign)
{
    if (verticalAlign == QLatin1String("top"))
        return 0;
    if (verticalAlign == QLatin1String("bottom"))
        return 1;
    return 0.5;
}

double HTMLIconItemLayout::horizontalPadding(const Styles& styles, const Parts& parts)
{
    // Label and message are stacked and so count as one section. Icon, decorator and text make 3
    // sections with 2 gaps: paddings of 10 and 10 and a gap of 8 give 36.
    const int sections = int(parts.hasIcon) + int(parts.hasDecorator)
        + int(parts.hasLabelDisplay || parts.hasMessageDisplay);
    return styles.paddingLeft + styles.paddingRight + styles.horizontalGap * std::max(0, sections - 1);
}

HTMLIconItemLayout::Measurement HTMLIconItemLayout::measure(const Styles& styles, const Parts& parts,
                                                            TextMeasurer& text)
{
    const bool labelPresent = parts.hasLabelDisplay && parts.labelHasText;
    const bool messagePresent = parts.hasMessageDisplay && parts.messageHasText;
    const double hPadding = horizontalPadding(styles, parts);
    const double iconWidth = parts.hasIcon ? parts.icon.width() : 0;
    const double iconHeight = parts.hasIcon ? parts.icon.height() : 0;
    const double decoratorWidth = parts.hasDecorator ? parts.decorator.width() : 0;
    const double decoratorHeight = parts.hasDecorator ? parts.decorator.height() : 0;

    Measurement m;
    // (A default QSizeF is -1 by -1: absent texts are 0 by 0.)
    const QSizeF label = labelPresent ? text.labelSize() : QSizeF(0, 0);
    QSizeF message(0, 0);
    if (parts.hasMessageDisplay) {
        // The real width is not known yet: the message is estimated at the last laid-out width.
        m.messageWidth = std::max(0.0, m_oldUnscaledWidth - hPadding - iconWidth - decoratorWidth);
        // Remembered so that layout() can compare the message's height at this width with its
        // height at the real one.
        m_messageWidth = m.messageWidth;
        if (messagePresent && m.messageWidth > 0)
            message = text.messageSize(m.messageWidth);
    }

    const double gap = labelPresent && messagePresent ? styles.verticalGap : 0;
    const double vPadding = styles.paddingTop + styles.paddingBottom;
    m.width = iconWidth + decoratorWidth + std::max(label.width(), message.width()) + hPadding;
    m.height = std::max({iconHeight, decoratorHeight, label.height() + message.height() + gap}) + vPadding;
    // The texts are left out of the minimum, since layout() can squeeze them to nothing.
    m.minWidth = iconWidth + decoratorWidth + hPadding;
    m.minHeight = std::max(iconHeight, decoratorHeight) + vPadding;
    return m;
}

HTMLIconItemLayout::Placement HTMLIconItemLayout::layout(double width, double height, const Styles& styles,
                                                         const Parts& parts, TextMeasurer& text)
{
    Placement p;
    const double factor = alignmentFactor(styles.verticalAlign);
    const double innerWidth = width - styles.paddingLeft - styles.paddingRight;
    const double innerHeight = height - styles.paddingTop - styles.paddingBottom;

    double blockLeft = styles.paddingLeft;
    double blockWidth = innerWidth;
    if (parts.hasIcon) {
        const QSizeF icon = parts.icon;
        // Rounding keeps the offset on whole pixels: with factor 0.5, an inner height of 45 and an
        // icon 32 high, 6.5 becomes 7.
        p.icon = QRectF(styles.paddingLeft, styles.paddingTop + std::round(factor * (innerHeight - icon.height())),
                        icon.width(), icon.height());
        blockLeft += icon.width() + styles.horizontalGap;
        blockWidth -= icon.width() + styles.horizontalGap;
    }
    if (parts.hasDecorator) {
        const QSizeF decorator = parts.decorator;
        // The decorator is centred whatever the alignment.
        p.decorator = QRectF(width - styles.paddingRight - decorator.width(),
                             styles.paddingTop + std::round(0.5 * (innerHeight - decorator.height())),
                             decorator.width(), decorator.height());
        blockWidth -= decorator.width() + styles.horizontalGap;
    }
    // A row narrower than its pictures and gaps would give a negative width; at 0 the texts take
    // no height below.
    blockWidth = std::max(0.0, blockWidth);
    p.textBlockWidth = blockWidth;

    const bool labelPresent = parts.hasLabelDisplay && parts.labelHasText;
    const bool messagePresent = parts.hasMessageDisplay && parts.messageHasText;

    // A label or message squeezed to no width takes no height.
    const double labelHeight = labelPresent && blockWidth > 0 ? text.labelSize().height() : 0;

    double messageWidth = 0;
    double messageHeight = 0;
    if (messagePresent && blockWidth > 0) {
        // The old width is measured before the real one: in the row's Measurer each call leaves
        // the message display set to the width asked for, so the real width has to come last.
        const double oldHeight = m_messageWidth > 0 ? text.messageSize(m_messageWidth).height() : 0;
        messageWidth = blockWidth;
        messageHeight = text.messageSize(blockWidth).height();
        p.remeasure = messageHeight != oldHeight;
    }
    m_messageWidth = messageWidth;
    m_oldUnscaledWidth = width;

    const double gap = labelPresent && messagePresent ? styles.verticalGap : 0;
    const double stackHeight = labelHeight + gap + messageHeight;
    // A stack taller than the inner height gives a negative offset unless the alignment is "top",
    // so the texts then reach into the top padding or above it.
    const double top = styles.paddingTop + std::round(factor * (innerHeight - stackHeight));
    if (parts.hasLabelDisplay)
        p.label = QRectF(blockLeft, top, labelPresent ? blockWidth : 0, labelHeight);
    if (parts.hasMessageDisplay)
        p.message = QRectF(blockLeft, top + labelHeight + gap, messageWidth, messageHeight);
    return p;
}
