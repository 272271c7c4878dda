#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>

// The lines of a batch's JSON Lines report as objects; an empty object for a
// line that is not whole JSON (a half-written line shows as such).
QList<QJsonObject> reportLinesIn(const QByteArray &reportContent);
