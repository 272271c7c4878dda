#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>
#include <string>
#include <vector>

// Documents whose page descriptions (PageDescription.h) are recorded in
// tests/layout/golden, so that a change of how documents are built must leave
// every page item where it was, to the last digit.

// A bill data file read with the format arguments into a document, then built
// `builds` times in a row, as the preview builds again to print.
struct HandOver {
    QByteArray billDataFile; // CP936 bytes, as the calling system writes them
    QString fieldSeparator = QStringLiteral(",");
    QString quoteMark = QStringLiteral("\"");
    int builds = 1;
};

// Files read one after another, each into a document of its own.
struct LayoutCase {
    QString name; // golden file: <name>.txt
    std::vector<HandOver> handOvers;
};

const std::vector<LayoutCase> &layoutCorpus();

// Each build's header line and pages, or the error that stopped it.
QString describeBuilds(const LayoutCase &layoutCase);

QString goldenDescriptionPath(const QString &caseName);

// Test names: the case's name, in which GoogleTest wants no '-'.
std::string testNameOf(const LayoutCase &layoutCase);
void PrintTo(const LayoutCase &layoutCase, std::ostream *out);
