// What a screen reader is told about the toolkit's controls: a label's caption in its spoken form,
// nothing for an empty label (not the caption of its frame), and a form that is a window with its
// caption for a name.
#include <gtest/gtest.h>

#include <QAccessible>
#include <utility>

#include "toolkit/TForm.h"
#include "toolkit/TGroupBox.h"
#include "toolkit/TLabel.h"

namespace toolkit {
namespace {

QString SpokenName(QObject* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

TEST(TLabelAccessible, SpeaksWhatItIsGivenAndNothingWhenEmpty) {
    TForm form;
    TGroupBox frame(&form);
    frame.setTitle("НОД");
    // The spoken caption, not the caption shown; an empty one speaks nothing, not the frame's.
    for (const auto& [caption, spoken] :
         {std::pair{"2", "ошибки: 2"}, std::pair{"_", "минус"}, std::pair{"", ""}}) {
        SCOPED_TRACE(caption);
        TLabel label(&frame);
        label.SetCaption(caption);
        label.SetSpokenCaption(spoken);
        EXPECT_EQ(SpokenName(&label), QString(spoken));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
        ASSERT_TRUE(accessible);
        EXPECT_EQ(accessible->role(), QAccessible::StaticText);
        EXPECT_EQ(accessible->text(QAccessible::Description), QString());
    }
}

TEST(TFormAccessible, IsAWindowNamedByItsCaption) {
    TForm form;
    form.SetCaption("Обыкновенные дроби");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&form);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->role(), QAccessible::Window);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString("Обыкновенные дроби"));
}

}  // namespace
}  // namespace toolkit
