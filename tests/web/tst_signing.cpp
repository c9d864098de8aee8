// The query text, its escaping and the request signature.
#include "config/AppConfig.h"
#include "platform/http/ServiceQuery.h"
#include "utils/AuthenticationUtil.h"

#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <limits>

namespace {
// Reaches the protected signing helpers.
struct Signer : AuthenticationUtil {
    using AuthenticationUtil::getAuthorizationHeader;
    using AuthenticationUtil::getAuthorizationHeaderValue;
};
} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, so a case is
// added as a row and not as code. Expected texts are written out in full, because the signature is
// computed over the query text and a single differing character gives another signature.
class TestSigning : public QObject {
    Q_OBJECT
private slots:
    // Rows are tested in both directions by escape(). A character below 0x100 becomes a percent
    // sign and two uppercase hex digits, one from 0x100 on becomes %u and four digits. The set of
    // kept characters is that of JavaScript's escape(), not that of URL encoding.
    void escape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("blank") << " " << "%20";
        QTest::newRow("ampersand") << "&" << "%26";
        QTest::newRow("equals") << "=" << "%3D";
        QTest::newRow("colon") << ":" << "%3A";
        QTest::newRow("comma") << "," << "%2C";
        QTest::newRow("braces") << "{A1}" << "%7BA1%7D";
        QTest::newRow("percent") << "%" << "%25";
        QTest::newRow("question mark and hash") << "?#" << "%3F%23";
        QTest::newRow("control and delete") << QString(QChar(0x01)) + QChar(0x7F) << "%01%7F";
        // U+00E9 gives the single escape %E9, where UTF-8 percent encoding would give %C3%A9.
        QTest::newRow("e acute") << QString::fromUtf8("caf\u00e9") << "caf%E9";
        QTest::newRow("y diaeresis, last below 0x100") << QString(QChar(0xFF)) << "%FF";
        QTest::newRow("first from 0x100") << QString(QChar(0x100)) << "%u0100";
        QTest::newRow("L with stroke") << QString::fromUtf8("\u0141ukasz") << "%u0141ukasz";
        QTest::newRow("euro") << QString::fromUtf8("100\u20ac") << "100%u20AC";
        // Escaping works on UTF-16 units: U+1F697 is stored as the pair D83D DE97 and so yields
        // two %u groups.
        QTest::newRow("outside the basic plane") << QString::fromUtf8("\U0001F697") << "%uD83D%uDE97";
        // The plus sign is kept, so unescape must not turn it into a blank.
        QTest::newRow("kept characters") << "AZaz09@*_+-./" << "AZaz09@*_+-./";
        QTest::newRow("date") << "05/14/2024 09:30 AM" << "05/14/2024%2009%3A30%20AM";
        QTest::newRow("empty") << "" << "";
    }
    void escape()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(ServiceQuery::escape(text), escaped);
        QCOMPARE(ServiceQuery::unescape(escaped), text);
    }

    // Emptiness depends on type as well as value: the number 0, NaN and the boolean false count as
    // empty, while the texts "0" and "false" are real values and are sent.
    void emptyValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("text");
        QTest::newRow("no value") << QVariant() << true << "";
        QTest::newRow("null text") << QVariant(QString()) << true << "";
        QTest::newRow("empty text") << QVariant(QStringLiteral("")) << true << "";
        QTest::newRow("number 0") << QVariant(0) << true << "";
        QTest::newRow("number 0.0") << QVariant(0.0) << true << "";
        QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << true << "";
        QTest::newRow("false") << QVariant(false) << true << "";
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << false << "0";
        QTest::newRow("text false") << QVariant(QStringLiteral("false")) << false << "false";
        QTest::newRow("blank text") << QVariant(QStringLiteral(" ")) << false << " ";
        QTest::newRow("true") << QVariant(true) << false << "true";
        QTest::newRow("integer") << QVariant(12) << false << "12";
        QTest::newRow("negative") << QVariant(-3) << false << "-3";
        QTest::newRow("fraction") << QVariant(1.1) << false << "1.1";
        // A whole double has to come out without a fraction or an exponent.
        QTest::newRow("whole double") << QVariant(100000.0) << false << "100000";
        QTest::newRow("small double") << QVariant(0.25) << false << "0.25";
    }
    void emptyValues()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, empty);
        QFETCH(QString, text);
        QCOMPARE(ServiceQuery::isEmptyValue(value), empty);
        // In the empty rows the text column is a filler, so it is compared for the others alone.
        if (!empty)
            QCOMPARE(ServiceQuery::valueText(value), text);
        // The value stands between two fixed pairs, so a dropped one must take its key and its "&"
        // with it: a=1 is then followed directly by z=2.
        const QString query = ServiceQuery::buildQuery("get", ServiceValues{{"a", "1"}, {"v", value}, {"z", "2"}});
        QCOMPARE(query, empty ? QStringLiteral("function=get&a=1&z=2")
                              : "function=get&a=1&v=" + ServiceQuery::escape(text) + "&z=2");
    }

    // Pairs appear in the order they were set. Of the values below, promo_code and profile_number
    // are left out as empty, but cd_number stays because its "0" is text.
    void queryText()
    {
        QCOMPARE(AuthenticationUtil::queryFor("locations", {}), QStringLiteral("function=locations"));

        ServiceValues v;
        v.set("brand", AppConfig::BRAND);
        v.set("source", "6I");
        v.set("promo_code", "");
        v.set("profile_number", QVariant());
        v.set("cd_number", "0");
        v.set("pickup_datetime", "05/14/2024 09:30 AM");
        QCOMPARE(AuthenticationUtil::queryFor("rateshop", v),
                 QStringLiteral("function=rateshop&brand=Quorvel&source=6I&cd_number=0"
                                "&pickup_datetime=05/14/2024%2009%3A30%20AM"));
        // Setting a key again keeps its place; the keys themselves are never escaped.
        v.set("brand", "Q R");
        // The blank in this key reaches the query as it is, while the blank in the brand value
        // becomes %20.
        v.set("odd key", "x");
        QCOMPARE(AuthenticationUtil::queryFor("rateshop", v),
                 QStringLiteral("function=rateshop&brand=Q%20R&source=6I&cd_number=0"
                                "&pickup_datetime=05/14/2024%2009%3A30%20AM&odd key=x"));
    }

    // One function name, the one held in AppConfig, switches value escaping off. The same values
    // are sent under a second name to show the difference: {…} and "a b" stay as they are in the
    // first query and become %7B…%7D and a%20b in the second.
    void contentFunctionSendsValuesAsTheyAre()
    {
        const ServiceValues v{{"culture", "US"}, {"guid", AppConfig::guidPlatePassDetails}, {"note", "a b"}};
        QCOMPARE(AuthenticationUtil::queryFor(AppConfig::platePassCsFuntionName, v),
                 QStringLiteral("function=getsitecoretermbyguid&culture=US&guid={014279B4-4A89-4430-9E74-BE5BD9E3043E}"
                                "&note=a b"));
        QCOMPARE(AuthenticationUtil::queryFor("countrydata", v),
                 QStringLiteral("function=countrydata&culture=US&guid=%7B014279B4-4A89-4430-9E74-BE5BD9E3043E%7D"
                                "&note=a%20b"));
    }

    // RFC 2202 test cases whose key and data are text (cases 1, 2 and 5).
    void hmacRfc2202_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("digest");
        // The key is twenty characters of code 0x0b, which have to become exactly twenty key bytes
        // for this digest to come out.
        QTest::newRow("case 1") << QString(20, QChar(0x0b)) << "Hi There"
                                << "B617318655057264E28BC0B6FB378C8EF146BE00";
        QTest::newRow("case 2") << "Jefe" << "what do ya want for nothing?"
                                << "EFFCDF6AE5EB2FA2D27416D5F184DF9C259A7C79";
        // The RFC also lists a digest cut to 96 bits for this case; here all 20 bytes are
        // expected, which makes 40 hex digits.
        QTest::newRow("case 5") << QString(20, QChar(0x0c)) << "Test With Truncation"
                                << "4C1A03424B55E07FE7F27BE1D58BB9324A9A5A04";
    }
    void hmacRfc2202()
    {
        QFETCH(QString, key);
        QFETCH(QString, data);
        QFETCH(QString, digest);
        QCOMPARE(Signer::getAuthorizationHeader(key, data), digest);
    }

    // These signatures fix the result for whole queries. The second query is already escaped, so
    // the signed text is plain ASCII even though the name and the note contain other characters
    // before escaping.
    void pinnedSignature_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("signature");
        QTest::newRow("locations") << "function=locations&brand=Quorvel&source=6I"
                                   << "5DE9FD04B8DDF92403843A7C0A5BCAB1780CD541";
        QTest::newRow("escaped name") << "function=book&first_name=%u0141ukasz&note=100%u20AC"
                                      << "7591B32F482018892AF49D4BB67A6DAFB436B4AF";
    }
    void pinnedSignature()
    {
        QFETCH(QString, query);
        QFETCH(QString, signature);
        // The secret's eight characters are the key bytes; they are not decoded as hexadecimal.
        QCOMPARE(Signer::getAuthorizationHeader("5A3C9E10", query), signature);
        // A key that differs in its last character must change the result, which shows that the
        // whole key takes part.
        QVERIFY(Signer::getAuthorizationHeader("5A3C9E11", query) != signature);
    }

    void headerValue()
    {
        const QString signature = Signer::getAuthorizationHeader("0123ABCD", "function=x");
        // A SHA-1 digest has 20 bytes, written as two uppercase hex digits each.
        QVERIFY(QRegularExpression("^[0-9A-F]{40}$").match(signature).hasMatch());
        // The header value is the key id, a colon and the signature, with no blank between them.
        QCOMPARE(Signer::getAuthorizationHeaderValue(AuthenticationUtil::accessKeyId, signature),
                 "SorvanIPhone:" + signature);
        QCOMPARE(AuthenticationUtil::PLOV_HEADER_NAME, QStringLiteral("PLOV-Authorization"));
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSigning)
#include "tst_signing.moc"
