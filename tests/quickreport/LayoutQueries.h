/*
 * Helpers that search every page of a built layout, in page order and then item order, for the
 * items one named element produced. textItemsOf keeps only the text items of itemsOf's result, and
 * textsOf keeps only their strings. The pointers returned point into the layout, so it must
 * outlive them.
 */
#pragma once

#include "platform/quickreport/PageLayout.h"

#include <vector>

// What tests look for in a built report: the items one element produced.
inline std::vector<const qr::PageItem *> itemsOf(const qr::PageLayout &layout,
                                                 const QString &elementName)
{
    std::vector<const qr::PageItem *> found;
    for (const qr::Page &page : layout.pages) {
        for (const qr::PageItem &item : page.items) {
            // The generic lambda reads elementName from whichever alternative the PageItem holds.
            if (std::visit([](const auto &i) { return i.elementName; }, item) == elementName)
                found.push_back(&item);
        }
    }
    return found;
}

inline std::vector<const qr::TextItem *> textItemsOf(const qr::PageLayout &layout,
                                                     const QString &elementName)
{
    std::vector<const qr::TextItem *> texts;
    for (const qr::PageItem *item : itemsOf(layout, elementName)) {
        if (const auto *text = std::get_if<qr::TextItem>(item))
            texts.push_back(text);
    }
    return texts;
}

inline std::vector<QString> textsOf(const qr::PageLayout &layout, const QString &elementName)
{
    std::vector<QString> texts;
    for (const qr::TextItem *text : textItemsOf(layout, elementName))
        texts.push_back(text->text);
    return texts;
}
