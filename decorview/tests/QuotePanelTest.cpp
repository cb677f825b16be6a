// The quote beside the pickers: shown by Q, following every choice made with real clicks,
// in the widget's locale, copied as text, named for screen readers, and agreeing with
// decorrender quote for the same design.

#include <QClipboard>
#include <QLocale>
#include <QPushButton>
#include <QTextBrowser>
#include <nlohmann/json.hpp>

#include "decorview/QuotePanel.h"
#include "decorview/tests/PopplerTools.h"
#include "decorview/tests/ShowroomFixture.h"
#include "testsupport/ProgramRunner.h"

using namespace decorviewtest;

namespace {

class QuotePanelTest : public ShowroomTest {
  protected:
    void StartOnPricedScene() {
        library_ =
            Write("room.zrl",
                  scenebytes::DescribedSceneLibraryWithProducts(scenebytes::FourSurfaceScene()));
        StartOn(library_);
    }

    // A click on the row, and the window active again for the next key.
    void Pick(int surface, int row) {
        ChooseRow(surface, row);
        Activate();
    }

    QString PanelText() { return form->QuoteP().Text(); }

    // decorrender quote --json of the design on show. The window holds its library: the
    // renderer reads a copy.
    nlohmann::json RendererQuote() {
        fs::copy_file(library_, dir_ / "copy.zrl", fs::copy_options::overwrite_existing);
        const ProgramResult r = RunProgram(
            DECORRENDER_PROGRAM,
            {"quote", "copy.zrl", "--design", form->CurrentDesignCode(), "--json"}, dir_.string());
        EXPECT_EQ(r.status, 0) << r.err;
        return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
    }

    std::string library_;
};

TEST_F(QuotePanelTest, APricedLibraryShowsItsQuoteBesideThePickersFollowingEveryChoice) {
    StartOnPricedScene();
    ASSERT_TRUE(form->QuoteShown());
    EXPECT_EQ(form->width(), layout::kClientWidth + QuotePanel::kWidth);
    EXPECT_EQ(form->QuoteP().x(), layout::kClientWidth);
    EXPECT_NE(PanelText().indexOf("Every surface as pictured"), -1) << PanelText().toStdString();

    form->QuoteP().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    Pick(0, 0);
    EXPECT_NE(PanelText().indexOf("Walls surface: Walls finish 1 (PT-1), 30.00 m², 5 L: EUR49.95"),
              -1)
        << PanelText().toStdString();
    Pick(2, 0);
    EXPECT_NE(PanelText().indexOf("Rug finish 1 (TL-6060), 20.00 m², 5.0 % past the horizon "
                                  "left out, 16 boxes: EUR638.40"),
              -1)
        << PanelText().toStdString();
    EXPECT_NE(PanelText().indexOf("Total: EUR826.02"), -1) << PanelText().toStdString();
    // The finish links to its product page.
    EXPECT_NE(form->QuoteP().Table().toHtml().indexOf("https://shop.example/tl-6060"), -1);

    // Q hides it, giving the window its own width back, and shows it again.
    Key(Qt::Key_Q);
    EXPECT_FALSE(form->QuoteShown());
    EXPECT_EQ(form->width(), layout::kClientWidth);
    Key(Qt::Key_Q);
    EXPECT_TRUE(form->QuoteShown());
    EXPECT_NE(PanelText().indexOf("Total: EUR826.02"), -1) << PanelText().toStdString();
}

TEST_F(QuotePanelTest, AmountsAndAreasFollowTheLocale) {
    StartOnPricedScene();
    form->QuoteP().setLocale(QLocale(QLocale::German, QLocale::Germany));
    Pick(0, 0);
    Pick(2, 0);
    const QString text = PanelText();
    EXPECT_NE(text.indexOf("20,00 m²"), -1) << text.toStdString();
    EXPECT_NE(text.indexOf("638,40"), -1) << text.toStdString();
    EXPECT_NE(text.indexOf("826,02"), -1) << text.toStdString();
    EXPECT_EQ(text.indexOf("826.02"), -1) << text.toStdString();
}

TEST_F(QuotePanelTest, CopyQuotePutsItsTextOnTheClipboardAndScreenReadersReadIt) {
    StartOnPricedScene();
    Pick(2, 0);
    QApplication::clipboard()->clear();
    QTest::mouseClick(&form->QuoteP().CopyButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), PanelText());
    EXPECT_EQ(form->QuoteP().CopyButton().accessibleName(), "Copy quote");
    EXPECT_EQ(form->QuoteP().Table().accessibleDescription(), PanelText());
    EXPECT_FALSE(form->QuoteP().accessibleName().isEmpty());
}

