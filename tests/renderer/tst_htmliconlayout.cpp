// The row's measuring and layout arithmetic, with texts of known sizes.
#include "renderer/HTMLIconItemLayout.h"

#include <QtTest>
#include <cmath>

namespace {

// A label of fixed size and a message of `naturalWidth` that wraps into lines of
// `lineHeight`, as many as its width needs.
class FakeText : public HTMLIconItemLayout::TextMeasurer {
public:
    QSizeF label{100, 20};
    // Zero stands for a message without text, which measures 0 by 0 at any width.
    double naturalWidth = 0;
    double lineHeight = 10;
    // Every width asked for, in call order, so that a test can check how often and at what widths
    // the message was measured.
    QList<double> messageWidths;

    QSizeF labelSize() override { return label; }
    // The line count is the natural width over the offered width, rounded up: 300 at 236 gives two
    // lines, so 236 by 20, while 300 at 308 gives one line, so 300 by 10. The returned width never
    // exceeds the one offered.
    QSizeF messageSize(double width) override
    {
        messageWidths.append(width);
        // Also keeps a width of 0, as in a squeezed block, out of the division below.
        if (naturalWidth <= 0 || width <= 0)
            return {0, 0};
        const double lines = std::ceil(naturalWidth / width);
        return {std::min(naturalWidth, width), lines * lineHeight};
    }
};

using Layout = HTMLIconItemLayout;

// The four paddings and two gaps all differ, so a mixed-up side shows in the sums: 12 across, 7
// down. The alignment goes through unchecked, which lets a test pass an unknown word.
Layout::Styles styles(const QString& align = QStringLiteral("middle"))
{
    Layout::Styles s;
    s.paddingLeft = 5;
    s.paddingRight = 7;
    s.paddingTop = 3;
    s.paddingBottom = 4;
    s.horizontalGap = 10;
    s.verticalGap = 6;
    s.verticalAlign = align;
    return s;
}

// Sizes are filled in even for absent parts, so the arithmetic must go by the flags. Each text
// flag follows its display flag; a test that needs a display without text clears it afterwards.
Layout::Parts parts(bool icon, bool decorator, bool label, bool message)
{
    Layout::Parts p;
    p.hasIcon = icon;
    p.icon = QSizeF(40, 30);
    p.hasDecorator = decorator;
    p.decorator = QSizeF(12, 16);
    p.hasLabelDisplay = label;
    p.labelHasText = label;
    p.hasMessageDisplay = message;
    p.messageHasText = message;
    return p;
}

} // namespace

