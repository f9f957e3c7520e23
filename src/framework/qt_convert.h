#pragma once

// Conversions between the framework's types and Qt's, for the framework's own sources.

#include <QColor>
#include <QString>

#include "framework/layout_record.h"
#include "framework/types.h"

namespace framework {

inline QString ToQt(const String& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

inline String FromQt(const QString& text) { return text.toStdString(); }

// A menu caption as Qt shows it: an ampersand is shown, not taken as a mnemonic.
inline QString MenuText(const String& caption) { return ToQt(caption).replace(QLatin1Char('&'), QLatin1String("&&")); }

inline QColor ToQt(const Color& colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace framework
