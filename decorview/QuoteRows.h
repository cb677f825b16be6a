#pragma once

#include <QString>
#include <vector>

#include "quote/Quote.h"

class QLocale;

// A quote as the window's panel and the design sheet show it: one row per surface given a
// finish, then the subtotal and tax where the library sets a tax, and the total. Areas,
// quantities and amounts are written in locale's form (Qt's), amounts with the library's
// currency code; the figures are the quote's own, exact in minor units.
struct QuoteRow {
    QString surface;  // the surface's name; for a sum its name ("Total")
    QString finish;   // the finish and its product code: "Cream limestone tiles (FL-LST-f6)"
    QString link;     // the product's page; empty for none
    QString detail;   // "14.40 m², 11 boxes", or why there is no price
    QString amount;   // "EUR638.00" in English, "638,00 EUR" in German; "no price"
    bool sum = false;

    // The row as one line of text: "Floor: Cream limestone tiles (FL-LST-f6), 14.40 m²,
    // 11 boxes: EUR638.00", "Total: EUR765.60".
    QString Text() const;
};

std::vector<QuoteRow> QuoteRows(const quote::Quote& quote, const QLocale& locale);