TEST_F(QuotePanelTest, AgreesWithDecorrenderQuote) {
    StartOnPricedScene();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    form->QuoteP().setLocale(english);
    Pick(0, 0);
    Pick(1, 1);
    Pick(2, 0);
    const nlohmann::json quote = RendererQuote();
    const QString text = PanelText();
    for (const auto& surface : quote["surfaces"]) {
        const QString amount =
            surface["amount_minor"].is_null()
                ? QString("no price")
                : english.toCurrencyString(surface["amount_minor"].get<double>() / 100, "EUR", 2);
        const QString row = QString::fromStdString(surface["surface"].get<std::string>());
        const qsizetype at = text.indexOf(row + ": ");
        ASSERT_NE(at, -1) << row.toStdString();
        EXPECT_NE(text.mid(at, text.indexOf('\n', at) - at).indexOf(amount), -1)
            << text.toStdString() << " lacks " << amount.toStdString();
    }
    EXPECT_NE(
        text.indexOf(english.toCurrencyString(quote["total_minor"].get<double>() / 100, "EUR", 2)),
        -1)
        << text.toStdString();
}

// The design sheet's quote, read back from the PDF, holds the renderer's figures, the
// product codes and the product's page.
TEST_F(QuotePanelTest, TheDesignSheetHoldsTheQuote) {
    StartOnPricedScene();
    Pick(0, 0);
    Pick(2, 0);
    const std::string pdf = Path("sheet.pdf");
    form->AskDesignSheetFileName = [&pdf](QWidget*, const QString&) {
        return QString::fromStdString(pdf);
    };
    form->SaveDesignSheetAs();
    ASSERT_TRUE(reports.empty()) << reports.front().text;
    const std::string text = poppler::PdfText(pdf, Path("poppler"));

    const nlohmann::json quote = RendererQuote();
    const QLocale locale;  // the sheet's, as the window's
    std::vector<std::string> expected = {"Quote", "PT-1", "TL-6060", "https://shop.example/tl-6060",
                                         "16 boxes"};
    for (const auto& surface : quote["surfaces"]) {
        expected.push_back(
            locale.toCurrencyString(surface["amount_minor"].get<double>() / 100, "EUR", 2)
                .toStdString());
    }
    expected.push_back(
        locale.toCurrencyString(quote["total_minor"].get<double>() / 100, "EUR", 2).toStdString());
    for (const std::string& words : expected) {
        EXPECT_NE(text.find(words), std::string::npos) << words << " not in:\n" << text;
    }
}

TEST_F(QuotePanelTest, ALibraryWithoutProductDataSaysNoPrice) {
    StartOn(WriteScene("bare.zrl", scenebytes::FourSurfaceScene()));
    // Nothing is priced: the window keeps its own width until Q asks for the quote.
    EXPECT_FALSE(form->QuoteShown());
    EXPECT_EQ(form->width(), layout::kClientWidth);
    Key(Qt::Key_Q);
    Pick(0, 0);
    EXPECT_NE(PanelText().indexOf("Walls surface: Walls finish 1: no price"), -1)
        << PanelText().toStdString();
    EXPECT_NE(PanelText().indexOf("Total: no price"), -1) << PanelText().toStdString();
}

}  // namespace
