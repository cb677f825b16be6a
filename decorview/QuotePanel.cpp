#include "decorview/QuotePanel.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "quote/Money.h"

namespace {

// An amount in the locale's form with the currency's code: "1.234,50 EUR" in German.
QString Money(const QLocale& locale, std::int64_t minor, const quote::Quote& quote) {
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
    const quote::TakeOff& takeOff = *line.takeOff;
    const double quantity = static_cast<double>(takeOff.quantityMilli) / 1000;
    switch (line.product->unit) {
        case quote::Unit::Box:
            return QObject::tr("%1 boxes").arg(locale.toString(quantity, 'f', 0));
        case quote::Unit::Piece:
            return QObject::tr("%1 pieces").arg(locale.toString(quantity, 'f', 0));
        case quote::Unit::SquareMetre:
            return Area(locale, quantity);
        case quote::Unit::Litre:
            return locale.toString(quantity, 'g', 12) + QStringLiteral(" L");
    }
    return {};
}

QString Escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

}  // namespace

QuotePanel::QuotePanel(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Quote"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    title_ = new QLabel(tr("Quote"), this);
    table_ = new QTextBrowser(this);
    table_->setOpenExternalLinks(true);
    table_->setAccessibleName(tr("Quote of the design on show"));
    copy_ = new QPushButton(tr("Copy quote"), this);
    copy_->setAccessibleName(tr("Copy quote"));
    copy_->setAccessibleDescription(tr("Puts the quote on the clipboard as text"));
    column->addWidget(title_);
    column->addWidget(table_, 1);
    column->addWidget(copy_);
    connect(copy_, &QPushButton::clicked, this, [this] {
        if (OnCopy) {
            OnCopy();
        }
    });
}

void QuotePanel::Show(const quote::Quote& quote, const std::string& designCode) {
    const QLocale locale = this->locale();
    const bool priced = !quote.currency.empty();
    QString html = QStringLiteral("<table width='100%' cellspacing='2'>");
    QString text = tr("Quote of design %1").arg(QString::fromStdString(designCode)) + "\n";
    for (const quote::QuoteLine& line : quote.lines) {
        QString finish = Escaped(line.finish);
        QString finishText = QString::fromStdString(line.finish);
        if (line.product && !line.product->code.empty()) {
            finish += " (" + Escaped(line.product->code) + ")";
            finishText += " (" + QString::fromStdString(line.product->code) + ")";
        }
        if (line.product && !line.product->link.empty()) {
            finish = "<a href='" + Escaped(line.product->link) + "'>" + finish + "</a>";
        }
        QString detail = line.areaM2 > 0 ? Area(locale, line.areaM2) : QString();
        if (line.leftOut > 0) {
            detail += tr(", %1 % past the horizon left out")
                          .arg(locale.toString(line.leftOut * 100, 'f', 1));
        }
        QString amount = tr("no price");
        if (line.Priced()) {
            detail += (detail.isEmpty() ? "" : ", ") + Quantity(locale, line);
            amount = Money(locale, line.amountMinor, quote);
        } else if (!line.problem.empty()) {
            detail += (detail.isEmpty() ? "" : ", ") + QString::fromStdString(line.problem);
        }
        html += "<tr><td><b>" + Escaped(line.surface) + "</b><br>" + finish + "<br><small>" +
                detail.toHtmlEscaped() + "</small></td><td align='right'>" +
                amount.toHtmlEscaped() + "</td></tr>";
        text += QString::fromStdString(line.surface) + ": " + finishText +
                (detail.isEmpty() ? "" : ", " + detail) + ": " + amount + "\n";
    }
    if (quote.lines.empty()) {
        html += "<tr><td>" + tr("Every surface as pictured").toHtmlEscaped() + "</td></tr>";
        text += tr("Every surface as pictured") + "\n";
    }
    const auto sum = [&](const QString& name, const QString& value, bool bold) {
        html += "<tr><td>" + QString(bold ? "<b>" : "") + name.toHtmlEscaped() +
                QString(bold ? "</b>" : "") + "</td><td align='right'>" +
                QString(bold ? "<b>" : "") + value.toHtmlEscaped() + QString(bold ? "</b>" : "") +
                "</td></tr>";
        text += name + ": " + value + "\n";
    };
    if (!priced) {
        sum(tr("Total"), tr("no price"), true);
    } else {
        if (quote.taxMillionths) {
            sum(tr("Subtotal"), Money(locale, quote.subtotalMinor, quote), false);
            sum(tr("Tax %1 %").arg(locale.toString(double(*quote.taxMillionths) / 1e4, 'g', 6)),
                Money(locale, quote.taxMinor, quote), false);
        }
        sum(quote.Complete() ? tr("Total") : tr("Total (some surfaces have no price)"),
            Money(locale, quote.totalMinor, quote), true);
    }
    Present(html + "</table>", text);
}

void QuotePanel::ShowProblem(const std::string& message) {
    const QString text = tr("No quote: %1").arg(QString::fromStdString(message));
    Present("<p>" + text.toHtmlEscaped() + "</p>", text + "\n");
}

void QuotePanel::Present(const QString& html, const QString& text) {
    text_ = text;
    table_->setHtml(html);
    table_->setAccessibleDescription(text);
}
