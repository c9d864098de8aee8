// The reply envelope of every service reply: it must refuse exactly the texts the strict XML
// model refuses (the empty text aside, which is a reply without status "ok"), read the
// status, error message and code the document holds, and throw nothing but XmlParseError.
// Links: quorvel
#include "FuzzSupport.h"

#include "utils/ReplyEnvelope.h"

namespace {

void check(const QString& text)
{
    const std::optional<XmlElement> strict = FuzzSupport::strictParse(text);
    std::optional<ReplyEnvelope> envelope;
    try {
        envelope = ReplyEnvelope::parse(text);
    } catch (const XmlParseError&) {
    } catch (...) {
        FuzzSupport::fail("the envelope throws something else than XmlParseError", text);
    }
    if (text.isEmpty()) {
        FUZZ_CHECK(envelope && !envelope->ok && envelope->root.isNull(), QString());
        return;
    }
    FUZZ_CHECK(envelope.has_value() == strict.has_value(),
               (envelope ? QStringLiteral("accepted what the strict model refuses:\n")
                         : QStringLiteral("refused what the strict model accepts:\n"))
                   + text);
    if (!envelope)
        return;
    FUZZ_CHECK(envelope->root.isEquivalent(*strict), text);
    FUZZ_CHECK(envelope->ok == (strict->attribute(QStringLiteral("status")) == QLatin1String("ok")), text);
    const XmlElement error = strict->child(QStringLiteral("error"));
    FUZZ_CHECK(envelope->errorMsg == error.attribute(QStringLiteral("msg")), text);
    FUZZ_CHECK(envelope->errorCode == error.attribute(QStringLiteral("code")), text);
    FUZZ_CHECK(!envelope->errorMsg.isNull() && !envelope->errorCode.isNull(), text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    check(FuzzSupport::replyText(bytes));
    check(QString::fromUtf8(bytes));
    return 0;
}
