// Small HTML pages: the brand's mobile site with its policy pages, the social and city
// guide pages the profile links to, and an index of the sandbox's endpoints.

#include "Routes.h"
#include "SandboxContext.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QUrlQuery>

namespace {

// The charset must match the encoding that html() uses for the text.
const QByteArray kHtml = "text/html; charset=utf-8";

// Brand and title are escaped here, but `body` and `siteRoot` go in as they stand. Callers must
// therefore pass finished HTML as the body and escape any value they put into it. `siteRoot`
// carries no trailing slash, since the links add their own.
QString page(const QString& brand, const QString& title, const QString& body, const QString& siteRoot, bool privacyBanner)
{
    // Without the banner this is an empty string, and its marker simply disappears from the page.
    const QString banner = privacyBanner
        ? QStringLiteral("<div class=\"banner\">We have updated our Privacy Policy. <a href=\"%1/PrivacyPolicy.aspx\">Read it</a>"
                         " before you continue.</div>").arg(siteRoot)
        : QString();
    // All five values go into a single arg() call, which replaces the markers in one pass. With
    // chained calls, a "%1" inside the body or title would be taken for a marker and replaced too.
    // For the same reason, a percent sign followed by a digit must not be added to the markup or
    // the style sheet.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<title>%1 - %2</title><style>"
               "body{font-family:DejaVu Sans,Arial,sans-serif;margin:0;color:#222;line-height:1.45;font-size:16px}"
               "header{background:#0b4f8a;color:#fff;padding:12px 16px;font-size:20px;font-weight:bold}"
               "nav{background:#e8eef5;padding:8px 16px;font-size:14px}nav a{margin-right:14px;color:#0b4f8a}"
               "main{padding:8px 16px 24px}h1{font-size:22px;margin:12px 0}h2{font-size:17px;margin:18px 0 6px}"
               ".banner{background:#fff4c2;padding:10px 16px;font-size:14px}"
               "footer{color:#777;font-size:12px;padding:12px 16px;border-top:1px solid #ddd}"
               "</style></head><body>%3<header>%1</header><nav><a href=\"%4/\">Home</a>"
               "<a href=\"%4/GeneralPolicies_Sorvan.aspx?hideprivpopup=true\">Rental Policies</a>"
               "<a href=\"%4/PrivacyPolicy.aspx?hideprivpopup=true\">Privacy</a>"
               "<a href=\"%4/TermsOfUse.aspx?hideprivpopup=true\">Terms of Use</a></nav>"
               "<main><h1>%2</h1>%5</main><footer>&copy; %1 Car Rental. Sample pages of the local sandbox.</footer>"
               "</body></html>\n")
        .arg(brand.toHtmlEscaped(), title.toHtmlEscaped(), banner, siteRoot, body);
}

// The brand is escaped here because page() inserts the body unchanged. The offers and their codes
// are fixed text and not read from the catalogue, so they have to be kept in step with it by hand.
QString homeBody(const QString& brand)
{
    return QStringLiteral(
               "<p>Welcome to %1 on the go. Reserve a car, find a location near you or look up your reservation.</p>"
               "<h2>Reserve a car</h2><p>Choose a pick-up location, your dates and a car class. Rates include "
               "unlimited mileage on most cars.</p>"
               "<h2>Current offers</h2><p>Save at Florida locations with SUNSHINE15, take USD 50 off weekly rentals "
               "with WEEKLY50 and discover Canada with CANADA10.</p>"
               "<h2>Customer service</h2><p>Call 1-800-555-0142 (international +1-405-555-0199), 24 hours a day.</p>")
        .arg(brand.toHtmlEscaped());
}

// Takes no brand, so both mobile sites show the same rules. The text goes to page() as a finished
// body, which means that a character such as & has to be written as an entity here.
QString policiesBody()
{
    return QStringLiteral(
        "<h2>Driver requirements</h2><p>Drivers must be at least 21 years old and hold a driver's licence valid for "
        "the whole rental. Drivers under 25 pay a young driver fee. Licences not printed in the Roman alphabet must "
        "come with an International Driving Permit.</p>"
        "<h2>Methods of payment</h2><p>All major credit cards are accepted at every location. Debit cards are "
        "accepted at many locations with conditions shown on the location's page; a hold is placed on the account "
        "at pick-up. Cash is not accepted at pick-up.</p>"
        "<h2>Fuel</h2><p>Return the car with the fuel level it had at pick-up, or choose the Fuel Purchase Option. "
        "Missing fuel is charged per gallon (per litre in Canada).</p>"
        "<h2>Additional drivers</h2><p>Additional drivers must be present at pick-up and meet the same "
        "requirements. In some states a spouse or domestic partner drives at no charge.</p>"
        "<h2>One-way rentals and travel to Canada</h2><p>One-way rentals between locations are subject to a one-way "
        "fee. Cars rented in the United States may be driven into Canada; rentals returned in another country "
        "require a credit card.</p>"
        "<h2>Grace period</h2><p>Each rental day is 24 hours from the time of pick-up, with a 29-minute grace "
        "period on return.</p>");
}