// The calculator keeps one value between calls, the width it last worked with. measure() estimates
// the message's room from it, and layout() replaces it with the real width and reports whether the
// message's height changed. Each test therefore builds its own Layout, and those that place parts
// call measure() first, as a row would.
class TestHtmlIconLayout : public QObject {
    Q_OBJECT
private slots:
    void startWidth_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("width");
        QTest::newRow("160") << 160.0 << 320.0;
        QTest::newRow("240") << 240.0 << 480.0;
        QTest::newRow("320") << 320.0 << 640.0;
        QTest::newRow("other densities count as 160") << 480.0 << 320.0;
    }
    // A fresh calculator starts at twice the density, 480 for 240 for example, and falls back to
    // 320 for a density it doesn't know.
    void startWidth()
    {
        QFETCH(double, dpi);
        QFETCH(double, width);
        QCOMPARE(Layout(dpi).oldUnscaledWidth(), width);
    }

    void measure_data()
    {
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("decorator");
        QTest::addColumn<bool>("label");
        QTest::addColumn<bool>("message");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("minWidth");
        QTest::addColumn<double>("minHeight");
        // With all parts the message gets 320 - 12 - 20 - 40 - 12 = 236, so 300 wraps into two
        // lines and the texts are 20 + 6 + 20 = 46 high, more than the icon's 30. The minimum
        // width leaves the texts out: 40 + 12 + 32 = 84.
        QTest::addColumn<double>("messageWidth");
        // Padding 5 + 7, top 3 + bottom 4, gap 10 between sections; the message (natural
        // width 300, lines of 10) is estimated at 320 less paddings, gaps, icon and decorator.
        QTest::newRow("all parts") << true << true << true << true << 40.0 + 12 + 236 + 32 << 3 + 20 + 6 + 20.0 + 4
                                   << 40.0 + 12 + 32 << 30.0 + 7 << 236.0;
        QTest::newRow("label only: no vertical gap") << false << false << true << false << 100.0 + 12 << 20.0 + 7
                                                     << 12.0 << 7.0 << 0.0;
        // The room is 320 - 12 = 308 and the text needs 300, so the row asks for 312 while
        // messageWidth reports the whole room.
        QTest::newRow("message only: no vertical gap")
            << false << false << false << true << 300.0 + 12 << 10.0 + 7 << 12.0 << 7.0 << 308.0;
        QTest::newRow("icon taller than the texts") << true << false << true << false << 40.0 + 100 + 22 << 30.0 + 7
                                                    << 40.0 + 22 << 30.0 + 7 << 0.0;
        // Without a text section only one gap remains, between icon and decorator, so 22 is 12 of
        // padding plus 10.
        QTest::newRow("icon and decorator, no text") << true << true << false << false << 40.0 + 12 + 22 << 30.0 + 7
                                                     << 40.0 + 12 + 22 << 30.0 + 7 << 0.0;
        QTest::newRow("nothing") << false << false << false << false << 12.0 << 7.0 << 12.0 << 7.0 << 0.0;
    }
    void measure()
    {
        QFETCH(bool, icon);
        QFETCH(bool, decorator);
        QFETCH(bool, label);
        QFETCH(bool, message);
        FakeText text;
        text.naturalWidth = 300;
        Layout layout(160);
        const Layout::Measurement m = layout.measure(styles(), parts(icon, decorator, label, message), text);
        QTEST(m.width, "width");
        QTEST(m.height, "height");
        QTEST(m.minWidth, "minWidth");
        QTEST(m.minHeight, "minHeight");
        QTEST(m.messageWidth, "messageWidth");
    }

    void emptyTextsAreNotPresent()
    {
        // Displays that exist without text take no room and no gap, but still make a section.
        FakeText text;
        text.naturalWidth = 300;
        Layout::Parts p = parts(false, true, true, true);
        p.labelHasText = false;
        Layout layout(160);
        Layout::Measurement m = layout.measure(styles(), p, text);
        QCOMPARE(m.height, 3 + 20.0 + 4); // message: 320 - 22 - 12 = 286 wide, two lines
        QCOMPARE(m.width, 12 + 286 + 22.0);
        // Now the label is the text that counts. No layout() ran in between, so the estimate still
        // starts from 320.
        p.messageHasText = false;
        p.labelHasText = true;
        m = layout.measure(styles(), p, text);
        QCOMPARE(m.height, 3 + 20.0 + 4);
        QCOMPARE(m.width, 12 + 100 + 22.0);
    }

    // The offsets are rounded to whole pixels: half of 93 - 30 = 63 is 31.5, so the middle icon
    // sits at 3 + 32 = 35, and half of 57 is 28.5, so the label sits at 3 + 29 = 32.
    void verticalAlign_data()
    {
        QTest::addColumn<QString>("align");
        QTest::addColumn<double>("iconY");
        QTest::addColumn<double>("labelY");
        // Row 100 high: inner box 93 from y 3. Icon 30 high; text stack 20 + 6 + 10 = 36.
        QTest::newRow("top") << "top" << 3.0 << 3.0;
        QTest::newRow("middle") << "middle" << 3 + std::round(0.5 * 63) << 3 + std::round(0.5 * 57);
        QTest::newRow("bottom") << "bottom" << 3.0 + 63 << 3.0 + 57;
        QTest::newRow("anything else is middle") << "centre" << 3 + std::round(0.5 * 63) << 3 + std::round(0.5 * 57);
    }
    // The message is 100 wide in a block of 236, so it stays on one line and the text stack is 36
    // high.
    void verticalAlign()
    {
        QFETCH(QString, align);
        FakeText text;
        text.naturalWidth = 100;
        Layout layout(160);
        const Layout::Parts p = parts(true, true, true, true);
        layout.measure(styles(align), p, text);
        const Layout::Placement placed = layout.layout(320, 100, styles(align), p, text);
        QCOMPARE(placed.icon.topLeft().x(), 5.0);
        QCOMPARE(placed.icon.size(), QSizeF(40, 30));
        QTEST(placed.icon.y(), "iconY");
        QTEST(placed.label.y(), "labelY");
        QCOMPARE(placed.message.y(), placed.label.y() + 20 + 6);
        // The decorator stays centred whatever the alignment, against the right padding.
        QCOMPARE(placed.decorator, QRectF(320 - 7 - 12, 3 + std::round(0.5 * (93 - 16)), 12, 16));
        // The text block lies between icon and decorator, one gap from each.
        QCOMPARE(placed.label.x(), 5 + 40 + 10.0);
        QCOMPARE(placed.textBlockWidth, 320 - 12 - 40 - 10 - 12 - 10.0);
        QCOMPARE(placed.label.width(), placed.textBlockWidth);
        QCOMPARE(placed.message.x(), placed.label.x());
        // Icon and text stack end on the same line, above the bottom padding: 66 + 30 and 60 + 36
        // both give 96.
        if (align == QLatin1String("bottom")) {
            QCOMPARE(placed.icon.bottom(), 100 - 4.0);
            QCOMPARE(placed.message.bottom(), 100 - 4.0);
        }
    }

    void withoutIconTheBlockStartsAtThePadding()
    {
        FakeText text;
        text.naturalWidth = 50;
        Layout layout(160);
        const Layout::Parts p = parts(false, false, true, true);
        layout.measure(styles(), p, text);
        const Layout::Placement placed = layout.layout(200, 60, styles(), p, text);
        QCOMPARE(placed.label.x(), 5.0);
        QCOMPARE(placed.textBlockWidth, 200 - 12.0);
        // The message takes the full width of the block, 188, although its text is only 50 wide.
        QCOMPARE(placed.message, QRectF(5, placed.label.bottom() + 6, 188, 10));
    }

    // The fixed parts need more than the row has: 60 - 12 - 40 - 10 - 12 - 10 = -24. The width is
    // held at 0 instead of going negative, and the label loses its height as well, though the
    // measurer would still report 20.
    void squeezedBlockHasNoWidthAndNoHeight()
    {
        FakeText text;
        text.naturalWidth = 50;
        Layout layout(160);
        const Layout::Parts p = parts(true, true, true, true);
        layout.measure(styles(), p, text);
        const Layout::Placement placed = layout.layout(60, 60, styles(), p, text);
        QCOMPARE(placed.textBlockWidth, 0.0);
        QCOMPARE(placed.label.height(), 0.0);
        QCOMPARE(placed.message.size(), QSizeF(0, 0));
    }

    void messageWrappingMoreAtTheRealWidthAsksForMeasuring()
    {
        // Estimated at 320 - 12 = 308: one line of a 300 wide message. At a real width of
        // 200 the block is 188 wide: two lines, so the row must measure again and grow.
        FakeText text;
        text.naturalWidth = 300;
        Layout layout(160);
        const Layout::Parts p = parts(false, false, true, true);
        const Layout::Styles s = styles();
        Layout::Measurement m = layout.measure(s, p, text);
        QCOMPARE(m.height, 3 + 20 + 6 + 10 + 4.0);
        Layout::Placement placed = layout.layout(200, m.height, s, p, text);
        QVERIFY(placed.remeasure);
        QCOMPARE(placed.message.height(), 20.0);
        // layout() has stored the real width, and this is what lets the next measure() work with
        // 200 - 12 = 188.
        QCOMPARE(layout.oldUnscaledWidth(), 200.0);

        m = layout.measure(s, p, text);
        QCOMPARE(m.messageWidth, 188.0);
        QCOMPARE(m.height, 3 + 20 + 6 + 20 + 4.0);
        placed = layout.layout(200, m.height, s, p, text);
        // A second pass at the same width must settle; otherwise a row would keep asking to be
        // measured.
        QVERIFY(!placed.remeasure);
        QCOMPARE(placed.message.bottom(), m.height - 4);
    }

    // The text of 100 fits on one line both at the estimated 258 and at the real 188, so the
    // height stays the same. With an icon but no decorator the fixed room is 12 of padding and one
    // gap, hence 22.
    void sameWrappingNeedsNoSecondMeasure()
    {
        FakeText text;
        text.naturalWidth = 100;
        Layout layout(160);
        const Layout::Parts p = parts(true, false, true, true);
        const Layout::Measurement m = layout.measure(styles(), p, text);
        const Layout::Placement placed = layout.layout(250, m.height, styles(), p, text);
        QVERIFY(!placed.remeasure);
        // Measured at the estimate, then at the old width and at the block's width.
        QCOMPARE(text.messageWidths, (QList<double>{320 - 22 - 40.0, 320 - 22 - 40.0, 250 - 22 - 40.0}));
    }

    // The message display exists but has no text. The label is centred alone in 40 - 7 = 33: half
    // of 13 rounds to 7, so it sits at 10.
    void emptyMessageIsSizedZero()
    {
        FakeText text;
        Layout layout(160);
        Layout::Parts p = parts(false, false, true, true);
        p.messageHasText = false;
        layout.measure(styles(), p, text);
        const Layout::Placement placed = layout.layout(300, 40, styles(), p, text);
        QCOMPARE(placed.message.size(), QSizeF(0, 0));
        QVERIFY(!placed.remeasure);
        // The label alone is centred: no gap below it.
        QCOMPARE(placed.label.y(), 3 + std::round(0.5 * (33 - 20)));
    }
};

// No application object is made, since plain arithmetic needs neither an event loop nor fonts.
QTEST_APPLESS_MAIN(TestHtmlIconLayout)
#include "tst_htmliconlayout.moc"
