/*
 * Gives the form screens their stored title, a scale unit and an image path asked of DPIUtil at
 * each call, and a null-tolerant read of an input's text.
 */
#include "views/FormScreen.h"

#include "core/components/CustomTextInput.h"
#include "platform/foundation/DPIUtil.h"

FormScreen::FormScreen(const QString& title, QQuickItem* parent) : QuorvelView(parent), m_title(title) {}

qreal FormScreen::unit() { return DPIUtil::getDPIValue({1, 1.5, 2, 2}); }

QString FormScreen::titleBackgroundSource()
{
    return DPIUtil::imageSource(QStringLiteral("profile"), QStringLiteral("title_bg"), {160, 320});
}

QString FormScreen::textOf(const CustomTextInput* input) { return input ? input->text() : QString(); }
