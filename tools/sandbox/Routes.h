#pragma once

// Each feature of the sandbox adds its routes in a register...Routes function of its own
// file; main() calls them in the order listed here. A new feature is one more file with
// such a function, its declaration below and one call in main.cpp's list.

class QHttpServer;
struct SandboxContext;

// POST /RESTService.svc/: the rental web service (signed calls, XML replies).
void registerServiceRoutes(QHttpServer& server, SandboxContext& context);
// /images/vehicles/<name>.png and /images/deals/<name>.png, drawn by the sandbox.
void registerImageRoutes(QHttpServer& server, SandboxContext& context);
// /analytics/track, /analytics/beacon and /analytics/hits.
void registerAnalyticsRoutes(QHttpServer& server, SandboxContext& context);
// /mobile/... (the brand's mobile site), /social/<name>, /cityguide and the index page.
void registerPageRoutes(QHttpServer& server, SandboxContext& context);
// /directions/route (driving directions) and /directions/staticmap (maneuver map pictures).
void registerDirectionsRoutes(QHttpServer& server, SandboxContext& context);
// /tiles/<z>/<x>/<y>.png?key=...: map tiles drawn by the sandbox.
void registerTileRoutes(QHttpServer& server, SandboxContext& context);
