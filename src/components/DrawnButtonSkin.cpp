#include "components/DrawnButtonSkin.h"

#include "core/util/SkinImage.h"
#include "platform/foundation/DPIUtil.h"

#include <QFontMetricsF>
#include <algorithm>

bool DrawnButtonSkin::highlightShown() const
{
    const QString state = currentState();
    return state == u"over" || state == u"down";
}

bool DrawnButtonSkin::disabledLayerShown() const { return currentState() == u"disabled"; }

QColor DrawnButtonSkin::labelColor() const
{
    const QString state = currentState();
    if (state == u"down")
        return QColor(DOWN_COLOR);
    if (state == u"over" || state == u"disabled")
        return QColor(GREY_COLOR);
    // "up" and any state not named above end here.
    return QColor(UP_COLOR);
}

QFont DrawnButtonSkin::headingFont(int pixelSize)
{
    // The heading face is the app's sans-serif cut in bold italic.
    static const bool registered = [] {
        // The static initialiser runs once per process, so repeated calls do not add the
        // substitute again.
        QFont::insertSubstitution(QStringLiteral("MyHeading"), QStringLiteral("DejaVu Sans"));
        return true;
    }();
    Q_UNUSED(registered);
    QFont font(QStringLiteral("MyHeading"));
    // QFont accepts only pixel sizes above zero, so 0 or less becomes 1.
    font.setPixelSize(qMax(1, pixelSize));
    font.setBold(true);
    font.setItalic(true);
    return font;
}

bool MainMenuButtonSkin::iPadStyle() const { return host() && host()->styleName() == u"mainMenuButtonIPad"; }

QUrl MainMenuButtonSkin::baseImage() const
{
    if (iPadStyle())
        return SkinImage::source(QStringLiteral("buttons"), QStringLiteral("main_menu_button_ipad"), {320});
    return SkinImage::source(QStringLiteral("buttons"), QStringLiteral("main_menu_button"));
}

QUrl MainMenuButtonSkin::highlightImage() const
{
    if (iPadStyle())
        return SkinImage::source(QStringLiteral("buttons"), QStringLiteral("main_menu_button_down_ipad"), {320});
    return SkinImage::source(QStringLiteral("buttons"), QStringLiteral("main_menu_button_down"));
}

QFont MainMenuButtonSkin::font() const
{
    // The iPad style uses 34 at every density; otherwise a density value of 25.5 rounds to 26.
    return headingFont(qRound(iPadStyle() ? 34 : DPIUtil::getDPIValue({17, 25.5, 34})));
}

QFont MainMenuButtonSkin::labelFont() const
{
    QFont f = font();
    const QString text = label();
    // The label's box in the layout: the skin less the content margin on either side.
    const qreal room = width() - 2 * contentX();
    const auto widthAt = [&f, &text](int pixelSize) {
        QFont sized = f;
        sized.setPixelSize(pixelSize);
        return QFontMetricsF(sized).horizontalAdvance(text);
    };
    if (text.isEmpty() || room <= 0)
        return f;
    const int largest = f.pixelSize();
    const qreal full = widthAt(largest);
    if (full <= room)
        return f;
    // The width grows about in proportion to the size: start there, then step to the largest
    // size that fits, measuring only the sizes next to it.
    const int smallest = std::min(largest, std::max(1, qRound(largest * 2.0 / 3)));
    int size = std::clamp(int(largest * room / full), smallest, largest);
    while (size > smallest && widthAt(size) > room)
        --size;
    while (size < largest && widthAt(size + 1) <= room)
        ++size;
    f.setPixelSize(size);
    return f;
}

QSizeF MainMenuButtonSkin::faceSize() const
{
    // The menu buttons are as tall as their image; their width is the menu's.
    return QSizeF(0, SkinImage::displaySize(baseImage()).height());
}

QFont SecondaryButtonSkin::font() const { return headingFont(qRound(DPIUtil::getDPIValue({14, 21, 28}))); }
