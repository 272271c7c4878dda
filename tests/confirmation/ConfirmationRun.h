#pragma once

#include "RecordLines.h"
#include "platform/quickreport/PageLayout.h"
#include "reports/BillDocument.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

// A row record of type "3" of `fieldCount` fields; the fields not given are empty.
QString rowRecord(const std::map<int, QString> &fields, int fieldCount = 29);

// A header record of 28 fields with a value in each field the confirmation
// shows, so that field 27 is delivered.
QStringList typicalHeaderFields();
// Two rows: a business type and sales agency that fit one line, then two that
// need two lines.
QStringList typicalRows();
// The typical header record followed by the typical rows.
QStringList typicalRecordLines();

// A confirmation over bill data held in memory, read as a run reads it.
class ConfirmationRun {
public:
    explicit ConfirmationRun(const QStringList &recordLines, const ServiceContact &contact = {});

    BillDocument report;
};

// One printed band: where it went and what it drew, in drawing order.
struct BandPrint {
    QString band;
    int page = 0;
    double top = 0;
    std::vector<qr::PageItem> items;
};

// Splits the pages into the bands printed on them, in print order. A band
// begins with its own background fill.
std::vector<BandPrint> bandPrints(const qr::PageLayout &layout, const qr::Report &report);
std::vector<BandPrint> printsOf(const std::vector<BandPrint> &prints, const QString &band);

// The rectangle of the first cell or text that `element` drew.
std::optional<QRectF> drawnRect(const std::vector<qr::PageItem> &items, const QString &element);
// What `element` printed, or the empty text when it printed none or was zero wide.
QString printedText(const std::vector<qr::PageItem> &items, const QString &element);
const qr::TextItem *textItem(const std::vector<qr::PageItem> &items, const QString &element);
const qr::ShapeItem *shapeItem(const std::vector<qr::PageItem> &items, const QString &element);
// The colour with which a text element filled its rectangle.
std::optional<QColor> backgroundOf(const std::vector<qr::PageItem> &items, const QString &element);
// Whether `element` covered any area at all: text, background or cell.
bool drawsAnything(const std::vector<qr::PageItem> &items, const QString &element);

// Every text of every page, in drawing order.
QStringList allTexts(const qr::PageLayout &layout);
