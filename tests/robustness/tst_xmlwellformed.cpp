// The XML model and `xmllint --noout` must agree on whether each text of a corpus is
// well-formed: hand-written texts, every truncation of a real reply, odd encodings, an entity
// bomb and a 50 MB reply. Where the two differ on purpose, the case says so, with the reason,
// and both answers are still checked.
#include "platform/xml/XmlElement.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

enum class Verdict { WellFormed, Malformed };

struct Case {
    QByteArray bytes;
    // Set only where the model and xmllint differ on purpose.
    std::optional<Verdict> xmllintDiffers;
    const char* reason = nullptr;
};

// The byte order comes from the encoding argument and not from the machine, so the same bytes are
// built everywhere. Without the mark, a parser has to find the encoding from the first characters
// or the declaration.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding, bool mark)
{
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder(text);
}

// Copies the bytes as they stand and converts nothing, so callers also use it for UTF-8,
// windows-1252 and Shift_JIS texts. It stops at the first NUL; texts that contain one must use the
// QByteArray constructor with an explicit length.
QByteArray latin1(const char* text) { return QByteArray(text); }

// A "locations" reply of about `bytes` bytes.
QByteArray bigReply(qsizetype bytes)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LocationsResponse status=\"ok\"><Locs>\n";
    // The loop ends only once the size is reached, so the result is never shorter than asked and
    // overshoots by at most one row and the end tags. A row is about 250 bytes, so 1024 spare
    // bytes avoid a late reallocation of the whole buffer.
    out.reserve(bytes + 1024);
    for (int i = 0; out.size() < bytes; ++i) {
        // Each row holds an entity reference, a raw two-byte UTF-8 letter and a character
        // reference, so decoding and reference handling run all through the text and not just at
        // its start.
        out += "<Loc Code=\"C" + QByteArray::number(i) + "\" Name=\"LOCATION NUMBER " + QByteArray::number(i)
            + " &amp; SONS\" CountryName=\"UNITED STATES\" StateName=\"Florida\" State=\"FL\" City=\"Tampa\" "
              "Addr1=\"5503 W Spruce St\" ZIP=\"33607\" Phone=\"(813) 555-0100\" Lat=\"27.97\" Long=\"-82.53\" "
              "Descr=\"Caf\xC3\xA9 &#x20AC; counter\"/>\n";
    }
    out += "</Locs></LocationsResponse>\n";
    return out;
}

// Builds a text of under one kilobyte that stands for gigabytes. Each entity is ten references to
// the one before: lol1 gives 10 times "lol", lol2 gives 100 times, and lol9 gives 10^9 times,
// about 3 billion characters.
QByteArray billionLaughs()
{
    QByteArray out = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    QByteArray previous = "lol";
    for (int i = 1; i <= 9; ++i) {
        const QByteArray name = "lol" + QByteArray::number(i);
        out += "<!ENTITY " + name + " \"" + QByteArray("&" + previous + ";").repeated(10) + "\">\n";
        previous = name;
    }
    // After the loop previous is "lol9", so this single reference sets off the whole expansion.
    // Without it the entities would only be declared, never expanded.
    out += "]>\n<lolz>&" + previous + ";</lolz>\n";
    return out;
}

} // namespace

// Makes Verdict known to Qt's meta-type system for the addColumn and QFETCH calls below. The macro
// has to stand outside any namespace, after the type is declared.
Q_DECLARE_METATYPE(Verdict)

