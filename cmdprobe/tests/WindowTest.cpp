/*
 * Builds TForm1 with and without its memo and checks the widgets' positions, fonts and texts, then
 * how the memo joins appended text. Both tests create real widgets, so a QApplication has to exist
 * before they run.
 */
#include <gtest/gtest.h>

#include "cmdprobe/cmdprobeU.h"

namespace {

BuildOptions Options(bool withMemo) {
    BuildOptions options;
    options.WithMemo = withMemo;
    return options;
}

}  // namespace

TEST(Window, IsLaidOutAsItsBuildSays) {
    struct Case {
        bool withMemo;
        QRect button;
    };
    const Case cases[] = {{true, QRect(24, 48, 75, 25)}, {false, QRect(48, 64, 75, 25)}};
    for (const auto& c : cases) {
        TForm1 form(Options(c.withMemo));
        EXPECT_EQ(form.windowTitle(), "Form1");
        EXPECT_EQ(form.pos(), QPoint(192, 107));
        EXPECT_EQ(form.size(), QSize(688, 453)) << "the inside of a 696 x 480 frame";
        EXPECT_EQ(form.font().family(), "MS Sans Serif");
        EXPECT_EQ(form.font().pixelSize(), 11);
        // ASSERT ends the test here on null, because the next lines dereference the pointer.
        ASSERT_NE(form.Button1, nullptr);
        EXPECT_EQ(form.Button1->text(), "Button1");
        EXPECT_EQ(form.Button1->geometry(), c.button);
        if (!c.withMemo) {
            EXPECT_EQ(form.Memo1, nullptr);
            // Searches the form's children too, so a memo created but not stored in Memo1 would
            // still be caught.
            EXPECT_EQ(form.findChild<TMemo*>(), nullptr);
            continue;
        }
        ASSERT_NE(form.Memo1, nullptr);
        EXPECT_EQ(form.Memo1->geometry(), QRect(136, 32, 361, 385));
        EXPECT_EQ(form.Memo1->toPlainText(), "Memo1");
        EXPECT_EQ(form.Button1->nextInFocusChain(), form.Memo1) << "tab order: button, memo";
        // Both lie inside the window.
        EXPECT_TRUE(form.rect().contains(form.Memo1->geometry()));
    }
}

TEST(Window, TheMemoAppendsChildOutputOnALineOfItsOwn) {
    TForm1 form(Options(true));
    // The trailing newline leaves no blank line before "second", and "third" gets its own line
    // although "second" ends without a newline.
    form.Memo1->AppendText("first\nline\n");
    form.Memo1->AppendText("second");
    form.Memo1->AppendText("third");
    EXPECT_EQ(form.Memo1->toPlainText(), "Memo1\nfirst\nline\nsecond\nthird");
    form.Memo1->clear();
    form.Memo1->AppendText("alone");
    EXPECT_EQ(form.Memo1->toPlainText(), "alone");
}
