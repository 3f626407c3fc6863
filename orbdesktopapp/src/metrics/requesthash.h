// The salted machine hash that the metrics and update requests carry instead of the machine id.
#pragma once

#include <QString>

// MD5 of the UTF-8 form of text followed by the request salt, in lower-case hexadecimal.
QString orbRequestHash(const QString &text);
