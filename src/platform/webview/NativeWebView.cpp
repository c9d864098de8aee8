/*
 * Stores the view port, zoom and window, lets the subclass hooks act on a change, then signals it.
 */
#include "platform/webview/NativeWebView.h"

void NativeWebView::setViewPort(const QRectF& rect)
{
    if (m_viewPort == rect)
        return;
    m_viewPort = rect;
    applyViewPort();
    emit viewPortChanged();
}

void NativeWebView::setZoomFactor(qreal factor)
{
    // The negated test also turns away NaN, which "factor <= 0" would let through.
    if (!(factor > 0) || m_zoomFactor == factor)
        return;
    m_zoomFactor = factor;
    applyZoomFactor();
    emit zoomFactorChanged();
}

void NativeWebView::attach(QQuickWindow* stage)
{
    if (!stage || m_stage == stage)
        return;
    if (m_stage)
        removeFromStage();
    m_stage = stage;
    placeInStage();
    emit attachedChanged();
}

void NativeWebView::detach()
{
    if (!m_stage)
        return;
    // The hook runs while stage() still returns the old window.
    removeFromStage();
    m_stage = nullptr;
    emit attachedChanged();
}
