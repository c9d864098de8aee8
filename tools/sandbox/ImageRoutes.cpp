// Vehicle and deal pictures, drawn by the sandbox with QPainter and served as PNG.

#include "Routes.h"
#include "SandboxContext.h"

#include <QBuffer>
#include <functional>
#include <QHash>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The lookup is exact and case-sensitive. registerImageRoutes() calls this only with a name that
// matched a catalogue vehicle's image, so the grey at the end is for a vehicle whose image has no
// entry here.
QColor paintOf(const QString& image)
{
    // The table is static, so it is built at the first call and reused after that.
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("economy"), QColor(0x3f, 0xa3, 0x4d)},
        {QStringLiteral("compact"), QColor(0x2b, 0x6c, 0xc4)},
        {QStringLiteral("compact-hatchback"), QColor(0xe8, 0x7d, 0x1e)},
        {QStringLiteral("intermediate"), QColor(0xa9, 0xb0, 0xb8)},
        {QStringLiteral("standard"), QColor(0x1f, 0x3a, 0x6b)},
        {QStringLiteral("fullsize"), QColor(0x7a, 0x1f, 0x2e)},
        {QStringLiteral("premium"), QColor(0x22, 0x22, 0x26)},
        {QStringLiteral("luxury"), QColor(0x4a, 0x4d, 0x55)},
        {QStringLiteral("suv-intermediate"), QColor(0xc6, 0x28, 0x28)},
        {QStringLiteral("suv-standard"), QColor(0xe9, 0xe9, 0xe4)},
        {QStringLiteral("suv-fullsize"), QColor(0x15, 0x17, 0x1c)},
        {QStringLiteral("minivan"), QColor(0x7f, 0xb3, 0xd8)},
        {QStringLiteral("convertible"), QColor(0xf2, 0xc2, 0x1b)},
    };
    return colours.value(image, QColor(0x88, 0x88, 0x88));
}

// Three concentric discs, painted from the largest to the smallest because each covers the middle
// of the one before. A radius of 22 gives discs of 22, 12.1 and 3.96. The painter is left without
// a pen and with the last grey as its brush, so a caller that draws afterwards must set its own.
void wheel(QPainter& p, QPointF centre, double r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawEllipse(centre, r, r);
    p.setBrush(QColor(0xc8, 0xcc, 0xd0));
    p.drawEllipse(centre, r * 0.55, r * 0.55);
    p.setBrush(QColor(0x70, 0x74, 0x78));
    p.drawEllipse(centre, r * 0.18, r * 0.18);
}

