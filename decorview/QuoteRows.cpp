/*
 * Turns a quote into rows of ready-made strings, so that those who show it need no knowledge of
 * units, currency or locale. QuoteRows makes one row a line through LineRow, then appends the sums
 * through SumRow. The figures are taken from the quote and only scaled and formatted here, never
 * added up again.
 */
#include "decorview/QuoteRows.h"

#include <QLocale>
#include <QObject>

#include "quote/Money.h"

namespace {

// An amount in the locale's form with the currency's code. Through a double for Qt's
// formatting only: every value up to 10^15 minor units comes out exactly.
QString Money(const QLocale& locale, std::int64_t minor, const quote::Quote& quote) {
    // With two minor digits, 63800 is divided by 100 and written as 638.00.
    const double value =
        static_cast<double>(minor) / static_cast<double>(quote::PowerOfTen(quote.minorDigits));
    return locale.toCurrencyString(value, QString::fromStdString(quote.currency),
                                   quote.minorDigits);
}

QString Area(const QLocale& locale, double m2) {
    return locale.toString(m2, 'f', 2) + QStringLiteral(" m²");
}

// What is sold, in its unit's words: "16 boxes", "61 pieces", "11.01 m²", "7.5 L".
QString Quantity(const QLocale& locale, const quote::QuoteLine& line) {
    // Reads both takeOff and product, so both must be set; LineRow asks only for priced lines.
    // Quantities are in thousandths: 16000 gives "16 boxes", 11010 gives "11.01 m²".
    const double quantity = static_cast<double>(line.takeOff->quantityMilli) / 1000;
    switch (line.product->unit) {
        case quote::Unit::Box:
            return QObject::tr("%1 boxes").arg(locale.toString(quantity, 'f', 0));
        case quote::Unit::Piece:
            return QObject::tr("%1 pieces").arg(locale.toString(quantity, 'f', 0));
        case quote::Unit::SquareMetre:
            return Area(locale, quantity);
        case quote::Unit::Litre:
            // Format 'g' drops trailing zeros, so 7500 thousandths read "7.5 L", not "7.500 L".
            return locale.toString(quantity, 'g', 12) + QStringLiteral(" L");
    }
    return {};
}

QuoteRow LineRow(const quote::QuoteLine& line, const quote::Quote& quote, const QLocale& locale) {
    QuoteRow row;
    row.surface = QString::fromStdString(line.surface);
    row.finish = QString::fromStdString(line.finish);
    if (line.product && !line.product->code.empty()) {
        row.finish += " (" + QString::fromStdString(line.product->code) + ")";
    }
    if (line.product) {
        row.link = QString::fromStdString(line.product->link);
    }
    QStringList detail;
    if (line.areaM2 > 0) {
        detail << Area(locale, line.areaM2);
    }
    // leftOut is a fraction of one: 0.125 is written as 12.5 %.
    if (line.leftOut > 0) {
        detail << QObject::tr("%1 % past the horizon left out")
                      .arg(locale.toString(line.leftOut * 100, 'f', 1));
    }
    // Stands unless the line is priced. The detail then ends with the quantity, or for an unpriced
    // line with its problem, if it has one.
    row.amount = QObject::tr("no price");
    if (line.Priced()) {
        detail << Quantity(locale, line);
        row.amount = Money(locale, line.amountMinor, quote);
    } else if (!line.problem.empty()) {
        detail << QString::fromStdString(line.problem);
    }
    row.detail = detail.join(", ");
    return row;
}

QuoteRow SumRow(const QString& name, const QString& amount) {
    QuoteRow row;
    row.surface = name;
    row.amount = amount;
    row.sum = true;
    return row;
}

}  // namespace

// Empty parts go together with their separators, so a sum shrinks to "Total: EUR765.60". The link
// is not part of the text.
QString QuoteRow::Text() const {
    QString text = surface;
    if (!finish.isEmpty()) {
        text += ": " + finish;
    }
    if (!detail.isEmpty()) {
        text += ", " + detail;
    }
    return text + ": " + amount;
}

std::vector<QuoteRow> QuoteRows(const quote::Quote& quote, const QLocale& locale) {
    std::vector<QuoteRow> rows;
    for (const quote::QuoteLine& line : quote.lines) {
        rows.push_back(LineRow(line, quote, locale));
    }
    // Without a currency no amount can be written, so a single total without a price replaces all
    // the sums.
    if (quote.currency.empty()) {
        rows.push_back(SumRow(QObject::tr("Total"), QObject::tr("no price")));
        return rows;
    }
    // Asks whether a tax is set, not whether it is above zero: a set tax of 0 still gets its two
    // rows.
    if (quote.taxMillionths) {
        rows.push_back(SumRow(QObject::tr("Subtotal"), Money(locale, quote.subtotalMinor, quote)));
        // Millionths over 10^4 are percent: 200000 gives "Tax 20 %", 81250 gives "Tax 8.125 %".
        rows.push_back(SumRow(QObject::tr("Tax %1 %")
                                  .arg(locale.toString(double(*quote.taxMillionths) / 1e4, 'g', 6)),
                              Money(locale, quote.taxMinor, quote)));
    }
    rows.push_back(SumRow(quote.Complete() ? QObject::tr("Total")
                                           : QObject::tr("Total (some surfaces have no price)"),
                          Money(locale, quote.totalMinor, quote)));
    return rows;
}
