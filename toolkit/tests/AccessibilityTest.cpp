// What a screen reader is told about the toolkit's controls: a label's caption in its spoken form,
// nothing for an empty label (not the caption of its frame), and a form that is a window with its
// caption for a name.
#include <gtest/gtest.h>

#include <QAccessible>

#include "toolkit/TForm.h"
#include "toolkit/TGroupBox.h"
#include "toolkit/TLabel.h"

namespace toolkit {
namespace {

QString SpokenName(QObject* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

struct TSpokenCase {
    const char* Form;
    const char* Caption;
    const char* Spoken;
};

const TSpokenCase kSpokenCases[] = {
    {"", "12", "12"},
    {"", "", ""},
    {"ошибки: %1", "2", "ошибки: 2"},
    {"ошибки: %1", "", ""},
    {"минус", "_", "минус"},
    {"минус", "", ""},
};

TEST(TLabelAccessible, SpeaksItsCaptionInItsSpokenFormAndNothingWhenEmpty) {
    TForm form;
    TGroupBox frame(&form);
    frame.setTitle("НОД");
    for (const TSpokenCase& spoken : kSpokenCases) {
        SCOPED_TRACE(std::string(spoken.Form) + " | " + spoken.Caption);
        TLabel label(&frame);
        label.SetSpokenForm(spoken.Form);
        label.SetCaption(spoken.Caption);
        EXPECT_EQ(SpokenName(&label), QString(spoken.Spoken));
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
