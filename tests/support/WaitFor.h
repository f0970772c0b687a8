#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

// Waits on what marks a moment, never on a fixed time. Each returns false when the
// moment did not come within Qt Test's usual five seconds; callers check it with QVERIFY.

// Brings a running single-shot timer's moment forward to now: it fires as it would when
// due, and its interval stays as it is. False when it was not running or did not fire.
[[nodiscard]] inline bool fireNow(QTimer* timer) {
    if (!timer || !timer->isActive()) return false;
    timer->stop();
    return QMetaObject::invokeMethod(timer, "timeout");
}

// A manager screen closes the other managers once, a moment after it opens: that moment
// is brought forward to now, so a test that only needs the others gone does not sit out
// the delay. True once the timer has fired.
[[nodiscard]] inline bool othersClosedBy(const QWidget* manager) {
    auto* timer = manager ? manager->findChild<QTimer*>(QStringLiteral("Timer1")) : nullptr;
    if (!timer) return false;
    if (timer->isActive() && !fireNow(timer)) return false;
    return !timer->isActive();
}

// True once the work posted so far (zero-delay timers, queued calls) has run: they run
// in the order posted, so a marker posted now comes after them. A window that decides
// "on the next turn of the loop" has decided by then.
[[nodiscard]] inline bool postedWorkRan() {
    auto ran = std::make_shared<bool>(false);
    QTimer::singleShot(0, qApp, [ran] { *ran = true; });
    return QTest::qWaitFor([ran] { return *ran; });
}
