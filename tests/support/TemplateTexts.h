#pragma once

#include "PdfFiles.h"

#include "report/PageLayout.h"
#include "report/Template.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

// What a document's template says its texts look like, for checks that follow
// the template instead of restating it: a caption or style changed in the
// template changes what the checks expect.

// Calls `visit` with each text element and, for a label, the label.
template <typename Visit>
void forEachTextElement(const qr::ReportTemplate &reportTemplate, Visit visit)
{
    for (const qr::Band &band : reportTemplate.bands) {
        for (const qr::Element &element : band.elements) {
            if (const auto *label = std::get_if<qr::Label>(&element))
                visit(*label, label);
            else if (const auto *dataText = std::get_if<qr::DataText>(&element))
                visit(*dataText, nullptr);
        }
    }
}

// Every label's caption as the template holds it, empty ones and those the
// layout fills in left out, in template order.
inline QStringList labelCaptions(const qr::ReportTemplate &reportTemplate)
{
    QStringList captions;
    forEachTextElement(reportTemplate, [&captions](const qr::TextElement &, const qr::Label *label) {
        if (label && !label->caption.isEmpty() && !label->filledIn)
            captions << label->caption;
    });
    return captions;
}

// Checks the pages of a build: every label prints its caption (its lines
// together, blanks aside; a filled-in caption aside), and every text element that
// prints does so in its own font, colour and alignment on its own background.
inline void expectTextsAsTemplated(const qr::ReportTemplate &reportTemplate, const qr::PageLayout &layout)
{
    forEachTextElement(reportTemplate, [&layout](const qr::TextElement &element, const qr::Label *label) {
        SCOPED_TRACE(element.name.toStdString());
        QString printed;
        for (const qr::Page &page : layout.pages) {
            for (const qr::PageItem &item : page.items) {
                if (const auto *text = std::get_if<qr::TextItem>(&item);
                    text && text->elementName == element.name) {
                    printed += text->text;
                    EXPECT_EQ(text->font, element.font);
                    EXPECT_EQ(text->color, element.color);
                    EXPECT_EQ(text->alignment, element.alignment);
                } else if (const auto *fill = std::get_if<qr::FillItem>(&item);
                           fill && fill->elementName == element.name) {
                    EXPECT_EQ(fill->color, element.background);
                }
            }
        }
        if (label && !label->filledIn) {
            EXPECT_EQ(withoutWhiteSpace(printed), withoutWhiteSpace(label->caption));
        }
    });
}