// A side view of a car of the given body style on a 320 x 160 canvas.
QImage drawVehicle(BodyStyle body, const QColor& paint)
{
    QImage img(320, 160, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels. Without this fill, the parts that no shape covers
    // would show garbage instead of transparency.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Shadow.
    QRadialGradient shadow(QPointF(160, 140), 150);
    shadow.setColorAt(0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QRectF(15, 128, 290, 22));

    // These are the sedan's measures, and the other styles override what differs. y grows
    // downwards. `bottom` is also the height of the wheel centres, so bottom + wheelR must stay
    // under 160: the large SUV reaches 130 + 26 = 156.
    double left = 20, right = 300, top = 82, bottom = 126, wheelR = 22;
    QPolygonF cabin;
    // Each case sets `top` before it builds the cabin, because the polygon's first and last points
    // copy it to rest on the body. The points run from the left base over the roof to the right
    // base. A new body style needs its own case, or its cabin and windows stay empty.
    switch (body) {
    case BodyStyle::Hatchback:
        left = 38, right = 284;
        cabin << QPointF(46, top) << QPointF(58, 46) << QPointF(206, 46) << QPointF(258, top);
        break;
    case BodyStyle::Sedan:
        cabin << QPointF(88, top) << QPointF(124, 46) << QPointF(212, 46) << QPointF(252, top);
        break;
    case BodyStyle::Luxury:
        left = 14, right = 306, top = 86;
        cabin << QPointF(92, top) << QPointF(134, 50) << QPointF(214, 50) << QPointF(262, top);
        break;
    case BodyStyle::Suv:
        top = 72, bottom = 128, wheelR = 25;
        cabin << QPointF(40, top) << QPointF(52, 36) << QPointF(236, 36) << QPointF(276, top);
        break;
    case BodyStyle::LargeSuv:
        left = 12, right = 308, top = 68, bottom = 130, wheelR = 26;
        cabin << QPointF(22, top) << QPointF(30, 30) << QPointF(250, 30) << QPointF(288, top);
        break;
    case BodyStyle::Minivan:
        left = 16, right = 304, top = 76, bottom = 128, wheelR = 23;
        cabin << QPointF(26, top) << QPointF(34, 30) << QPointF(226, 30) << QPointF(292, top);
        break;
    case BodyStyle::Convertible:
        top = 86;
        cabin << QPointF(150, top) << QPointF(176, 56) << QPointF(182, 56) << QPointF(166, top);
        break;
    }

    // One gradient in canvas coordinates serves both cabin and body, so the shading runs on across
    // the joint. With a bottom of 126 the plain paint falls at 30 + 0.6 * 96 = 87.6, just below
    // the body's upper edge at 82.
    QLinearGradient shade(0, 30, 0, bottom);
    shade.setColorAt(0, paint.lighter(125));
    shade.setColorAt(0.6, paint);
    shade.setColorAt(1, paint.darker(140));
    p.setBrush(shade);
    p.setPen(QPen(paint.darker(170), 1.5));
    // The cabin goes first so that the body, drawn next, covers the outline along its base.
    p.drawPolygon(cabin);
    QPainterPath lower;
    lower.addRoundedRect(QRectF(left, top, right - left, bottom - top), 18, 18);
    p.drawPath(lower);

    // Windows: the cabin shrunk a little, split by a pillar.
    if (body != BodyStyle::Convertible) {
        QPolygonF glass;
        // Every corner moves to 86% of its distance from the centre of the cabin's bounds, then 3
        // down. For the sedan the centre is y 64, so the roof edge goes from 46 to 51.52, which
        // leaves a painted frame, and the base from 82 to 82.48, which keeps the glass on the body
        // line.
        const QPointF c = cabin.boundingRect().center();
        for (const QPointF& pt : cabin)
            glass << c + (pt - c) * 0.86 + QPointF(0, 3);
        p.setPen(Qt::NoPen);
        QLinearGradient sky(0, 30, 0, top);
        sky.setColorAt(0, QColor(0xd8, 0xea, 0xf7));
        sky.setColorAt(1, QColor(0x6f, 0x93, 0xb0));
        p.setBrush(sky);
        p.drawPolygon(glass);
        p.setBrush(paint.darker(150));
        const QRectF box = glass.boundingRect();
        // The || binds tighter than the ?:, so both long cabins get the pillar at 62% of the glass
        // and the others at half. The minivan's glass starts at 44.62 and is 228.76 wide, which
        // puts its pillar at about 186.
        const double pillar = body == BodyStyle::Minivan || body == BodyStyle::LargeSuv ? box.left() + box.width() * 0.62
                                                                                          : box.left() + box.width() * 0.5;
        p.drawRect(QRectF(pillar - 3, box.top(), 6, box.height()));
        // The minivan has a third side window, so a second, thinner pillar stands at 30% of the
        // glass.
        if (body == BodyStyle::Minivan)
            p.drawRect(QRectF(box.left() + box.width() * 0.3 - 2, box.top(), 4, box.height()));
    } else {
        // An open top: the seats' head rests behind the windscreen.
        p.setPen(Qt::NoPen);
        // The head rests end at y 86, the `top` set for the convertible, so they stand on the
        // body. They use fixed numbers and must be moved by hand if that `top` changes.
        p.setBrush(QColor(0x30, 0x26, 0x20));
        p.drawRoundedRect(QRectF(196, 64, 14, 22), 5, 5);
        p.drawRoundedRect(QRectF(232, 64, 14, 22), 5, 5);
        p.setPen(QPen(QColor(0x6f, 0x93, 0xb0), 3));
        p.drawLine(QPointF(152, top), QPointF(178, 56));
    }
    // The roof rail lies at y 26, 4 above the large SUV's roof at 30. It is also fixed and doesn't
    // follow the cabin's points.
    if (body == BodyStyle::LargeSuv) {
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 3));
        p.drawLine(QPointF(40, 26), QPointF(238, 26));
    }

    // Doors, handle, lights and bumpers.
    p.setPen(QPen(paint.darker(160), 1.2));
    // Door lines and handle hang from the body's upper edge and so follow `top`, but their x
    // positions are the same for every style.
    const double doorTop = top + 4;
    p.drawLine(QPointF(160, doorTop), QPointF(160, bottom - 10));
    if (body != BodyStyle::Hatchback && body != BodyStyle::Convertible)
        p.drawLine(QPointF(230, doorTop), QPointF(228, bottom - 12));
    p.setPen(Qt::NoPen);
    p.setBrush(paint.darker(180));
    p.drawRoundedRect(QRectF(170, doorTop + 10, 14, 4), 2, 2);
    p.setBrush(QColor(0xff, 0xf4, 0xc2));
    // The pale lamp at the right end and the red one at the left end make the car face right.
    p.drawRoundedRect(QRectF(right - 16, top + 10, 12, 9), 3, 3);
    p.setBrush(QColor(0xd0, 0x20, 0x20));
    p.drawRoundedRect(QRectF(left + 3, top + 10, 9, 10), 3, 3);
    p.setBrush(QColor(0x3a, 0x3a, 0x3a));
    // Both bumpers stick out 2 beyond the body: the left starts at left - 2, the right ends at
    // right - 28 + 30 = right + 2.
    p.drawRoundedRect(QRectF(left - 2, bottom - 14, 30, 9), 4, 4);
    p.drawRoundedRect(QRectF(right - 28, bottom - 14, 30, 9), 4, 4);
    if (body == BodyStyle::Luxury) {
        p.setBrush(QColor(0xe0, 0xe4, 0xe8));
        p.drawRect(QRectF(left + 30, top + 22, right - left - 60, 2.5));
    }

    // The wheels sit 62 in from each end, at 82 and 238 for the sedan. They are painted last
    // because they must cover the body's lower edge.
    const double front = right - 62, rear = left + 62;
    wheel(p, QPointF(rear, bottom), wheelR);
    wheel(p, QPointF(front, bottom), wheelR);
    return img;
}

