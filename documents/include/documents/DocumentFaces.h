#pragma once

#include "report/Elements.h"

#include <QFont>
#include <QStringList>

// The faces the documents are drawn with. Their templates name the Song face
// "宋体", which is not installed here: a Song face with half-width Latin
// letters stands in for it, and a second face supplies the characters the
// first lacks. Layouts, their PDF files and the preview all draw with these.
QFont documentFont(const report::FontSpec &spec);

// The stand-in faces that are not installed. Without them the documents
// would print black boxes or no Chinese at all.
QStringList missingDocumentFaces();
// FacesNotInstalled, naming the missing faces, if any are.
void requireDocumentFaces();
