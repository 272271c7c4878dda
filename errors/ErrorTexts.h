#pragma once

#include "errors/ErrorKind.h"

#include <QString>
#include <QStringList>

// The text the user reads for an error of `kind` with `arguments`.
QString textOf(ErrorKind kind, const QStringList &arguments);
