/*
 * Looks up a skin name in a two-level table, by kind and then by style name, and turns it into the
 * address of a QML file. The table is filled on first use and lasts for the process. setSkin edits
 * it, raises the revision and signals, which makes bindings that read the revision ask again. The
 * table is shared by the static functions, while the single instance carries only the revision and
 * the signal.
 */
#include "platform/style/SkinStyleSheet.h"

#include <QCoreApplication>
#include <QHash>
#include <QQmlEngine>

namespace {

using Rules = QHash<QString, QHash<QString, QString>>;

Rules makeRules()
{
    Rules rules;
    // This reference holds only until another kind is added to the outer hash, which may move its
    // entries. All rules for the kind therefore go in before the next one starts.
    auto& button = rules[QStringLiteral("Button")];
    for (const char* name : {"", "blackButton", "barButton"})
        button.insert(QString::fromLatin1(name), QStringLiteral("ImageButtonSkin"));
    for (const char* name : {"addButton", "locationButton", "calendarButton"})
        button.insert(QString::fromLatin1(name), QStringLiteral("ImageButtonCenterSkin"));
    button.insert(QStringLiteral("blueButton"), QStringLiteral("ThreePartsBlueButtonSkin"));
    button.insert(QStringLiteral("greenButton"), QStringLiteral("ThreePartsGreenButtonSkin"));
    button.insert(QStringLiteral("redButton"), QStringLiteral("ThreePartsRedButtonSkin"));
    button.insert(QStringLiteral("deleteButton"), QStringLiteral("ThreePartsRedButtonSkin"));
    button.insert(QStringLiteral("backButton"), QStringLiteral("ThreePartsBackButtonSkin"));
    button.insert(QStringLiteral("threePartsBackButton"), QStringLiteral("ThreePartsBackButtonSkin"));
    button.insert(QStringLiteral("mainMenuButton"), QStringLiteral("MainMenuButtonSkin"));
    button.insert(QStringLiteral("mainMenuButtonIPad"), QStringLiteral("MainMenuButtonSkin"));
    button.insert(QStringLiteral("secondaryButton"), QStringLiteral("SecondaryButtonSkin"));

    rules[QStringLiteral("BackButton")].insert(QString(), QStringLiteral("BackImageButtonSkin"));
    rules[QStringLiteral("ImageButton")].insert(QString(), QStringLiteral("ButtonImageSkin"));
    rules[QStringLiteral("ActionBar")].insert(QString(), QStringLiteral("ActionBarSkin"));
    rules[QStringLiteral("TabBar")].insert(QString(), QStringLiteral("TabbedViewNavigatorTabBarSkin"));

    auto& input = rules[QStringLiteral("TextInput")];
    input.insert(QString(), QStringLiteral("TextInputSkin"));
    input.insert(QStringLiteral("noBorder"), QStringLiteral("NoBorderTextInputSkin"));
    input.insert(QStringLiteral("searchInput"), QStringLiteral("SearchTextInputSkin"));

    rules[QStringLiteral("SpinnerListContainer")].insert(QString(), QStringLiteral("CustomDateSpinnerSkin"));
    rules[QStringLiteral("SpinnerList")].insert(QString(), QStringLiteral("CustomSpinnerListSkin"));
    return rules;
}

Rules& rules()
{
    static Rules table = makeRules();
    return table;
}

} // namespace

SkinStyleSheet* SkinStyleSheet::instance()
{
    // The application object is the parent and deletes the sheet, so the first call belongs after
    // the application has been created.
    static SkinStyleSheet* sheet = new SkinStyleSheet(QCoreApplication::instance());
    return sheet;
}

SkinStyleSheet* SkinStyleSheet::create(QQmlEngine*, QJSEngine*)
{
    SkinStyleSheet* sheet = instance();
    // Without this the engine would treat the sheet as its own and could delete it while C++ code
    // still uses the pointer.
    QQmlEngine::setObjectOwnership(sheet, QQmlEngine::CppOwnership);
    return sheet;
}

QString SkinStyleSheet::skinName(const QString& kind, const QString& styleName)
{
    const auto kindIt = rules().constFind(kind);
    if (kindIt == rules().constEnd())
        return {};
    const auto it = kindIt->constFind(styleName);
    // An unknown style name falls back to the entry under QString(). A kind that setSkin created
    // with a named style alone has no such entry and gives an empty name.
    return it != kindIt->constEnd() ? *it : kindIt->value(QString());
}

QUrl SkinStyleSheet::skinUrl(const QString& kind, const QString& styleName, int)
{
    const QString name = skinName(kind, styleName);
    if (name.isEmpty())
        return {};
    // The skin name doubles as the file name: "redButton" of "Button" loads
    // ThreePartsRedButtonSkin.qml.
    return QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/Screens/") + name + QStringLiteral(".qml"));
}

void SkinStyleSheet::setSkin(const QString& kind, const QString& styleName, const QString& skin)
{
    // A kind not seen before is created here. The rule is stored before the signal goes out, so a
    // binding that runs again finds it.
    rules()[kind].insert(styleName, skin);
    ++instance()->m_revision;
    emit instance()->rulesChanged();
}