// Fixed text like policiesBody(), the same for both brands; it speaks of "we" and names neither.
QString privacyBody()
{
    return QStringLiteral(
        "<p>This policy explains which personal information we collect when you rent a car or use our app and web "
        "site, how we use it and the choices you have.</p>"
        "<h2>Information we collect</h2><p>Your name, contact details, driver's licence, payment details and the "
        "details of your rentals. When you allow it, the app uses your device's location to show nearby rental "
        "locations; it is not stored.</p>"
        "<h2>How we use it</h2><p>To make and manage reservations, to provide customer service, to meet legal "
        "obligations and, with your consent, to send you offers by e-mail.</p>"
        "<h2>Your choices</h2><p>You can unsubscribe from e-mail offers at any time with the link in every message "
        "or in your profile. You can ask to see, correct or delete your information by contacting customer "
        "service.</p>"
        "<h2>Security</h2><p>We protect your information with technical and organisational measures and keep it "
        "only as long as needed for the purposes above.</p>");
}

// Unlike the other two policy texts, this one names the brand, so it has to escape it before
// page() takes the result as it is.
QString termsBody(const QString& brand)
{
    return QStringLiteral(
               "<p>By using the %1 app and web site you agree to these terms.</p>"
               "<h2>Reservations</h2><p>Rates shown are estimates based on the information you provide; the final "
               "charges are set out in the rental agreement signed at pick-up.</p>"
               "<h2>Acceptable use</h2><p>You may use the app only to make and manage your own reservations and to "
               "look up information about our services.</p>"
               "<h2>Liability</h2><p>The content is provided as is. We are not liable for indirect damages arising "
               "from the use of the app, as far as the law allows.</p>"
               "<h2>Changes</h2><p>We may change these terms; the version shown here applies from its date of "
               "publication.</p>")
        .arg(brand.toHtmlEscaped());
}

// The status is Ok unless the caller gives another, so an error page has to pass its own; the text
// alone doesn't change it.
QHttpServerResponse html(const QString& text, QHttpServerResponder::StatusCode status = QHttpServerResponder::StatusCode::Ok)
{
    return QHttpServerResponse(kHtml, text.toUtf8(), status);
}

// The pages of one brand's mobile site under `prefix`.
void registerMobileSite(QHttpServer& server, const SandboxContext& context, const QString& prefix, const QString& brand)
{
    // The navigation links are absolute, built from the origin and this site's prefix, so each
    // brand's pages lead back to its own site. For the prefix "/mobile" the Home link is the
    // origin followed by "/mobile/".
    const QString root = context.origin + prefix;
    // The banner shows unless the query says hideprivpopup=true, in any case. A missing parameter
    // gives an empty value, which differs from "true", so a plain address shows the banner; so
    // does hideprivpopup=1. The policy links in page() carry the parameter, while the Home link
    // doesn't, so going home brings the banner back.
    auto bannerWanted = [](const QHttpServerRequest& request) {
        return QUrlQuery(request.url()).queryItemValue(QStringLiteral("hideprivpopup")).compare(QLatin1String("true"), Qt::CaseInsensitive) != 0;
    };
    // The handlers copy the root, the brand and the small test. They run long after this function
    // has returned, when references to its locals would be dead.
    auto home = [root, brand, bannerWanted](const QHttpServerRequest& request) {
        return html(page(brand, QStringLiteral("Mobile"), homeBody(brand), root, bannerWanted(request)));
    };
    // The address is registered with and without the final slash, so that both forms reach the
    // home page. No method is given on the routes of this site, in contrast to the GET-only routes
    // further down.
    server.route(prefix, home);
    server.route(prefix + QStringLiteral("/"), home);
    server.route(prefix + QStringLiteral("/<arg>"), [root, brand, bannerWanted](const QString& name, const QHttpServerRequest& request) {
        const bool banner = bannerWanted(request);
        // Page names are compared without regard to case, so "generalpolicies_sorvan.aspx" works
        // as well. Both brands answer to the same file names.
        if (name.compare(QLatin1String("GeneralPolicies_Sorvan.aspx"), Qt::CaseInsensitive) == 0)
            return html(page(brand, QStringLiteral("Rental Policies"), policiesBody(), root, banner));
        // The privacy page never shows the banner, whatever the query says, since the banner only
        // asks the visitor to open this page.
        if (name.compare(QLatin1String("PrivacyPolicy.aspx"), Qt::CaseInsensitive) == 0)
            return html(page(brand, QStringLiteral("Privacy Policy"), privacyBody(), root, false));
        if (name.compare(QLatin1String("TermsOfUse.aspx"), Qt::CaseInsensitive) == 0)
            return html(page(brand, QStringLiteral("Terms of Use"), termsBody(brand), root, banner));
        // An unknown name gets a full page with the navigation, so the visitor can go on from
        // there, but with status 404 so that a program can tell it from a real page.
        return html(page(brand, QStringLiteral("Page not found"), QStringLiteral("<p>The page you asked for does not exist.</p>"), root, false),
                    QHttpServerResponder::StatusCode::NotFound);
    });
}

} // namespace

