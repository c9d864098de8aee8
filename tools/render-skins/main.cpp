// Renders the skins' SVG sources into the per-density PNGs that the app embeds.
// For every SKINS/<area>/src/<name>.svg it writes SKINS/<area>/dpi160|dpi240|dpi320/<name>.png,
// sized from the SVG's own size (its size at 160 dpi) times dpi / 160. A name ending in
// "@160-320" is rendered at those densities only ("<name>@160-320.svg" gives "<name>.png").
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Exit codes: 2 for a missing argument, 1 as soon as one SVG cannot be read or one PNG cannot be
// written, 0 otherwise. A failure ends the run, but images written before it stay on disk.
int main(int argc, char* argv[])
{
    // This must come before the application object, which chooses its platform plugin when it is
    // constructed. The offscreen plugin lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render-skins SKINS_DIR\n");
        return 2;
    }
    int written = 0;
    QDirIterator it(QString::fromLocal8Bit(argv[1]), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo svg(it.next());
        if (svg.dir().dirName() != QLatin1String("src"))
            continue;
        QString name = svg.completeBaseName();
        QList<int> densities{160, 240, 320};
        const qsizetype at = name.indexOf(u'@');
        if (at >= 0) {
            densities.clear();
            // For "logo@160-320" the part after the @ splits into 160 and 320, and the output name
            // is cut to "logo".
            for (const QString& d : name.mid(at + 1).split(u'-'))
                densities.append(d.toInt());
            name = name.left(at);
        }
        QSvgRenderer renderer(svg.filePath());
        if (!renderer.isValid()) {
            std::fprintf(stderr, "render-skins: cannot read %s\n", qPrintable(svg.filePath()));
            return 1;
        }
        const QSizeF base = renderer.viewBoxF().size().isEmpty() ? QSizeF(renderer.defaultSize()) : renderer.defaultSize();
        QDir areaDir = svg.dir();
        areaDir.cdUp();
        for (int dpi : densities) {
            // The divisor is a floating-point number, since 240 / 160 in integers would be 1 and
            // not 1.5: a base of 24x24 gives 36x36. At least one pixel per side is kept, because
            // an image of size zero could not be painted or saved.
            const QSize size = (base * (dpi / 160.0)).toSize().expandedTo(QSize(1, 1));
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds uninitialised pixels, which would show wherever the SVG paints
            // nothing.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(QPointF(0, 0), size));
            // Painting has to be finished before the image is saved.
            painter.end();
            const QString folder = QStringLiteral("dpi%1").arg(dpi);
            areaDir.mkpath(folder);
            const QString out = areaDir.filePath(folder + u'/' + name + QStringLiteral(".png"));
            if (!image.save(out)) {
                std::fprintf(stderr, "render-skins: cannot write %s\n", qPrintable(out));
                return 1;
            }
            ++written;
        }
    }
    std::printf("render-skins: %d images\n", written);
    return 0;
}
