/*
 * Presents one upgrade option, an XML element, with its label, price, tick and a fold-out
 * information panel. setOption resets what belonged to the previous option, announces the new one
 * and then requests its information from the service. The reply passes through handleInformation,
 * which converts its named entities and may hide the check box. Each assignment has its own
 * number, so a late reply for an earlier assignment is dropped. The tick is kept in the element's
 * own "selected" attribute, and the panel shows a copy of the information taken when it is
 * toggled.
 */
#include "renderer/UpgradeOptionsItemRenderer.h"

#include "config/AppConfig.h"
#include "platform/http/ServiceQuery.h"
#include "renderer/DetailToggle.h"
#include "utils/AuthenticationUtil.h"
#include "utils/CustomCurrencyFormatter.h"
#include "utils/ReplyEnvelope.h"
#include "vehicleTypes/CultureCurrency.h"

#include <QRegularExpression>

namespace {

const QString CODE = QStringLiteral("Code");
const QString TYPE = QStringLiteral("Type");
const QString CATEGORY = QStringLiteral("Category");
const QString UNIT_NAME = QStringLiteral("UnitName");
const QString SELECTED = QStringLiteral("selected");

// Both attributes must match exactly, including case; a coverage of another category is no package
// and keeps its check box.
bool isPackage(const XmlElement& option)
{
    return option.attribute(TYPE) == QLatin1String("Coverage") && option.attribute(CATEGORY) == QLatin1String("Package");
}

// Maps entity names to code points. The keys are case-sensitive, as they must be: "prime" is 8242
// and "Prime" 8243.
QHash<QString, int> buildEntityTable()
{
    QHash<QString, int> table;
    // Latin-1: code points 160 to 255 in order.
    static const char* const latin1[] = {
        "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
        "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
        "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
        "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
        "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
        "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
        "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
        "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
        "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
        "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
    // A name's position gives its code point: "copy" is tenth, so 160 + 9 = 169. Adding or
    // dropping a name would shift all that follow it.
    int codePoint = 160;
    for (const char* name : latin1)
        table.insert(QString::fromLatin1(name), codePoint++);

    // Greek capitals 913 to 937 (930 has no name) and small letters 945 to 969.
    static const char* const greekCapitals[] = {"Alpha", "Beta", "Gamma",   "Delta", "Epsilon", "Zeta",  "Eta",
                                                "Theta", "Iota", "Kappa",   "Lambda", "Mu",     "Nu",    "Xi",
                                                "Omicron", "Pi", "Rho",     nullptr, "Sigma",   "Tau",   "Upsilon",
                                                "Phi",   "Chi",  "Psi",     "Omega"};
    codePoint = 913;
    for (const char* name : greekCapitals) {
        // The null entry adds no name but still uses up its number: "Rho" is 929, 930 is skipped
        // and "Sigma" is 931.
        if (name)
            table.insert(QString::fromLatin1(name), codePoint);
        ++codePoint;
    }
    static const char* const greekSmall[] = {"alpha", "beta", "gamma",  "delta", "epsilon", "zeta", "eta",
                                             "theta", "iota", "kappa",  "lambda", "mu",     "nu",   "xi",
                                             "omicron", "pi", "rho",    "sigmaf", "sigma",  "tau",  "upsilon",
                                             "phi",   "chi",  "psi",    "omega"};
    // The small letters have no gap, since "sigmaf" takes 962 between "rho" at 961 and "sigma" at
    // 963.
    codePoint = 945;
    for (const char* name : greekSmall)
        table.insert(QString::fromLatin1(name), codePoint++);

    // These code points are scattered, so each name carries its own number.
    static const struct {
        const char* name;
        int codePoint;
    } others[] = {
        // The rest of the symbols set.
        {"fnof", 402},     {"thetasym", 977}, {"upsih", 978},   {"piv", 982},     {"bull", 8226},  {"hellip", 8230},
        {"prime", 8242},   {"Prime", 8243},   {"oline", 8254},  {"frasl", 8260},  {"weierp", 8472}, {"image", 8465},
        {"real", 8476},    {"trade", 8482},   {"alefsym", 8501}, {"larr", 8592},  {"uarr", 8593},  {"rarr", 8594},
        {"darr", 8595},    {"harr", 8596},    {"crarr", 8629},  {"lArr", 8656},   {"uArr", 8657},  {"rArr", 8658},
        {"dArr", 8659},    {"hArr", 8660},    {"forall", 8704}, {"part", 8706},   {"exist", 8707}, {"empty", 8709},
        {"nabla", 8711},   {"isin", 8712},    {"notin", 8713},  {"ni", 8715},     {"prod", 8719},  {"sum", 8721},
        {"minus", 8722},   {"lowast", 8727},  {"radic", 8730},  {"prop", 8733},   {"infin", 8734}, {"ang", 8736},
        {"and", 8743},     {"or", 8744},      {"cap", 8745},    {"cup", 8746},    {"int", 8747},   {"there4", 8756},
        {"sim", 8764},     {"cong", 8773},    {"asymp", 8776},  {"ne", 8800},     {"equiv", 8801}, {"le", 8804},
        {"ge", 8805},      {"sub", 8834},     {"sup", 8835},    {"nsub", 8836},   {"sube", 8838},  {"supe", 8839},
        {"oplus", 8853},   {"otimes", 8855},  {"perp", 8869},   {"sdot", 8901},   {"lceil", 8968}, {"rceil", 8969},
        {"lfloor", 8970},  {"rfloor", 8971},  {"lang", 9001},   {"rang", 9002},   {"loz", 9674},   {"spades", 9824},
        {"clubs", 9827},   {"hearts", 9829},  {"diams", 9830},
        // The special set, without quot, amp, lt and gt.
        {"OElig", 338},    {"oelig", 339},    {"Scaron", 352},  {"scaron", 353},  {"Yuml", 376},   {"circ", 710},
        {"tilde", 732},    {"ensp", 8194},    {"emsp", 8195},   {"thinsp", 8201}, {"zwnj", 8204},  {"zwj", 8205},
        {"lrm", 8206},     {"rlm", 8207},     {"ndash", 8211},  {"mdash", 8212},  {"lsquo", 8216}, {"rsquo", 8217},
        {"sbquo", 8218},   {"ldquo", 8220},   {"rdquo", 8221},  {"bdquo", 8222},  {"dagger", 8224}, {"Dagger", 8225},
        {"permil", 8240},  {"lsaquo", 8249},  {"rsaquo", 8250}, {"euro", 8364},
    };
    for (const auto& entry : others)
        table.insert(QString::fromLatin1(entry.name), entry.codePoint);
    return table;
}

} // namespace

// The first formatter comes from the initial m_culture, so that member has to be initialised
// before m_formatter.
UpgradeOptionsItemRenderer::UpgradeOptionsItemRenderer(QQuickItem* parent)
    : QQuickItem(parent), m_formatter(CultureCurrency::formatterFor(m_culture))
{
    setAcceptedMouseButtons(Qt::NoButton);
}

UpgradeOptionsItemRenderer::~UpgradeOptionsItemRenderer() = default;

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid between calls.
const QHash<QString, int>& UpgradeOptionsItemRenderer::entityTable()
{
    static const QHash<QString, int> table = buildEntityTable();
    return table;
}

// Rewrites known named references as numeric ones, so "&eacute;" becomes "&#233;". Names outside
// the table, "&amp;" among them, stay as they are, and existing numeric references do not match
// the pattern because of their "#".
QString UpgradeOptionsItemRenderer::convertEntities(const QString& text)
{
    if (!text.contains(u'&'))
        return text;
    static const QRegularExpression reference(QStringLiteral("&([A-Za-z0-9_]*);"));
    const QHash<QString, int>& table = entityTable();
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const auto found = table.constFind(match.captured(1));
        // Leaving last where it is lets an unknown reference go out with the next literal stretch.
        // In "a&amp;b&copy;c" the first match is skipped, the second copies "a&amp;b" from
        // position 0 and adds "&#169;", and the tail adds "c".
        if (found == table.constEnd())
            continue;
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += QStringLiteral("&#%1;").arg(found.value());
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// An empty option is given out as an invalid QVariant, not as a variant holding a null element.
QVariant UpgradeOptionsItemRenderer::data() const
{
    return m_option.isNull() ? QVariant() : QVariant::fromValue(m_option);
}

void UpgradeOptionsItemRenderer::setData(const QVariant& data)
{
    setOption(data.value<XmlElement>());
}

void UpgradeOptionsItemRenderer::setOption(const XmlElement& option)
{
    // Every assignment counts, also of the same option again: it asks for the text anew.
    ++m_assignment;
    // The reset comes before the request, so the new option starts with a closed panel, no
    // information and a check box that depends on it alone, even if an earlier reply had hidden
    // it.
    m_option = option;
    setState(DEFAULT_STATE);
    m_panelText.clear();
    setInformation(QString());
    setCheckBoxVisible(option.isNull() || !isPackage(option));
    emit dataChanged();
    emit priceTextChanged();
    emit selectedChanged();
    // Clearing m_panelText raises no signal of its own, and setState is silent when the panel was
    // already closed, so the change is announced here.
    emit panelChanged();
    if (!option.isNull())
        requestInformation();
}

// Only the price depends on the culture, so the option and its information stay and no new request
// is made.
void UpgradeOptionsItemRenderer::setCulture(const QString& culture)
{
    if (m_culture == culture)
        return;
    m_culture = culture;
    m_formatter = CultureCurrency::formatterFor(culture);
    emit cultureChanged();
    emit priceTextChanged();
}

QString UpgradeOptionsItemRenderer::label() const
{
    const QString description = m_option.attribute(QStringLiteral("Descr"));
    return description.isEmpty() ? m_option.attribute(CODE) : description;
}

QString UpgradeOptionsItemRenderer::unitTextOf(const QString& unitName)
{
    return unitName == QLatin1String("PerRental") ? QStringLiteral("Rental") : unitName;
}

QString UpgradeOptionsItemRenderer::unitText() const { return unitTextOf(m_option.attribute(UNIT_NAME)); }

// Empty when there is no formatter or it yields no text, so a unit never stands alone. An amount
// formatted as "$12.99" with the unit "PerRental" gives "$12.99 / Rental"; without a unit it is
// the amount alone.
QString UpgradeOptionsItemRenderer::priceText() const
{
    const QString amount = m_formatter ? m_formatter->formatText(m_option.attribute(QStringLiteral("Amount"))) : QString();
    if (amount.isEmpty())
        return QString();
    const QString unit = unitText();
    return unit.isEmpty() ? amount : amount + QStringLiteral(" / ") + unit;
}

bool UpgradeOptionsItemRenderer::isSelected() const { return m_option.attribute(SELECTED) == QLatin1String("true"); }

// Ignored while there is no option or the check box is hidden. The attribute is written even when
// the tick stays the same, so a missing one becomes "false", but selectedChanged is raised only
// for a real change.
void UpgradeOptionsItemRenderer::checkBoxChanged(bool ticked)
{
    if (m_option.isNull() || !m_checkBoxVisible)
        return;
    const bool was = isSelected();
    m_option.setAttribute(SELECTED, ticked ? QStringLiteral("true") : QStringLiteral("false"));
    if (was != ticked)
        emit selectedChanged();
}

void UpgradeOptionsItemRenderer::togglePanel()
{
    DetailToggle::run(
        this,
        [this] {
            // The text is copied at the toggle, so a reply that arrives while the panel is open
            // reaches it only at a later toggle. The state is assigned directly, not through
            // setState, so that one panelChanged covers both values.
            m_panelText = m_information;
            m_state = m_state == INCREMENTAL_INFO ? DEFAULT_STATE : INCREMENTAL_INFO;
            emit panelChanged();
        },
        [this](const QString& event) {
            // Any event other than the disabling one is passed on as enableSelection.
            if (event == DetailToggle::DISABLE_SELECTION)
                emit disableSelection();
            else
                emit enableSelection();
        });
}

void UpgradeOptionsItemRenderer::setCheckBoxVisible(bool visible)
{
    if (m_checkBoxVisible == visible)
        return;
    m_checkBoxVisible = visible;
    emit checkBoxVisibleChanged();
}

void UpgradeOptionsItemRenderer::setInformation(const QString& text)
{
    if (m_information == text)
        return;
    m_information = text;
    emit informationTextChanged();
}

void UpgradeOptionsItemRenderer::setState(const QString& state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit panelChanged();
}

void UpgradeOptionsItemRenderer::requestInformation()
{
    ServiceValues values;
    values.set(QStringLiteral("brand"), AppConfig::BRAND);
    values.set(QStringLiteral("incremental_code"), m_option.attribute(CODE));
    // The number is captured by value. If option A was assignment 1 and B is now 2, A's reply
    // still carries 1 and is ignored; assigning the same option again also outdates its earlier
    // request.
    const quint64 assignment = m_assignment;
    // A failed request changes nothing and is not reported.
    onReply(AuthenticationUtil::executeFunction(QStringLiteral("incrementaldetails"), values), this,
            [this, assignment](const ReplyEnvelope& reply) {
                if (assignment == m_assignment)
                    handleInformation(reply);
            });
}

// Runs only for the current assignment. A reply that is not ok leaves the information and the
// check box as setOption left them.
void UpgradeOptionsItemRenderer::handleInformation(const ReplyEnvelope& reply)
{
    if (!reply.ok)
        return;
    const XmlElement incremental =
        reply.root.child(QStringLiteral("Incrementals")).child(QStringLiteral("Incremental"));
    setInformation(convertEntities(incremental.attribute(QStringLiteral("Information"))));
    // The type is compared without regard to case. This can only hide the check box, so another
    // type does not bring back the one hidden for a package.
    if (incremental.attribute(TYPE).toUpper() == QLatin1String("NONE"))
        setCheckBoxVisible(false);
}
