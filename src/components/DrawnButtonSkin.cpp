#include "components/DrawnButtonSkin.h"

#include "core/util/SkinImage.h"
#include "platform/foundation/DPIUtil.h"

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
    return QColor(UP_COLOR);
}

QFont DrawnButtonSkin::headingFont(int pixelSize)
{
    // The heading face is the app's sans-serif cut in bold italic.
    static const bool registered = [] {
        QFont::insertSubstitution(QStringLiteral("MyHeading"), QStringLiteral("DejaVu Sans"));
        return true;
    }();
    Q_UNUSED(registered);
    QFont font(QStringLiteral("MyHeading"));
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
    return headingFont(qRound(iPadStyle() ? 34 : DPIUtil::getDPIValue({17, 25.5, 34})));
}

QSizeF MainMenuButtonSkin::faceSize() const
{
    // The menu buttons are as tall as their image; their width is the menu's.
    return QSizeF(0, SkinImage::displaySize(baseImage()).height());
}

QFont SecondaryButtonSkin::font() const { return headingFont(qRound(DPIUtil::getDPIValue({14, 21, 28}))); }
