/*
 * Reads the computer's local date and time anew at each call.
 */
#include "common/Clock.h"

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}