// A banner of a deal: a scene for its theme, its title and its promotion code.
QImage drawDeal(const Deal& deal)
{
    QImage img(600, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // These blues stay for "weekly" and for any picture name not listed below. Colours and scenes
    // are chosen in two separate chains, so a new theme has to be added to both; otherwise it gets
    // the blue background and the skyline.
    QColor from(0x0b, 0x4f, 0x8a), to(0x3a, 0x9a, 0xd9);
    if (deal.picture == QLatin1String("sunshine"))
        from = QColor(0xf5, 0x8a, 0x1f), to = QColor(0x29, 0xa8, 0xe0);
    else if (deal.picture == QLatin1String("canada"))
        from = QColor(0x8e, 0x1b, 0x1b), to = QColor(0xd9, 0x4c, 0x3a);
    else if (deal.picture == QLatin1String("family"))
        from = QColor(0x2e, 0x7d, 0x32), to = QColor(0x9c, 0xcc, 0x65);
    else if (deal.picture == QLatin1String("city"))
        from = QColor(0x1a, 0x1a, 0x40), to = QColor(0x5c, 0x4b, 0x99);
    QLinearGradient bg(0, 0, 600, 200);
    bg.setColorAt(0, from);
    bg.setColorAt(1, to);
    // The opaque gradient covers the whole image, which is why the uninitialised pixels need no
    // fill beforehand.
    p.fillRect(img.rect(), bg);

    p.setPen(Qt::NoPen);
    if (deal.picture == QLatin1String("sunshine")) {
        p.setBrush(QColor(0xff, 0xe0, 0x66));
        p.drawEllipse(QPointF(500, 70), 42, 42);
        p.setPen(QPen(QColor(0xff, 0xe0, 0x66), 5, Qt::SolidLine, Qt::RoundCap));
        // Twelve rays at steps of 30 degrees close the circle. Each turn is made between save()
        // and restore(), as the translations and rotations would otherwise add up from ray to ray.
        for (int i = 0; i < 12; ++i) {
            p.save();
            p.translate(500, 70);
            p.rotate(i * 30);
            p.drawLine(QPointF(52, 0), QPointF(68, 0));
            p.restore();
        }
        // The rays needed a pen; without this reset the strip of sand would get a thick yellow
        // outline.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf6, 0xd7, 0x9c));
        p.drawRect(QRectF(0, 170, 600, 30));
    } else if (deal.picture == QLatin1String("weekly")) {
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(430, 40, 130, 120), 10, 10);
        p.setBrush(QColor(0xd3, 0x2f, 0x2f));
        p.drawRoundedRect(QRectF(430, 40, 130, 30), 10, 10);
        p.setBrush(QColor(0x90, 0xa4, 0xae));
        // The day squares must stay inside the sheet, which ends at 560 by 160. The last one ends
        // at 442 + 88 + 16 = 546 across and 82 + 48 + 16 = 146 down.
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 5; ++col)
                p.drawRect(QRectF(442 + col * 22, 82 + r * 24, 16, 16));
    } else if (deal.picture == QLatin1String("canada")) {
        // The white is partly transparent, so the background tints the mountains and the strip
        // where they overlap looks brighter.
        p.setBrush(QColor(0xff, 0xff, 0xff, 200));
        p.drawPolygon(QPolygonF({QPointF(360, 200), QPointF(450, 70), QPointF(540, 200)}));
        p.drawPolygon(QPolygonF({QPointF(470, 200), QPointF(540, 100), QPointF(610, 200)}));
        p.setBrush(QColor(0x1b, 0x5e, 0x20));
        for (int i = 0; i < 5; ++i) {
            const double x = 380 + i * 45;
            p.drawPolygon(QPolygonF({QPointF(x, 200), QPointF(x + 15, 140), QPointF(x + 30, 200)}));
        }
    } else if (deal.picture == QLatin1String("family")) {
        const double xs[] = {430, 480, 520, 555};
        const double hs[] = {1.0, 0.95, 0.7, 0.55};
        p.setBrush(QColor(0xff, 0xff, 0xff, 220));
        // One factor scales the height, head and width of each figure. The first has h = 110, a
        // head at y 80 with radius 16 and a body from 100 to 210. Every body ends at 210, so its
        // rounded lower corners fall outside the image.
        for (int i = 0; i < 4; ++i) {
            const double h = 110 * hs[i];
            p.drawEllipse(QPointF(xs[i], 190 - h), 12 * hs[i] + 4, 12 * hs[i] + 4);
            p.drawRoundedRect(QRectF(xs[i] - 14 * hs[i], 200 - h + 10, 28 * hs[i], h), 8, 8);
        }
    } else {
        // Both arrays are read with the same index up to 7, so a building added to one must be
        // added to the other and to the loop's bound.
        const double ws[] = {40, 30, 55, 35, 45, 30, 50};
        const double hs[] = {110, 150, 90, 170, 120, 140, 100};
        double x = 360;
        for (int i = 0; i < 7; ++i) {
            p.setBrush(QColor(0x0d, 0x0d, 0x26));
            p.drawRect(QRectF(x, 200 - hs[i], ws[i], hs[i]));
            // Lit windows in rows and columns, some dark.
            p.setBrush(QColor(0xff, 0xd5, 0x4f));
            for (double wy = 200 - hs[i] + 8; wy < 192; wy += 14)
                for (double wx = x + 5; wx + 5 <= x + ws[i] - 4; wx += 10)
                    if ((int(wx) * 7 + int(wy) * 3) % 5 != 0)
                        p.drawRect(QRectF(wx, wy, 5, 7));
            x += ws[i] + 4;
        }
    }

    p.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"), 26, QFont::Bold);
    p.setFont(title);
    // The text comes after the scene because its box reaches x 428, past the 360 where some scenes
    // begin.
    p.drawText(QRectF(28, 40, 400, 80), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, deal.name);
    QFont code(QStringLiteral("DejaVu Sans"), 15);
    p.setFont(code);
    p.drawText(QRectF(28, 140, 400, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Code: %1").arg(deal.code));
    return img;
}

// The buffer writes straight into `bytes`. The format is named because a buffer has no file name
// whose suffix could tell it.
QByteArray png(const QImage& img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

QHttpServerResponse notFound() { return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound); }

// The suffix may be in any case, but the rest keeps its own: "economy.PNG" gives "economy". Any
// other suffix gives a null string.
QString pictureName(const QString& file)
{
    return file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? file.chopped(4) : QString();
}

} // namespace

