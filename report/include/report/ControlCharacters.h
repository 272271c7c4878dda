#pragma once

#include <QString>

namespace report {

// `text` as it is drawn and measured: each control character (C0, DEL, C1) and
// each line or paragraph separator becomes one blank. A text item is one line;
// Qt's text layout would end it at a tab or a separator, losing the rest, and
// draw the other controls as missing glyphs.
QString withControlsAsBlanks(const QString &text);

} // namespace report
