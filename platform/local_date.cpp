#include "local_date.h"

namespace {

std::function<QDate()> &dateSource()
{
    static std::function<QDate()> source;
    return source;
}

} // namespace

QDate CurrentDate()
{
    return dateSource() ? dateSource()() : QDate::currentDate();
}

void SetCurrentDateSource(std::function<QDate()> source)
{
    dateSource() = std::move(source);
}
