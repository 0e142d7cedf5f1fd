#include "window/Unit1.h"

#include <QFile>
#include <QIcon>
#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "toolkit/TApplication.h"
#include "toolkit/TGroupBox.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"
#include "toolkit/TMessageBoxes.h"
#include "toolkit/TShape.h"
#include "toolkit/TSpeedButton.h"

namespace window {

TForm1* Form1 = nullptr;

namespace {

using form::TControlDesign;
using form::TControlKind;

// The handlers, bound to their buttons by name.
const auto kHandlers = std::to_array<std::pair<std::string_view, void (TForm1::*)()>>({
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
});

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

toolkit::TFontSpec FontOf(const TControlDesign& design) {
    return {Text(design.Font.Family), design.Font.PixelSize};
}

toolkit::TAlignment AlignmentOf(form::TAlignment alignment) {
    switch (alignment) {
        case form::TAlignment::taLeftJustify:
            return toolkit::TAlignment::taLeftJustify;
        case form::TAlignment::taRightJustify:
            return toolkit::TAlignment::taRightJustify;
        case form::TAlignment::taCenter:
            return toolkit::TAlignment::taCenter;
    }
    return toolkit::TAlignment::taLeftJustify;
}

toolkit::TShapeType ShapeOf(form::TShapeType shape) {
    switch (shape) {
        case form::TShapeType::stRectangle:
            return toolkit::TShapeType::stRectangle;
        case form::TShapeType::stRoundRect:
            return toolkit::TShapeType::stRoundRect;
    }
    return toolkit::TShapeType::stRectangle;
}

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
            frame->setTitle(Text(design.Text));
            frame->SetFontSpec(FontOf(design));
            return frame;
        }
        case TControlKind::ckImage:
            return new toolkit::TImage(parent);
        case TControlKind::ckShape: {
            auto* shape = new toolkit::TShape(parent);
            shape->SetShape(ShapeOf(design.Shape));
            shape->SetPenColor(QColor::fromRgb(design.PenRgb));
            shape->SetBrushColor(Qt::white);
            return shape;
        }
        case TControlKind::ckButton: {
            auto* button = new toolkit::TSpeedButton(parent);
            button->setText(Text(design.Text));
            button->SetFontSpec(FontOf(design));
            return button;
        }
        case TControlKind::ckLabel: {
            auto* label = new toolkit::TLabel(parent);
            label->SetFontSpec(FontOf(design));
            label->SetAlignment(AlignmentOf(design.Alignment));
            label->SetTransparent(design.Transparent);
            label->SetCaption(Text(design.Text));
            label->SetSpokenCaption(Text(form::SpokenCaption(design, design.Text)));
            return label;
        }
    }
    return nullptr;
}

}  // namespace

TForm1::TForm1(exercise::TOperation operation, exercise::TRandomSource* random,
               const QByteArray& picture)
    : Model_(std::make_unique<form::TFormModel>(operation, Measure_, random)) {
    setObjectName("Form1");
    SetCaption(form::kFormCaption);
    SetClientSize(form::kClientWidth, form::kClientHeight);
    SetColor(Qt::white);
    SetFontSpec({Text(form::kFormFont.Family), form::kFormFont.PixelSize});

    CreateControls();
    ShowPicture(toolkit::DecodeJpeg(picture));
    setWindowIcon(TrainerIcon());
    BindHandlers();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
    const std::vector<TControlDesign>& designs = Model_->Design();
    Widgets_.reserve(designs.size());
    Labels_.reserve(designs.size());
    for (const TControlDesign& design : designs) {
        QWidget* parent = design.Parent.empty() ? this : Widgets_[Model_->IndexOf(design.Parent)];
        QWidget* control = CreateControl(design, parent);
        control->setObjectName(Text(design.Name));
        control->setGeometry(design.Left, design.Top, design.Width, design.Height);
        if (design.Kind != TControlKind::ckLabel) {
            control->setAccessibleName(Text(design.Spoken));
        }
        control->setVisible(design.Visible);
        Widgets_.push_back(control);
        Labels_.push_back(design.Kind == TControlKind::ckLabel
                              ? static_cast<toolkit::TLabel*>(control)
                              : nullptr);
        Shown_.push_back(form::DesignedState(design));
    }
}

void TForm1::BindHandlers() {
    for (const auto& [name, handler] : kHandlers) {
        auto* button = static_cast<toolkit::TSpeedButton*>(Widgets_[Model_->IndexOf(name)]);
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
    static_cast<toolkit::TImage*>(Widgets_[Model_->IndexOf("Image1")])->SetPicture(picture.Image);
}

void TForm1::Click(std::string_view name) {
    Show(Model_->Click(name));
}

void TForm1::Show(const form::TOutcome& outcome) {
    ShowModel();
    for (const std::string& message : outcome.Messages) {
        toolkit::ShowMessage(this, Text(message));
    }
    if (!outcome.Error.empty()) {
        toolkit::ShowErrorBox(this, Text(outcome.Error));
    }
}

void TForm1::ShowModel() {
    const std::vector<form::TControlState>& states = Model_->Controls();
    for (std::size_t index = 0; index < states.size(); ++index) {
        const form::TControlState& state = states[index];
        form::TControlState& shown = Shown_[index];
        if (state == shown) {
            continue;
        }
        QWidget* widget = Widgets_[index];
        if (toolkit::TLabel* label = Labels_[index]) {
            if (state.Text != shown.Text) {
                label->SetCaption(Text(state.Text));
                label->SetSpokenCaption(
                    Text(form::SpokenCaption(Model_->Design()[index], state.Text)));
            }
            if (state.Color != shown.Color) {
                label->SetTextColor(ColorOf(state.Color));
            }
        }
        const QRect place(state.Left, state.Top, state.Width, state.Height);
        if (widget->geometry() != place) {
            widget->setGeometry(place);
        }
        if (state.Visible != shown.Visible) {
            widget->setVisible(state.Visible);
        }
        shown = state;
    }
}

void TForm1::FormCreate() {
    Show(Model_->Start());
}

void TForm1::Btn_dalClick() {
    Click("Btn_dal");
}

void TForm1::SpeedButton2Click() {
    Click("SpeedButton2");
}

void TForm1::SpeedButton3Click() {
    close();
}

int RunTrainer(int& argc, char** argv, exercise::TOperation operation) {
    toolkit::TApplication application(argc, argv);
    std::unique_ptr<TForm1> form;
    try {
        form = std::make_unique<TForm1>(operation);
    } catch (const std::logic_error& error) {
        const QString text = QString("The window cannot be built: %1.").arg(error.what());
        std::fprintf(stderr, "%s: %s\n", qPrintable(toolkit::TApplication::Title()),
                     qPrintable(text));
        toolkit::ShowErrorBox(nullptr, text);
        return 1;
    }
    Form1 = form.get();
    form->show();
    const int status = application.Run();
    Form1 = nullptr;
    return status;
}

}  // namespace window
