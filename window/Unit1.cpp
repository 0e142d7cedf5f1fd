#include "window/Unit1.h"

#include <QFile>
#include <QIcon>
#include <array>
#include <cstdio>
#include <memory>
#include <utility>

#include "exercise/IntegerReading.h"
#include "toolkit/TApplication.h"
#include "toolkit/TGroupBox.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"
#include "toolkit/TMessageBoxes.h"
#include "toolkit/TShape.h"
#include "toolkit/TSpeedButton.h"
#include "window/FormDesign.h"

namespace window {

TForm1* Form1 = nullptr;

namespace {

using exercise::TExercise;
using exercise::TTrainer;

// Where each board text of the record is shown.
const std::array<std::pair<const char*, std::string TExercise::*>, 15> kBoardTexts = {{
    {"Lbl_ch1", &TExercise::Lbl_ch1},
    {"Lbl_zn1", &TExercise::Lbl_zn1},
    {"Lbl_ch2", &TExercise::Lbl_ch2},
    {"Lbl_zn2", &TExercise::Lbl_zn2},
    {"Lbl_ch3", &TExercise::Lbl_ch3},
    {"Lbl_ch4", &TExercise::Lbl_ch4},
    {"Lbl_pl2", &TExercise::Lbl_pl2},
    {"Lbl_dm1", &TExercise::Lbl_dm1},
    {"Lbl_dm2", &TExercise::Lbl_dm2},
    {"Lbl_zn3", &TExercise::Lbl_zn3},
    {"Lbl_r2", &TExercise::Lbl_r2},
    {"Lbl_ch5", &TExercise::Lbl_ch5},
    {"Lbl_zn5", &TExercise::Lbl_zn5},
    {"Lbl_zad", &TExercise::Lbl_zad},
    {"Lbl_osh", &TExercise::Lbl_osh},
}};

const std::array<std::pair<const char*, exercise::TVerdict TExercise::*>, 4> kVerdicts = {{
    {"Nod_ver", &TExercise::Nod_ver},
    {"Mn1_ver", &TExercise::Mn1_ver},
    {"Mn2_ver", &TExercise::Mn2_ver},
    {"Lbl_ver", &TExercise::Lbl_ver},
}};

const std::array<std::pair<const char*, bool TExercise::*>, 3> kGroups = {{
    {"GB_02", &TExercise::GB_02Visible},
    {"GB_03", &TExercise::GB_03Visible},
    {"GB_04", &TExercise::GB_04Visible},
}};

// The handlers, bound to their buttons by name.
const std::array<std::pair<const char*, void (TForm1::*)()>, 51> kHandlers = {{
    {"Btn_dal", &TForm1::Btn_dalClick},
    {"SpeedButton2", &TForm1::SpeedButton2Click},
    {"SpeedButton3", &TForm1::SpeedButton3Click},
    {"SpeedButton27", &TForm1::SpeedButton27Click},
    {"SpeedButton28", &TForm1::SpeedButton28Click},
    {"SpeedButton29", &TForm1::SpeedButton29Click},
    {"SpeedButton30", &TForm1::SpeedButton30Click},
    {"SpeedButton31", &TForm1::SpeedButton31Click},
    {"SpeedButton32", &TForm1::SpeedButton32Click},
    {"SpeedButton33", &TForm1::SpeedButton33Click},
    {"SpeedButton34", &TForm1::SpeedButton34Click},
    {"SpeedButton35", &TForm1::SpeedButton35Click},
    {"SpeedButton36", &TForm1::SpeedButton36Click},
    {"SpeedButton37", &TForm1::SpeedButton37Click},
    {"SpeedButton38", &TForm1::SpeedButton38Click},
    {"SpeedButton39", &TForm1::SpeedButton39Click},
    {"SpeedButton40", &TForm1::SpeedButton40Click},
    {"SpeedButton41", &TForm1::SpeedButton41Click},
    {"SpeedButton42", &TForm1::SpeedButton42Click},
    {"SpeedButton43", &TForm1::SpeedButton43Click},
    {"SpeedButton44", &TForm1::SpeedButton44Click},
    {"SpeedButton45", &TForm1::SpeedButton45Click},
    {"SpeedButton46", &TForm1::SpeedButton46Click},
    {"SpeedButton47", &TForm1::SpeedButton47Click},
    {"SpeedButton48", &TForm1::SpeedButton48Click},
    {"SpeedButton49", &TForm1::SpeedButton49Click},
    {"SpeedButton50", &TForm1::SpeedButton50Click},
    {"SpeedButton51", &TForm1::SpeedButton51Click},
    {"SpeedButton52", &TForm1::SpeedButton52Click},
    {"SpeedButton53", &TForm1::SpeedButton53Click},
    {"SpeedButton54", &TForm1::SpeedButton54Click},
    {"SpeedButton55", &TForm1::SpeedButton55Click},
    {"SpeedButton56", &TForm1::SpeedButton56Click},
    {"SpeedButton57", &TForm1::SpeedButton57Click},
    {"SpeedButton58", &TForm1::SpeedButton58Click},
    {"SpeedButton59", &TForm1::SpeedButton59Click},
    {"SpeedButton60", &TForm1::SpeedButton60Click},
    {"SpeedButton61", &TForm1::SpeedButton61Click},
    {"SpeedButton62", &TForm1::SpeedButton62Click},
    {"SpeedButton4", &TForm1::SpeedButton4Click},
    {"SpeedButton5", &TForm1::SpeedButton5Click},
    {"SpeedButton6", &TForm1::SpeedButton6Click},
    {"SpeedButton7", &TForm1::SpeedButton7Click},
    {"SpeedButton8", &TForm1::SpeedButton8Click},
    {"SpeedButton12", &TForm1::SpeedButton12Click},
    {"SpeedButton13", &TForm1::SpeedButton13Click},
    {"SpeedButton14", &TForm1::SpeedButton14Click},
    {"SpeedButton15", &TForm1::SpeedButton15Click},
    {"SpeedButton16", &TForm1::SpeedButton16Click},
    {"SpeedButton17", &TForm1::SpeedButton17Click},
    {"SpeedButton18", &TForm1::SpeedButton18Click},
}};

QColor ColorOf(exercise::TColor color) {
    switch (color) {
        case exercise::TColor::clGreen:
            return {exercise::clGreenRgb.Red, exercise::clGreenRgb.Green,
                    exercise::clGreenRgb.Blue};
        case exercise::TColor::clRed:
            return {exercise::clRedRgb.Red, exercise::clRedRgb.Green, exercise::clRedRgb.Blue};
        case exercise::TColor::clWindowText:
            break;
    }
    return {};  // the label's own window-text colour
}

// The program icon, rendered at the sizes a title bar and a task bar ask for; 128 serves them at
// scale factor 2 and more. Qt hands every size to the window manager as the window is shown, and
// 256 pixels a side cost that start four times what 128 do.
QIcon TrainerIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 128}) {
        icon.addFile(QString(":/icons/hicolor/%1x%1/apps/fraction-trainer.png").arg(size));
    }
    return icon;
}