class TestXmlWellFormed : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_xmllint;
    // Gives each text its own file name, so no case reads what an earlier one wrote. The files
    // stay until m_dir is destroyed with the test object, which lets a failure be looked into only
    // while the test runs.
    int m_written = 0;

    QString write(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("case%1.xml").arg(m_written++));
        QFile f(path);
        // A write failure must end the run: xmllint would exit with an error on a missing or short
        // file, and that would count as "malformed" and could pass for agreement. The file is
        // closed when f goes out of scope, so all bytes are on disk before the path reaches
        // xmllint.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    Verdict xmllint(const QString& path)
    {
        QProcess p;
        p.start(m_xmllint, {QStringLiteral("--noout"), QStringLiteral("--nonet"), path});
        // The two minutes are an upper bound for one text, the 50 MB reply included. A program
        // that cannot be started, hangs or crashes has given no verdict, so the run is aborted
        // rather than the case marked malformed.
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
            qFatal("xmllint did not finish on %s", qPrintable(path));
        // Only the exit code counts. Things xmllint merely warns about on its error output, with
        // exit code 0, are therefore well-formed here.
        return p.exitCode() == 0 ? Verdict::WellFormed : Verdict::Malformed;
    }

    // Decoding is inside the try block along with parsing, so a text in a wrong or unknown
    // encoding counts as malformed, just as it does for xmllint. Only XmlParseError is turned into
    // a verdict; any other exception leaves the function. The error text is written only for a
    // malformed input and otherwise left as it was.
    static Verdict model(const QByteArray& bytes, QString* error = nullptr)
    {
        try {
            XmlElement::parse(XmlElement::decode(bytes));
            return Verdict::WellFormed;
        } catch (const XmlParseError& e) {
            if (error)
                *error = e.message();
            return Verdict::Malformed;
        }
    }

    // Verdicts are compared through these words so that a failed QCOMPARE prints them; for C
    // strings QCOMPARE compares the text, not the pointers.
    static const char* name(Verdict v) { return v == Verdict::WellFormed ? "well-formed" : "malformed"; }

    // Returns a failure text, or an empty one when the case holds.
    QString check(const QByteArray& bytes, std::optional<Verdict> xmllintDiffers = std::nullopt)
    {
        QString error;
        const Verdict ours = model(bytes, &error);
        const Verdict theirs = xmllint(write(bytes));
        // With no stated difference xmllint must give the model's own answer, whatever that is. A
        // caller that needs a certain verdict has to compare model() itself, since two equal wrong
        // answers pass here.
        const Verdict expectedTheirs = xmllintDiffers ? *xmllintDiffers : ours;
        // The model gives the very answer that was reserved for xmllint, so the stated difference
        // no longer exists. This fails even when xmllint answers as expected, which keeps an
        // outdated exception from staying in the table.
        if (xmllintDiffers && *xmllintDiffers == ours)
            return QStringLiteral("expected a difference, but both say %1").arg(name(ours));
        if (theirs != expectedTheirs)
            return QStringLiteral("model: %1 (%2), xmllint: %3").arg(name(ours), error, name(theirs));
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        QVERIFY2(!m_xmllint.isEmpty(), "xmllint is missing (Debian package libxml2-utils)");
    }

    void handWritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Verdict>("ours");
        QTest::addColumn<QString>("differs"); // why xmllint answers otherwise, or empty
        // The verdict in a row is always the model's. A non-empty differs text means that xmllint
        // must give the opposite one; the text itself is only there for the reader.
        auto row = [](const char* tag, const QByteArray& bytes, Verdict ours, const char* differs = "") {
            QTest::newRow(tag) << bytes << ours << QString::fromLatin1(differs);
        };
        const Verdict ok = Verdict::WellFormed, bad = Verdict::Malformed;
        row("one root", "<a x=\"1\"><b/></a>", ok);
        row("declaration, comment, PI", "<?xml version=\"1.0\"?><!-- c --><?pi x?><a/><!-- after -->", ok);
        // The last reference lies above U+FFFF, so in a QString it becomes two code units, a
        // surrogate pair.
        row("character references", "<a t=\"&lt;&amp;&#233;\">&gt;&#x20AC;&#x1F697;</a>", ok);
        // The &amp; inside the entity value is kept as written and resolved only when the entity
        // is used, so &e; gives "x&y" and not a stray ampersand.
        row("internal entity", "<!DOCTYPE a [<!ENTITY e \"x&amp;y\">]><a b=\"&e;\">&e;</a>", ok);
        row("entity with markup", "<!DOCTYPE a [<!ENTITY e \"<b/>\">]><a>&e;</a>", ok);
        // 5000 characters is above 4096, the default entityExpansionLimit of QXmlStreamReader.
        // Size alone does not make a text malformed.
        row("entity of 5000 characters", "<!DOCTYPE a [<!ENTITY e \"" + QByteArray(5000, 'x') + "\">]><a>&e;</a>", ok);
        row("CDATA", "<a><![CDATA[<x>&]]></a>", ok);
        row("namespaces", "<p:a xmlns:p=\"u\" p:x=\"1\"><b xmlns=\"v\"/></p:a>", ok);
        // This row and the one with two prefixes break the namespace rules but not those of XML
        // itself: there a colon is an ordinary name character, and p:x and q:x are different names
        // although both mean x in "u".
        row("undeclared prefix", "<x:a y:b=\"1\"/>", ok);
        row("same local name, two prefixes", "<a xmlns:p=\"u\" xmlns:q=\"u\" p:x=\"1\" q:x=\"2\"/>", ok);
        row("version 1.1", "<?xml version=\"1.1\"?><a/>", ok);
        // Together with the 258-level row this fixes both sides of the nesting limit. The XML
        // grammar has no such limit, so a change of the model's depth would break the agreement
        // with xmllint at exactly this edge.
        row("257 levels", QByteArray("<a>").repeated(257) + QByteArray("</a>").repeated(257), ok);
        row("white space around", " \n\t<a/>\r\n ", ok);
        row("stray ampersand", "<a>fish & chips</a>", bad);
        row("ampersand in attribute", "<a x=\"&\"/>", bad);
        row("reference without semicolon", "<a>&amp</a>", bad);
        row("undeclared entity", "<a>&nbsp;</a>", bad);
        row("undeclared entity in attribute", "<a x=\"&foo;\"/>", bad);
        row("recursive entity", "<!DOCTYPE a [<!ENTITY e \"&e;\">]><a>&e;</a>", bad);
        row("duplicate attribute", "<a x=\"1\" x=\"2\"/>", bad);
        row("duplicate namespace declaration", "<a xmlns:p=\"u\" xmlns:p=\"v\"/>", bad);
        row("several roots", "<a/><b/>", bad);
        row("text after root", "<a/>tail", bad);
        row("text before root", "head<a/>", bad);
        row("document type after root", "<a/><!DOCTYPE a>", bad);
        row("two document types", "<!DOCTYPE a><!DOCTYPE a><a/>", bad);
        // With a space in front, <?xml is no longer a declaration but a processing instruction,
        // and that target name is reserved.
        row("declaration not first", " <?xml version=\"1.0\"?><a/>", bad);
        row("version 2.0", "<?xml version=\"2.0\"?><a/>", bad);
        row("second encoding", "<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"UTF-8\"?><a/>", bad);
        row("standalone before encoding", "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?><a/>", bad);
        row("standalone maybe", "<?xml version=\"1.0\" standalone=\"maybe\"?><a/>", bad);
        row("full declaration", "<?xml version='1.0' encoding='UTF-8' standalone='no' ?><a/>", ok);
        row("mismatched end", "<a></b>", bad);
        row("less-than in attribute", "<a x=\"<\"/>", bad);
        row("double hyphen in comment", "<a><!-- a -- b --></a>", bad);
        row("CDATA end in text", "<a>x]]>y</a>", bad);
        row("control character", "<a>\x01</a>", bad);
        // Writing a character as a reference does not make it allowed: NUL and lone surrogates
        // stay forbidden in this form too.
        row("NUL reference", "<a>&#0;</a>", bad);
        row("surrogate reference", "<a>&#xD800;</a>", bad);
        row("name starting with a digit", "<1a/>", bad);
        // The bytes are U+0300, which may appear inside a name but not begin it.
        row("attribute name starting with a combining mark", "<a \xCC\x80=\"1\"/>", bad);
        row("attribute name with C1 control", "<a \xC2\x80=\"1\"/>", bad);
        row("processing instruction target", "<a><?~m x?></a>", bad);
        row("258 levels", QByteArray("<a>").repeated(258) + QByteArray("</a>").repeated(258), bad);
        row("empty", "", bad);
        row("only white space", "  \n ", bad);
        // Where the two differ on purpose.
        row("two colons in a name", "<a:b:c xmlns:a=\"u\"/>", bad,
            "names are read as namespace names (Qt's tokenizer); the service uses none");
        row("leading colon", "<:a/>", bad, "names are read as namespace names (Qt's tokenizer)");
        // The bytes are U+0133, a letter that only the newer tables allow in a name.
        row("letter of the newer name tables", "<\xC4\xB3/>", bad,
            "Qt checks names beyond ASCII against the older edition's letter tables");
        // Since the external subset might declare e, the missing declaration is not a
        // well-formedness error for a parser that does not read it, and xmllint accepts the text.
        row("reference with an external subset", "<!DOCTYPE a SYSTEM \"none.dtd\"><a>&e;</a>", bad,
            "external subsets are never read, and text that cannot be expanded is refused, not dropped");
        row("less-than in a system literal", "<!DOCTYPE a [<!ENTITY e SYSTEM \"<x>\">]><a/>", bad,
            "Qt's reader of the document type refuses it; the service sends no document types");
        row("version without digits", "<?xml version=\"1.\"?><a/>", bad,
            "xmllint only warns about a version that is no VersionNum");
        // The explicit length of 6 keeps the two NUL bytes; without it the array would end after
        // the root and test nothing new.
        row("NUL after the root", QByteArray("<a/>\0\0", 6), bad, "xmllint stops reading at a NUL byte");
        row("fragment in a system identifier", "<!DOCTYPE a [<!ENTITY e SYSTEM \"x#y\">]><a/>", ok,
            "a fragment there is an error a processor may ignore; libxml2 stops on it");
        // Each level multiplies by ten: a is 10 characters, b 100, c 1,000 and d 10,000, far below
        // the model's limit.
        const QByteArray tenThousand = "<!DOCTYPE a [<!ENTITY a \"xxxxxxxxxx\"><!ENTITY b \"" + QByteArray("&a;").repeated(10)
            + "\"><!ENTITY c \"" + QByteArray("&b;").repeated(10) + "\"><!ENTITY d \"" + QByteArray("&c;").repeated(10)
            + "\">]><a>&d;</a>";
        row("nested entities of 10,000 characters", tenThousand, ok,
            "libxml2 2.9 takes this amplification for a loop; the model bounds expansion by size");
        // 3000 references to 4000 characters make 12 million, just over the limit of 10 million,
        // from a text of about 13 KB. No entity is nested, so a check on depth alone would not
        // stop it.
        const QByteArray quadratic = "<!DOCTYPE a [<!ENTITY e \"" + QByteArray(4000, 'A') + "\">]><a>"
            + QByteArray("&e;").repeated(3000) + "</a>";
        row("quadratic blow-up", quadratic, bad,
            "the model refuses entities that expand to more than 10 million characters in all");
    }
    void handWritten()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Verdict, ours);
        QFETCH(QString, differs);
        QString error;
        // Fixes the model's answer before the comparison with xmllint; check() alone would also
        // pass if both changed together.
        QCOMPARE(name(model(bytes, &error)), name(ours));
        if (ours == Verdict::Malformed)
            QVERIFY2(error.startsWith(QStringLiteral("Malformed XML")), qPrintable(error));
        const Verdict other = ours == Verdict::WellFormed ? Verdict::Malformed : Verdict::WellFormed;
        const QString failure = check(bytes, differs.isEmpty() ? std::nullopt : std::optional<Verdict>(other));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Verdict>("ours");
        const Verdict ok = Verdict::WellFormed, bad = Verdict::Malformed;
        // The characters take two, three and four bytes in UTF-8, and the last takes a surrogate
        // pair in UTF-16, so each sequence length is decoded at least once.
        const QString text = QStringLiteral("<a n=\"\u00E9\u20AC\">\U0001F697 caf\u00E9</a>");
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << ok;
        QTest::newRow("UTF-16LE with mark") << utf16(text, QStringConverter::Utf16LE, true) << ok;
        QTest::newRow("UTF-16BE with mark") << utf16(text, QStringConverter::Utf16BE, true) << ok;
        // The zero byte after each ASCII character shows the byte order, and the declaration
        // confirms UTF-16. The next row has no declaration, so the text falls under the UTF-8
        // default and is refused.
        QTest::newRow("UTF-16LE, declared, no mark")
            << utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + text, QStringConverter::Utf16LE, false) << ok;
        QTest::newRow("UTF-16LE, no mark, no declaration") << utf16(text, QStringConverter::Utf16LE, false) << bad;
        // The mark outranks the declaration here. The two rows after it are the reverse: the bytes
        // are plainly not UTF-16, so the label is an error.
        QTest::newRow("UTF-16 mark, declared UTF-8")
            << utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + text, QStringConverter::Utf16LE, true) << ok;
        QTest::newRow("UTF-8 labelled UTF-16") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>") << bad;
        QTest::newRow("UTF-8 mark, labelled UTF-16") << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>") << bad;
        QTest::newRow("Latin-1 declared") << latin1("<?xml version='1.0' encoding='ISO-8859-1'?><a n=\"\xE9\">\xFC</a>") << ok;
        QTest::newRow("Latin-1 undeclared") << latin1("<a n=\"\xE9\"/>") << bad;
        QTest::newRow("windows-1252 declared") << latin1("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80</a>") << ok;
        // The last byte of the second character, 0x7B, is "{" in ASCII, so bytes cannot be taken
        // one by one.
        QTest::newRow("Shift_JIS declared") << latin1("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>\x93\xfa\x96\x7b</a>") << ok;
        QTest::newRow("ASCII with an 8-bit byte") << latin1("<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a>\xE9</a>") << bad;
        QTest::newRow("lower-case utf-8") << latin1("<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xC3\xA9</a>") << ok;
        QTest::newRow("unknown encoding") << latin1("<?xml version=\"1.0\" encoding=\"nonsense\"?><a/>") << bad;
        QTest::newRow("empty encoding name") << latin1("<?xml version=\"1.0\" encoding=\"\"?><a/>") << bad;
        // QStringConverter accepts "System" as a name for the machine's local encoding. If it got
        // through, the verdict would depend on where the test runs.
        QTest::newRow("Qt's System encoding") << latin1("<?xml version=\"1.0\" encoding=\"System\"?><a/>") << bad;
        QTest::newRow("invalid UTF-8") << latin1("<a>\xFF\xFE</a>") << bad;
        // C0 AF spells "/" (0x2F) in two bytes where one is enough, which UTF-8 forbids.
        QTest::newRow("overlong UTF-8") << latin1("<a>\xC0\xAF</a>") << bad;
        // The six bytes are D83D and DE17 encoded separately; UTF-8 must write that pair as one
        // four-byte sequence.
        QTest::newRow("UTF-8 of a surrogate pair") << latin1("<a>\xED\xA0\xBD\xED\xB8\x97</a>") << bad;
        QTest::newRow("cut UTF-8 sequence") << latin1("<a>\xE2\x82</a>") << bad;
        // The first two bytes equal the UTF-16LE mark, so looking at those alone would read this
        // as UTF-16 followed by NULs. The length of 20 is needed because of the zero bytes.
        QTest::newRow("UTF-32 mark") << QByteArray("\xFF\xFE\0\0<\0\0\0a\0\0\0/\0\0\0>\0\0\0", 20) << bad;
        // Only the first mark belongs to the encoding. The second is the character U+FEFF, which
        // counts as text before the root.
        QTest::newRow("two UTF-8 marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF<a/>") << bad;
        QTest::newRow("two UTF-16 marks") << QByteArray("\xFF\xFE\xFF\xFE<\0a\0/\0>\0", 12) << bad;
        // Correct UTF-8, but U+FFFE is not a character XML allows.
        QTest::newRow("U+FFFE") << latin1("<a>\xEF\xBF\xBE</a>") << bad;
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Verdict, ours);
        QCOMPARE(name(model(bytes)), name(ours));
        const QString failure = check(bytes);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // Every prefix of a real reply is malformed (except the whole), and both say so.
    void truncations()
    {
        QFile f(QStringLiteral(QUORVEL_SEED_DIR "/reply_locations.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray reply = f.readAll();
        // Keeps an empty or stub file from passing with hardly any prefixes tried.
        QVERIFY(reply.size() > 500);
        QStringList failures;
        // Starts at the empty text and includes the whole reply. Each length costs one file and
        // one xmllint process, so the running time grows with the size of the seed.
        for (qsizetype n = 0; n <= reply.size(); ++n) {
            const QString failure = check(reply.left(n));
            if (!failure.isEmpty())
                failures << QStringLiteral("first %1 bytes: %2").arg(n).arg(failure);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
        // The loop only asks for agreement; these two lines fix the verdicts. Three bytes are cut
        // so that the final ">" is lost even if the file ends in a line break.
        QCOMPARE(name(model(reply.left(reply.size() - 3))), "malformed");
        QCOMPARE(name(model(reply)), "well-formed");
    }

    // Damage of one kind, at every element of a real reply.
    void damagedReplies_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        // The match is a closing quote and the space after it, so the ampersand lands between
        // attributes. In the next row the reference goes before the quote and so inside the value.
        QTest::newRow("stray ampersand") << QByteArray("\" ") << QByteArray("\" & ");
        QTest::newRow("undeclared entity") << QByteArray("\" ") << QByteArray("&reg;\" ");
        // Works only where the matched element also has a Name attribute, which the added one then
        // repeats.
        QTest::newRow("duplicate attribute") << QByteArray(" Code=") << QByteArray(" Name=\"x\" Code=");
        QTest::newRow("second root") << QByteArray("</LocationsResponse>") << QByteArray("</LocationsResponse><Locs/>");
        QTest::newRow("text after root") << QByteArray("</LocationsResponse>") << QByteArray("</LocationsResponse>.");
        QTest::newRow("unclosed element") << QByteArray("/>") << QByteArray(">");
    }
    void damagedReplies()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFile f(QStringLiteral(QUORVEL_SEED_DIR "/reply_locations.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray reply = f.readAll();
        QStringList failures;
        int damaged = 0;
        // Each round damages one place in a fresh copy, so every text has a single fault and no
        // damage hides another.
        for (qsizetype at = reply.indexOf(from); at >= 0; at = reply.indexOf(from, at + 1)) {
            QByteArray bytes = reply;
            bytes.replace(at, from.size(), to);
            ++damaged;
            QCOMPARE(name(model(bytes)), "malformed");
            const QString failure = check(bytes);
            if (!failure.isEmpty())
                failures << QStringLiteral("at %1: %2").arg(at).arg(failure);
        }
        // Without a match the loop would not run and the test would pass with nothing checked.
        QVERIFY(damaged > 0);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    // The committed seeds of the XML fuzz targets.
    void seeds()
    {
        const QDir dir(QStringLiteral(QUORVEL_SEED_DIR));
        const QStringList files = dir.entryList(QDir::Files);
        // No verdict is stored for the seeds, only agreement is asked for; an empty folder would
        // pass without this line.
        QVERIFY(files.size() >= 5);
        QStringList failures;
        for (const QString& file : files) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString failure = check(f.readAll());
            if (!failure.isEmpty())
                failures << file + QLatin1String(": ") + failure;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    void entityBomb()
    {
        const QByteArray bomb = billionLaughs();
        QElapsedTimer timer;
        timer.start();
        QString error;
        QCOMPARE(name(model(bomb, &error)), "malformed");
        // A guard against the expansion (which takes far longer), not a speed goal.
        QVERIFY2(timer.elapsed() < 2 * TestSupport::replyLimitMs(), "the bomb took too long to refuse");
        // Shows that the bomb was refused for its expansion and not for some other error in the
        // text. xmllint runs only after the time has been read, so its share does not count.
        QVERIFY2(error.contains(QStringLiteral("expand")), qPrintable(error));
        const QString failure = check(bomb);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void fiftyMegabyteReply()
    {
        const QByteArray reply = bigReply(50 * 1024 * 1024);
        QVERIFY(reply.size() >= 50 * 1024 * 1024);
        const QString failure = check(reply);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const XmlElement root = XmlElement::parse(XmlElement::decode(reply));
        const XmlElement locs = root.child(QStringLiteral("Locs"));
        // At about 250 bytes a row, 50 MB hold some 200,000 rows, so half of them missing would
        // show.
        QVERIFY(locs.childCount() > 100000);
        QCOMPARE(locs.childAt(7).attribute(QStringLiteral("Descr")), QStringLiteral("Caf\u00E9 \u20AC counter"));
        // Cut short by one byte, it is refused by both.
        const QString cut = check(reply.left(reply.size() - 2));
        // The two bytes taken off are the final newline and the ">" before it. Losing the newline
        // alone would leave the reply well-formed.
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }
};


// No window system is needed, only a QCoreApplication. The include after it brings in the
// meta-object code, as a Q_OBJECT class in a .cpp file requires.
QTEST_GUILESS_MAIN(TestXmlWellFormed)
#include "tst_xmlwellformed.moc"
