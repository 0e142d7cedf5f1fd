#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>

#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"
#include "toolkit/TMessageBoxes.h"

namespace toolkit {
namespace {

// Under XWayland both an X server and a Wayland compositor are at hand: X11 keeps the window on
// top and centred. A platform the user names wins, and without an X server Qt chooses.
TEST(PlatformToUse, IsX11WhenAnXServerIsAtHandAndTheUserNamesNone) {
    struct TRow {
        const char* UserPlatform;
        const char* Display;
        const char* Platform;
    };
    for (const TRow& row : {
             TRow{"", ":0", "xcb;wayland"},
             TRow{"", ":1", "xcb;wayland"},
             TRow{"wayland", ":0", ""},
             TRow{"xcb", ":0", ""},
             TRow{"offscreen", "", ""},
             TRow{"", "", ""},
         }) {
        EXPECT_EQ(TApplication::PlatformToUse(row.UserPlatform, row.Display),
                  QByteArray(row.Platform))
            << "QT_QPA_PLATFORM=" << row.UserPlatform << " DISPLAY=" << row.Display;
    }
}

TEST(TApplication, KeepsTheTitleItIsGiven) {
    EXPECT_EQ(TApplication::Title(), QStringLiteral("toolkit_tests"));
}

struct TSeenBox {
    bool Found = false;
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    qsizetype ButtonCount = 0;
    QWidget* Parent = nullptr;
};

// Runs show, which must block in a modal box; meanwhile reads that box and presses its OK.
TSeenBox CaptureModalBox(const std::function<void()>& show) {
    TSeenBox seen;
    QTimer poll;
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            // A box that never became modal would block for ever; closing every window ends it
            // and the test fails on Found.
            if (++polls == 200) {
                QApplication::closeAllWindows();
            }
            return;
        }
        poll.stop();
        seen = {true,
                box->windowTitle(),
                box->text(),
                box->icon(),
                box->standardButtons(),
                box->buttons().size(),
                box->parentWidget()};
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    show();
    return seen;
}

TEST(MessageBoxes, AreModalOkOnlyAndTitledWithTheApplication) {
    TForm form;
    struct TRow {
        const char* Name;
        void (*Show)(QWidget*, const QString&);
        QWidget* Parent;
        const char* Text;
        QMessageBox::Icon Icon;
    };
    for (const TRow& row : {
             TRow{"message", ShowMessage, &form, "Первое сообщение", QMessageBox::NoIcon},
             TRow{"message without a window", ShowMessage, nullptr, "Второе сообщение",
                  QMessageBox::NoIcon},
             TRow{"error", ShowErrorBox, &form, "Сообщение об ошибке", QMessageBox::Critical},
         }) {
        const QString text = QString::fromUtf8(row.Text);
        const TSeenBox seen = CaptureModalBox([&] { row.Show(row.Parent, text); });
        ASSERT_TRUE(seen.Found) << row.Name;
        EXPECT_EQ(seen.Title, TApplication::Title()) << row.Name;
        EXPECT_EQ(seen.Text, text) << row.Name;
        EXPECT_EQ(seen.Icon, row.Icon) << row.Name;
        EXPECT_EQ(seen.Buttons, QMessageBox::Ok) << row.Name;
        EXPECT_EQ(seen.ButtonCount, 1) << row.Name;
        EXPECT_EQ(seen.Parent, row.Parent) << row.Name;
    }
}

}  // namespace
}  // namespace toolkit
