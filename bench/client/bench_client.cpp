// Builds and signs a typical rate-shop query, and parses a reply of about 1 MB.
#include "config/AppConfig.h"
#include "platform/http/ServiceQuery.h"
#include "utils/ReplyEnvelope.h"

#include <benchmark/benchmark.h>

namespace {

// The values include a wildcard car type, empty strings and one non-ASCII letter, so the query
// builder gets more than plain text. The benchmark calls this once, before its timed loop.
ServiceValues rateShopValues()
{
    ServiceValues v;
    v.set("brand", AppConfig::BRAND);
    v.set("source", "6I");
    v.set("pickup_loc", "MCO");
    v.set("pickup_datetime", "05/14/2024 09:30 AM");
    v.set("return_loc", "MCO");
    v.set("return_datetime", "05/21/2024 09:30 AM");
    v.set("car_type", "*");
    v.set("promo_code", "");
    v.set("cd_number", "");
    v.set("profile_number", QString::fromUtf8("\u0141K-2024"));
    return v;
}

// A rate-shop reply of the given size with vehicles, rates and charges.
QString largeReply(qsizetype targetBytes)
{
    // size() counts UTF-16 units, but this text is all ASCII, so the count equals its UTF-8 bytes.
    // The size is checked before each append, so the result can pass the target by up to one
    // vehicle plus the closing tags.
    QString text = QStringLiteral("<RateShopResponse status=\"ok\"><Vehicles>");
    int i = 0;
    while (text.size() < targetBytes) {
        // One arg() call replaces all four %1 markers: vehicle 7 gets Model 7, InetID 7 and
        // TransactionID T7.
        text += QStringLiteral(
                    "<Vehicle Type=\"Intermediate %1\" SIPP=\"ICAR\" Make=\"Make\" Model=\"Model %1\" PsgCount=\"5\" "
                    "LuggCount=\"3\" Image=\"/images/icar.png\"><Rate Amount=\"45.50\" Currency=\"USD\" "
                    "Culture=\"en-US\" Descr=\"Daily\" RateDescr=\"Best rate\" Total=\"318.50\" InetID=\"%1\" "
                    "TransactionID=\"T%1\" CCRequired=\"false\"><Charges><Charge a=\"Tax\" b=\"12.00\" c=\"USD\"/>"
                    "<Charge a=\"Fee\" b=\"4.50\" c=\"USD\"/></Charges><Incrementals><Incremental a=\"GPS\" "
                    "b=\"9.99\"/></Incrementals></Rate></Vehicle>\n")
                    .arg(i++);
    }
    text += QStringLiteral("</Vehicles></RateShopResponse>");
    return text;
}

void BM_BuildAndSignRateShop(benchmark::State& state)
{
    const ServiceValues values = rateShopValues();
    for (auto _ : state) {
        const QString query = ServiceQuery::buildQuery("rateshop", values);
        // DoNotOptimize keeps the compiler from dropping a signature that nothing else reads.
        benchmark::DoNotOptimize(ServiceQuery::sign("5A3C9E10", query));
    }
}
BENCHMARK(BM_BuildAndSignRateShop);

void BM_ParseLargeReply(benchmark::State& state)
{
    const QString reply = largeReply(1024 * 1024);
    for (auto _ : state) {
        const ReplyEnvelope envelope = ReplyEnvelope::parse(reply);
        benchmark::DoNotOptimize(envelope.root.child("Vehicles").childCount());
    }
    // The UTF-8 copy is made after the loop, so it is not timed; iterations times bytes gives the
    // library a throughput to print.
    state.SetBytesProcessed(state.iterations() * reply.toUtf8().size());
}
BENCHMARK(BM_ParseLargeReply)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