QWidget* CreateControl(const TControlDesign& design, QWidget* parent) {
    switch (design.Kind) {
        case TControlKind::ckFrame: {
            auto* frame = new toolkit::TGroupBox(parent);
            frame->setTitle(design.Text);
            frame->SetFontSpec(design.Font);
            return frame;
        }
        case TControlKind::ckImage:
            return new toolkit::TImage(parent);
        case TControlKind::ckShape: {
            auto* shape = new toolkit::TShape(parent);
            shape->SetShape(design.Shape);
            shape->SetPenColor(QColor::fromRgb(design.PenRgb));
            shape->SetBrushColor(Qt::white);
            return shape;
        }
        case TControlKind::ckButton: {
            auto* button = new toolkit::TSpeedButton(parent);
            button->setText(design.Text);
            button->SetFontSpec(design.Font);
            return button;
        }
        case TControlKind::ckLabel: {
            auto* label = new toolkit::TLabel(parent);
            label->SetFontSpec(design.Font);
            label->SetAlignment(design.Alignment);
            label->SetTransparent(design.Transparent);
            label->setGeometry(design.Left, design.Top, design.Width, design.Height);
            label->SetCaption(design.Text);
            label->SetAutoSize(design.AutoSize);
            label->SetSpokenForm(design.Spoken);
            return label;
        }
    }
    return nullptr;
}

}  // namespace

TForm1::TForm1(exercise::TOperation operation, exercise::TRandomSource* random,
               const QByteArray& picture)
    : Trainer_(random ? std::make_unique<TTrainer>(operation, *random, nullptr)
                      : std::make_unique<TTrainer>(operation)) {
    setObjectName("Form1");
    SetCaption(kFormCaption);
    SetClientSize(kClientWidth, kClientHeight);
    SetColor(Qt::white);
    SetFontSpec(kFormFont);

    CreateControls();
    ShowPicture(toolkit::DecodeJpeg(picture));
    setWindowIcon(TrainerIcon());
    BindHandlers();
    Trainer_->SetHooks(this);
    FormCreate();
}

TForm1::~TForm1() {
    Trainer_->SetHooks(nullptr);
}

