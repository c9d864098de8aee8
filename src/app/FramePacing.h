#pragma once

// How the app's windows pace their frames. Under X (a desktop, or Xvfb with Mesa's software
// GL) a buffer swap does not wait for the screen: Qt's threaded render loop then draws an
// animation as fast as it can (over a thousand frames a second for one busy indicator, each
// rasterised by every core). There the render loop on the GUI thread is used, with updates
// paced like a 60 Hz screen, which draws the same frames at a screen's rate.
namespace FramePacing {

// Call after the application object and before the first window. An explicit choice in the
// environment (QSG_RENDER_LOOP, QT_QPA_UPDATE_IDLE_TIME) is kept.
void apply();

} // namespace FramePacing
