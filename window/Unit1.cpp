/*
 * Builds the window's Qt widgets from the design held by the form model and keeps them in step
 * with that model. Construction creates the controls, loads the picture, binds the buttons and
 * then starts the model through FormCreate. From then on a click runs its handler, which passes
 * the button's name to the model and shows the outcome. Widgets_, Labels_ and Shown_ are parallel
 * to the model's design and states, so one index reaches the same control in each of them.
 */
#include "window/Unit1.h"

#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "form/TApplicationTitle.h"
#include "toolkit/TApplication.h"
#include "toolkit/TGroupBox.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"
#include "toolkit/TMessageBoxes.h"
#include "toolkit/TShape.h"
#include "toolkit/TSpeedButton.h"

namespace window {

namespace {

using form::TControlDesign;
using form::TControlKind;

// The handlers, bound to their buttons by name.
#define FORM1_BINDING(name) \
    std::pair<std::string_view, void (TForm1::*)()>{#name, &TForm1::name##Click},
// The array's size is deduced from the FORM_BUTTONS list, so a name added there gets an entry here
// and a handler definition below without further edits.
const std::array kHandlers{FORM_BUTTONS(FORM1_BINDING)};
#undef FORM1_BINDING

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

toolkit::TFontSpec FontOf(const TControlDesign& design) {
    return FontSpecOf(design.Font);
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
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new enumerator is not handled.
    return toolkit::TAlignment::taLeftJustify;
}

toolkit::TShapeType ShapeOf(form::TShapeType shape) {
    switch (shape) {
        case form::TShapeType::shRectangle:
            return toolkit::TShapeType::shRectangle;
        case form::TShapeType::shRoundRect:
            return toolkit::TShapeType::shRoundRect;
    }
    return toolkit::TShapeType::shRectangle;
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

// The program icon at every size embedded (the window's set, assets/icons/IconSizes.cmake).
QIcon TrainerIcon() {
    QIcon icon;
    // Walks only the folders directly under hicolor, without descending; next() returns the
    // folder's full path, to which the icon's own path is added.
    QDirIterator sizes(":/icons/hicolor", QDir::Dirs | QDir::NoDotAndDotDot);
    while (sizes.hasNext()) {
        icon.addFile(sizes.next() + "/apps/fraction-trainer.png");
    }
    return icon;
}

// Makes the widget and sets what is particular to its kind. Name, place and visibility are common
// to the kinds and are set by CreateControls. The parent owns the widget, so nothing here is
// deleted by hand.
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
            // fromRgb ignores the alpha byte, so a plain 0xRRGGBB value gives an opaque outline.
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

// Model_ is given Measure_, so Measure_ must stay declared before Model_ in the class: members are
// built in that order and destroyed in reverse.
TForm1::TForm1(exercise::TOperation operation, exercise::TRandomSource* random,
               const QByteArray& picture)
    : Model_(std::make_unique<form::TFormModel>(operation, Measure_, random)) {
    setObjectName("Form1");
    SetCaption(form::kFormCaption);
    SetClientSize(form::kClientWidth, form::kClientHeight);
    SetColor(Qt::white);
    SetFontSpec(FontSpecOf(form::kFormFont));

    // The order matters: the picture and the handlers look up widgets made here, and FormCreate
    // goes through all three parallel vectors.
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
        // An empty parent name means the window itself. Any other parent must come earlier in the
        // design, because its widget is taken from those already built.
        QWidget* parent = design.Parent.empty() ? this : Widgets_[Model_->IndexOf(design.Parent)];
        QWidget* control = CreateControl(design, parent);
        control->setObjectName(Text(design.Name));
        control->setGeometry(design.Left, design.Top, design.Width, design.Height);
        // A label is left out because its spoken text follows its caption and is set again
        // whenever that changes; the other kinds keep one fixed name.
        if (design.Kind != TControlKind::ckLabel) {
            control->setAccessibleName(Text(design.Spoken));
        }
        control->setVisible(design.Visible);
        Widgets_.push_back(control);
        Labels_.push_back(design.Kind == TControlKind::ckLabel
                              ? static_cast<toolkit::TLabel*>(control)
                              : nullptr);
        // The widget has just been given its designed look, so the first ShowModel touches only
        // the controls whose state differs from the design.
        Shown_.push_back(form::DesignedState(design));
    }
}

void TForm1::BindHandlers() {
    for (const auto& [name, bound] : kHandlers) {
        // The cast is unchecked, so each name in the button list must belong to a control of kind
        // ckButton.
        auto* button = static_cast<toolkit::TSpeedButton*>(Widgets_[Model_->IndexOf(name)]);
        connect(button, &QPushButton::clicked, this,
                [this, handler = bound] { (this->*handler)(); });
    }
}

// A resource that cannot be opened gives an empty array; ShowPicture reports the failure if
// decoding yields no image.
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

// The controls are updated first, so they already hold the new state when a box opens. Closing
// comes last, after the messages and the error.
void TForm1::Show(const form::TOutcome& outcome) {
    ShowModel();
    for (const std::string& message : outcome.Messages) {
        toolkit::ShowMessage(this, Text(message));
    }
    if (!outcome.Error.empty()) {
        toolkit::ShowErrorBox(this, Text(outcome.Error));
    }
    if (outcome.Close) {
        close();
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
        // Compared with the widget's real geometry, not with the state last shown, so a size
        // changed by the caption calls above would also be put back to the model's.
        if (widget->geometry() != place) {
            widget->setGeometry(place);
        }
        if (state.Visible != shown.Visible) {
            widget->setVisible(state.Visible);
        }
        // Without this copy the next pass would compare against an outdated state and could miss a
        // change back to an earlier value.
        shown = state;
    }
}

void TForm1::FormCreate() {
    Show(Model_->Start());
}

// The name serves as both identifier and text: SpeedButton38 yields SpeedButton38Click, which
// calls Click("SpeedButton38").
#define FORM1_HANDLER(name)      \
    void TForm1::name##Click() { \
        Click(#name);            \
    }
FORM_BUTTONS(FORM1_HANDLER)
#undef FORM1_HANDLER

QString ApplicationTitle(int argc, char** argv) {
    // A program can be started with no arguments at all, so argv[0] is read only when it exists
    // and is not null.
    return Text(form::ApplicationTitle(argc > 0 && argv[0] != nullptr ? argv[0] : ""));
}

int RunTrainer(int& argc, char** argv, exercise::TOperation operation) {
    // Declared before the window so that it outlives it: Qt widgets need the application object
    // from construction to destruction.
    toolkit::TApplication application(argc, argv, ApplicationTitle(argc, argv));
    // The one window of the program, Form1 of class TForm1.
    std::unique_ptr<TForm1> Form1;
    try {
        Form1 = std::make_unique<TForm1>(operation);
    } catch (const std::logic_error& error) {
        const QString text = QString("The window cannot be built: %1.").arg(error.what());
        std::fprintf(stderr, "%s: %s\n", qPrintable(toolkit::TApplication::Title()),
                     qPrintable(text));
        toolkit::ShowErrorBox(nullptr, text);
        return 1;
    }
    Form1->show();
    return application.Run();
}

}  // namespace window
