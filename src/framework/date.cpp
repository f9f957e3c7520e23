/*
 * Captures the current time at construction as milliseconds since the epoch, then converts it back
 * to a local QDateTime each time one of its parts is formatted.
 */
#include "framework/date.h"

#include <QDateTime>
#include <QLocale>

namespace framework {

Date::Date() : msecsSinceEpoch_(QDateTime::currentMSecsSinceEpoch()) {}

String Date::ShortDate() const {
  const QDate date = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch_).date();
  return QLocale::system().toString(date, QLocale::ShortFormat).toStdString();
}

String Date::ShortTime() const {
  const QTime time = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch_).time();
  return QLocale::system().toString(time, QLocale::ShortFormat).toStdString();
}

}  // namespace framework
