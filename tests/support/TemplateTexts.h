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
void forEachTextElement(const report::ReportTemplate &reportTemplate, Visit visit)
{
    for (const report::Band &band : reportTemplate.bands) {
        for (const report::Element &element : band.elements) {
            if (const auto *label = std::get_if<report::Label>(&element))
                visit(*label, label);
            else if (const auto *dataText = std::get_if<report::DataText>(&element))
                visit(*dataText, nullptr);
        }
    }
}

// Every label's caption as the template holds it, empty ones and those the
// layout fills in left out, in template order.
inline QStringList labelCaptions(const report::ReportTemplate &reportTemplate)
{
    QStringList captions;
    forEachTextElement(reportTemplate, [&captions](const report::TextElement &, const report::Label *label) {
        if (label && !label->caption.isEmpty() && !label->filledIn)
            captions << label->caption;
    });
    return captions;
}

// Checks the pages of a build: every label prints its caption (its lines
// together, blanks aside; a filled-in caption aside), and every text element that
// prints does so in its own font, colour and alignment on its own background.
inline void expectTextsAsTemplated(const report::ReportTemplate &reportTemplate, const report::PageLayout &layout)
{
    forEachTextElement(reportTemplate, [&layout](const report::TextElement &element, const report::Label *label) {
        SCOPED_TRACE(element.name.toStdString());
        QString printed;
        for (const report::Page &page : layout.pages) {
            for (const report::PageItem &item : page.items) {
                if (const auto *text = std::get_if<report::TextItem>(&item);
                    text && text->elementName == element.name) {
                    printed += text->text;
                    EXPECT_EQ(text->font, element.font);
                    EXPECT_EQ(text->color, element.color);
                    EXPECT_EQ(text->alignment, element.alignment);
                } else if (const auto *fill = std::get_if<report::FillItem>(&item);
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
