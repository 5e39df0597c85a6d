#pragma once

#include <QDate>

#include <functional>

// Today's local date.  Tests put a fixed date in place of the clock.
QDate CurrentDate();
void SetCurrentDateSource(std::function<QDate()> source);