void TForm1::CreateControls() {
    for (const TControlDesign& design : FormDesign(Trainer_->Operation())) {
        QWidget* parent = design.Parent.isEmpty() ? this : Controls_.value(design.Parent);
        QWidget* control = CreateControl(design, parent);
        control->setObjectName(design.Name);
        if (design.Kind != TControlKind::ckLabel) {
            control->setGeometry(design.Left, design.Top, design.Width, design.Height);
            control->setAccessibleName(design.Spoken);
        }
        control->setVisible(design.Visible);
        Controls_.insert(design.Name, control);
    }

    auto shape = [this](const char* name) {
        return static_cast<toolkit::TShape*>(Controls_.value(name));
    };
    Board_ = {
        LabelNamed("Lbl_ch1"), LabelNamed("Lbl_zn1"), shape("Shape1"),       LabelNamed("Lbl_pl1"),
        LabelNamed("Lbl_ch2"), LabelNamed("Lbl_zn2"), shape("Shape2"),       LabelNamed("Lbl_r1"),
        LabelNamed("Lbl_ch3"), LabelNamed("Lbl_dm1"), LabelNamed("Lbl_pl2"), LabelNamed("Lbl_ch4"),
        LabelNamed("Lbl_dm2"), LabelNamed("Lbl_zn3"), shape("Shape3"),       LabelNamed("Lbl_r2"),
        LabelNamed("Lbl_ch5"), LabelNamed("Lbl_zn5"), shape("Shape5")};
}

void TForm1::BindHandlers() {
    for (const auto& [name, handler] : kHandlers) {
        auto* button = static_cast<toolkit::TSpeedButton*>(Controls_.value(name));
        connect(button, &QPushButton::clicked, this,
                [this, handler = handler] { (this->*handler)(); });
    }
}

QByteArray TForm1::EmbeddedPicture() {
    QFile file(":/board.jpg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TForm1::ShowPicture(const toolkit::TDecodedJpeg& picture) {
    if (picture.Image.isNull()) {
        // The board is still usable without its picture; say why it is missing.
        std::fprintf(stderr, "%s: the board picture could not be shown: %s\n",
                     qPrintable(toolkit::TApplication::Title()), qPrintable(picture.Error));
        return;
    }
    static_cast<toolkit::TImage*>(Controls_.value("Image1"))->SetPicture(picture.Image);
}

toolkit::TLabel* TForm1::LabelNamed(const QString& name) const {
    return static_cast<toolkit::TLabel*>(Controls_.value(name));
}

template <typename Operation>
void TForm1::Perform(Operation operation) {
    try {
        operation(*Trainer_);
    } catch (const exercise::EConvertError& error) {
        toolkit::ShowErrorBox(this, QString::fromUtf8(error.what()) + ".");
    }
    ShowBoard();
}

void TForm1::ShowBoard() {
    const TExercise& record = Trainer_->Exercise();
    for (const auto& [name, text] : kBoardTexts) {
        LabelNamed(name)->SetCaption(QString::fromStdString(record.*text));
    }
    for (const auto& [name, verdict] : kVerdicts) {
        toolkit::TLabel* label = LabelNamed(name);
        label->SetCaption(QString::fromStdString((record.*verdict).Text));
        label->SetTextColor(ColorOf((record.*verdict).Color));
    }
    for (const auto& [name, visible] : kGroups) {
        Controls_.value(name)->setVisible(record.*visible);
    }
}

void TForm1::ResetBoardGeometry() {
    ShowBoard();
    window::ResetBoardGeometry(Board_);
}

void TForm1::FitGivenFractions() {
    ShowBoard();
    window::FitGivenFractions(Board_);
}

void TForm1::LayoutExpandedFraction() {
    ShowBoard();
    window::LayoutExpandedFraction(Board_);
}

void TForm1::LayoutResultFraction() {
    ShowBoard();
    window::LayoutResultFraction(Board_);
}

void TForm1::FitResultNumerator() {
    ShowBoard();
    window::FitResultNumerator(Board_);
}

void TForm1::ShowMessage(const std::string& text) {
    toolkit::ShowMessage(this, QString::fromStdString(text));
}

void TForm1::FormCreate() {
    Perform([](TTrainer& trainer) { trainer.Start(); });
}

void TForm1::Btn_dalClick() {
    Perform([](TTrainer& trainer) { trainer.NewTask(); });
}

void TForm1::SpeedButton2Click() {
    Perform([](TTrainer& trainer) { trainer.ResetCounters(); });
}

void TForm1::SpeedButton3Click() {
    close();
}

void TForm1::PressDigit(int step, int digit) {
    Perform([step, digit](TTrainer& trainer) { trainer.PressDigit(step, digit); });
}

void TForm1::ClearEntry(int step) {
    Perform([step](TTrainer& trainer) { trainer.ClearEntry(step); });
}

void TForm1::CheckStep(int step) {
    Perform([step](TTrainer& trainer) { trainer.CheckStep(step); });
}

int RunTrainer(int& argc, char** argv, exercise::TOperation operation) {
    toolkit::TApplication application(argc, argv);
    TForm1 form(operation);
    Form1 = &form;
    form.show();
    const int status = application.Run();
    Form1 = nullptr;
    return status;
}

}  // namespace window
