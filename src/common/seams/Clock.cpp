/*
 * The real clock: the system's local date and time, read afresh at each call.
 */
#include "common/seams/Clock.h"

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}
