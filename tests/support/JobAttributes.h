#pragma once

#include <QString>
#include <QStringList>

#include <map>

// A job's attributes as the CUPS server of CUPS_SERVER keeps them, each value
// as text (several values joined by commas); an attribute the job lacks is
// missing from the map.
std::map<QString, QString> jobAttributes(int jobId, const QStringList &names);
