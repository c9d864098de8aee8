#pragma once

#include <QImage>
#include <QQuickItem>

class QuorvelView;

// The frame of every screen: a decorative side bar at the left and at the right, each
// DPIUtil::getDPIValue({7, 10, 14}) wide (taken anew at each drawing and layout), and the
// screen's background colour between them. The side-bar images are chosen once per run, when
// the first skin is drawn, by the density rule (an iPad takes the 320 images). Drawn with
// scene-graph nodes: a painted item would paint (and copy) a picture of the whole screen.
class QuorvelViewSkin : public QQuickItem {
    Q_OBJECT
public:
    explicit QuorvelViewSkin(QuorvelView* view);

    static qreal sideWidth();
    static const QImage& sideBarLeft();
    static const QImage& sideBarRight();
    // The address the images were read from (qrc:/skins/view/dpiNNN/...).
    static QString sideBarLeftSource();
    static QString sideBarRightSource();
    // Tests only: choose the images again at the next drawing.
    static void resetImagesForTests();

    // The strip of a side bar `width` x `height` wide: its image repeated from the top left.
    static QImage strip(const QImage& image, qreal width, qreal height);

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    QuorvelView* m_view;
};
