#include "tests/support/PresentedFrames.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>

namespace hofwelt::test {
namespace {

using Clock = std::chrono::steady_clock;

// A window that closes while it is watched makes the server answer requests about it
// with errors, which Xlib's own handler would end the test program for.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

PresentedFrames::PresentedFrames(unsigned long window) : display(XOpenDisplay(nullptr)) {
  int errorBase = 0;
  if (display == nullptr || !XDamageQueryExtension(display, &eventBase, &errorBase)) return;
  XSetErrorHandler(ignoreXError);
  // One report each time the damage goes from none to some; taking a report clears it.
  damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  XFlush(display);
}

PresentedFrames::~PresentedFrames() {
  if (display == nullptr) return;
  if (damage != 0) XDamageDestroy(display, damage);
  XCloseDisplay(display);
}

int PresentedFrames::takeReports() {
  int reports = 0;
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == eventBase + XDamageNotify) ++reports;
  }
  if (reports > 0) {
    XDamageSubtract(display, damage, None, None);
    XFlush(display);
  }
  return reports > 0 ? 1 : 0;
}

bool PresentedFrames::waitFor(int count, std::chrono::milliseconds timeout) {
  if (damage == 0) return false;
  const auto deadline = Clock::now() + timeout;
  takeReports();  // what came before the wait
  for (int counted = 0; counted < count;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
    counted += takeReports();
  }
  return true;
}

}  // namespace hofwelt::test
