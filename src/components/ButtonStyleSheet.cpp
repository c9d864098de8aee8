/*
 * Holds the table from style name to ButtonStyle, filled with the built-in styles at first use and
 * changeable afterwards through setStyle. Lookups return a copy, so a caller may alter its result
 * without touching the table.
 */
#include "components/ButtonStyleSheet.h"

#include <QHash>

namespace {

// One pressed image serves both over and down, and the normal image also serves disabled, which
// the skin sets apart by opacity.
ButtonStyle faceStyle(const QString& image, const QString& pressedImage)
{
    ButtonStyle s;
    s.upImage = image;
    s.overImage = pressedImage;
    s.downImage = pressedImage;
    s.disabledImage = image;
    return s;
}

// The face image names stay empty, so the icon and its padding alone decide the size: an icon 20
// wide with padding 4 on each side asks for 28.
ButtonStyle iconOnly(const QString& icon)
{
    ButtonStyle s;
    s.icon = icon;
    s.textColor = QColor(0x005EB8);
    s.paddingLeft = s.paddingRight = {4, 6, 8};
    s.paddingVertical = {4, 6, 8};
    return s;
}

QHash<QString, ButtonStyle> makeStyles()
{
    QHash<QString, ButtonStyle> styles;
    const ButtonStyle blue = faceStyle(QStringLiteral("btn_blue"), QStringLiteral("btn_blue_hover"));
    // The empty name is the fallback entry that style() relies on, so it must stay in the table.
    styles.insert(QString(), blue);
    styles.insert(QStringLiteral("blueButton"), blue);
    styles.insert(QStringLiteral("mainMenuButtonIPad"), blue);
    styles.insert(QStringLiteral("blackButton"), faceStyle(QStringLiteral("btn_black"), QStringLiteral("btn_black_hover")));
    styles.insert(QStringLiteral("deleteButton"), faceStyle(QStringLiteral("btn_black"), QStringLiteral("btn_black_hover")));

    // The back button's face points left: its label sits right of the arrow.
    ButtonStyle back = faceStyle(QStringLiteral("btn_back"), QStringLiteral("btn_back_hover"));
    back.sliceLeft = {14, 21, 28};
    back.sliceRight = {6, 9, 12};
    back.paddingLeft = {15, 22.5, 30};
    back.paddingRight = {8, 12, 16};
    back.fontSize = {13, 19.5, 26};
    styles.insert(QStringLiteral("backButton"), back);

    // The add button is a fixed square with the plus drawn in.
    ButtonStyle add = faceStyle(QStringLiteral("btn_add"), QStringLiteral("btn_add_hover"));
    add.sliceLeft = add.sliceRight = {6, 9, 12};
    add.paddingLeft = add.paddingRight = {0, 0, 0};
    styles.insert(QStringLiteral("addButton"), add);

    styles.insert(QStringLiteral("locationButton"), iconOnly(QStringLiteral("globus_icon")));
    styles.insert(QStringLiteral("calendarButton"), iconOnly(QStringLiteral("calendar_icon")));

    // No image names are set, so the caption stands without a face.
    ButtonStyle bar;
    bar.paddingLeft = bar.paddingRight = {12, 18, 24};
    bar.fontSize = {15, 22.5, 30};
    styles.insert(QStringLiteral("barButton"), bar);
    return styles;
}

QHash<QString, ButtonStyle>& styles()
{
    // Built on the first call rather than at program start, so it does not depend on the order in
    // which static objects are initialised.
    static QHash<QString, ButtonStyle> table = makeStyles();
    return table;
}

} // namespace

ButtonStyle ButtonStyleSheet::style(const QString& styleName)
{
    const auto& table = styles();
    auto it = table.constFind(styleName);
    return it != table.constEnd() ? *it : table.value(QString());
}

// Raises no signal: a skin already on display shows the new style when it next reads its values.
// Replacing the empty name changes what unknown names get, but "blueButton" keeps its own copy.
void ButtonStyleSheet::setStyle(const QString& styleName, const ButtonStyle& style) { styles().insert(styleName, style); }
