// The window with a damaged board picture: it starts all the same, without the picture, says on
// stderr why the picture is missing, and the board takes clicks as ever.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryFile>
#include <cstdio>

#include "TrainerTesting.h"
#include "toolkit/TImage.h"
#include "toolkit/tests/DamagedJpeg.h"

namespace window {
namespace {

using exercise::TOperation;
using testing::StepControls;

// What the process writes to stderr while the action runs.
template <typename Action>
std::string CapturedStderr(Action action) {
    QTemporaryFile file;
    if (!file.open()) return "cannot capture stderr";
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    action();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    file.seek(0);
    return file.readAll().toStdString();
}

struct TStarted {
    testing::TScriptedTasks Tasks;
    std::unique_ptr<TForm1> Form;
    std::string Said;

    explicit TStarted(const QByteArray& picture) {
        Tasks.Queue(2, 3, 3, 4);
        Said = CapturedStderr(
            [&] { Form = std::make_unique<TForm1>(TOperation::opAdd, &Tasks, picture); });
        Form->show();
        (void)QTest::qWaitForWindowExposed(Form.get());
    }
    const QImage& Picture() const { return Form->findChild<toolkit::TImage*>("Image1")->Picture(); }
    void Click(const QString& name) const {
        QTest::mouseClick(Form->findChild<QPushButton*>(name), Qt::LeftButton);
    }
};

constexpr const char* kPictureMissing = "the board picture could not be shown";

TEST(DamagedPicture, TheEmbeddedPictureIsShownWithoutAWord) {
    const TStarted started(TForm1::EmbeddedPicture());
    EXPECT_FALSE(started.Picture().isNull());
    EXPECT_EQ(started.Said.find(kPictureMissing), std::string::npos) << started.Said;
}

TEST(DamagedPicture, TheWindowStartsWithoutItSaysWhyAndWorks) {
    for (const auto& damaged : toolkit::tests::DamagedVersionsOf(TForm1::EmbeddedPicture())) {
        SCOPED_TRACE(damaged.Name);
        const TStarted started(damaged.Data);
        EXPECT_TRUE(started.Picture().isNull());
        EXPECT_NE(started.Said.find(kPictureMissing), std::string::npos) << started.Said;
        EXPECT_TRUE(toolkit::tests::MentionsError(started.Said, damaged)) << started.Said;

        const auto text = [&](const char* name) {
            return started.Form->findChild<QLabel*>(name)->text();
        };
        if (damaged.Data.isEmpty()) {
            // For a look at the board without its picture.
            EXPECT_TRUE(
                started.Form->grab().save(testing::ScreenshotPath("screenshot-no-picture.png")));
        }
        EXPECT_EQ(text("Lbl_ch1"), "2");
        EXPECT_EQ(text("Lbl_zad"), "1");
        // 2/3 + 3/4: the common denominator 12, typed and checked.
        started.Click(StepControls(1).Digits[1]);
        started.Click(StepControls(1).Digits[2]);
        started.Click(StepControls(1).Check);
        EXPECT_EQ(text("Nod_ver"), exercise::kVerdictRight);
        EXPECT_TRUE(started.Form->findChild<QWidget*>("GB_02")->isVisible());
        started.Click("SpeedButton3");
        EXPECT_FALSE(started.Form->isVisible());
    }
}

}  // namespace
}  // namespace window