// The context is only read while the routes are being registered; the handlers keep copies of the
// finished strings. Its origin and root must be set before this call, and later changes to them
// won't reach the pages.
void registerPageRoutes(QHttpServer& server, SandboxContext& context)
{
    registerMobileSite(server, context, QStringLiteral("/mobile"), QStringLiteral("Quorvel"));
    registerMobileSite(server, context, QStringLiteral("/sibling-mobile"), QStringLiteral("Sorvan"));

    // The social, city guide and index pages have no navigation of their own and borrow that of
    // the first mobile site through this root.
    const QString mobile = context.origin + QStringLiteral("/mobile");
    server.route(QStringLiteral("/social/<arg>"), QHttpServerRequest::Method::Get, [mobile](const QString& network) {
        // Any name in the address is accepted, and only its first letter is raised: "example"
        // gives "Quorvel on Example". The name comes from the request and is put in unescaped
        // here, because page() escapes the title.
        const QString title = QStringLiteral("Quorvel on %1").arg(network.left(1).toUpper() + network.mid(1));
        return html(page(QStringLiteral("Quorvel"), title,
                         QStringLiteral("<p>News, road-trip ideas and offers from Quorvel. Follow us for the latest deals.</p>"),
                         mobile, false));
    });
    // Both addresses get the same handler and so the same page. The capture copies `mobile`, as
    // the handlers outlive this function.
    for (const char* path : {"/cityguide", "/sibling-cityguide"}) {
        server.route(QString::fromLatin1(path), QHttpServerRequest::Method::Get, [mobile] {
            return html(page(QStringLiteral("Quorvel"), QStringLiteral("City Guide"),
                             QStringLiteral("<h2>Orlando</h2><p>Theme parks, springs and the Space Coast within an hour's drive.</p>"
                                            "<h2>Toronto</h2><p>Niagara Falls is 90 minutes away by car along the QEW.</p>"
                                            "<h2>San Francisco</h2><p>Drive the coast south on Highway 1 to Big Sur.</p>"),
                             mobile, false));
        });
    }
    // The list is put together once, at registration. `context.root` is escaped here since page()
    // leaves the body alone. The links in the list are relative to the host, unlike those of the
    // navigation, which contain the origin. The two sample pictures work only while the catalogue
    // has a vehicle with the image "economy" and a deal with the picture "sunshine".
    const QString index = QStringLiteral(
                              "<p>The local sandbox service of the Quorvel app.</p><ul>"
                              "<li>Rental web service: POST <code>%1?function=NAME&amp;...</code>, signed</li>"
                              "<li><a href=\"/mobile/\">Mobile site</a></li>"
                              "<li>Pictures: <a href=\"/images/vehicles/economy.png\">/images/vehicles/&lt;name&gt;.png</a>, "
                              "<a href=\"/images/deals/sunshine.png\">/images/deals/&lt;name&gt;.png</a></li>"
                              "<li><a href=\"/analytics/hits\">Analytics hits</a></li></ul>")
                              .arg(context.root.toHtmlEscaped());
    server.route(QStringLiteral("/"), QHttpServerRequest::Method::Get, [index, mobile] {
        return html(page(QStringLiteral("Quorvel"), QStringLiteral("Sandbox"), index, mobile, false));
    });
}