// The handlers keep a reference to `context` and read its catalogue when a request comes, so it
// must outlive the server's routes.
void registerImageRoutes(QHttpServer& server, SandboxContext& context)
{
    // Each picture is drawn once, at its first request.
    auto cache = std::make_shared<QHash<QString, QByteArray>>();
    // The lambda is copied into both handlers, but the copies share one hash through the shared
    // pointer, which keeps it alive after this function returns. A cached picture is never
    // redrawn, so later changes to its vehicle or deal don't show until a restart.
    auto serve = [cache](const QString& key, const std::function<QImage()>& draw) {
        if (!cache->contains(key)) {
            const QImage img = draw();
            // A null image means that the catalogue has no such name. It is answered before the
            // insert, so unknown names take no room in the cache.
            if (img.isNull())
                return notFound();
            cache->insert(key, png(img));
        }
        return QHttpServerResponse("image/png", cache->value(key));
    };
    server.route(QStringLiteral("/images/vehicles/<arg>"), QHttpServerRequest::Method::Get, [&context, serve](const QString& file) {
        const QString name = pictureName(file);
        // The prefix keeps a vehicle and a deal of the same name apart in the shared hash. The
        // drawing lambda may capture by reference because serve() calls it before returning and
        // doesn't store it.
        return serve(QStringLiteral("vehicle/") + name, [&] {
            for (const VehicleModel& v : context.catalog.vehicles)
                if (v.image == name)
                    return drawVehicle(v.body, paintOf(name));
            return QImage();
        });
    });
    server.route(QStringLiteral("/images/deals/<arg>"), QHttpServerRequest::Method::Get, [&context, serve](const QString& file) {
        const QString name = pictureName(file);
        // The first deal with this picture supplies the title and code on the banner. Deals that
        // share a picture name therefore share that one banner.
        return serve(QStringLiteral("deal/") + name, [&] {
            for (const Deal& d : context.catalog.deals)
                if (d.picture == name)
                    return drawDeal(d);
            return QImage();
        });
    });
}
