#include "toolkit/TAccessibility.h"

#include <QAccessibleWidget>

#include "toolkit/TForm.h"
#include "toolkit/TLabel.h"

namespace toolkit {

namespace {

class TLabelAccessible final : public QAccessibleWidget {
  public:
    explicit TLabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return static_cast<const TLabel*>(widget())->SpokenCaption();
        }
        return QAccessibleWidget::text(kind);
    }
};

// Qt asks once for every class from the most derived one up, so these names match our controls
// and the classes made from them, and nothing else.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(TLabel::staticMetaObject.className())) {
        return new TLabelAccessible(static_cast<TLabel*>(object));
    }
    if (className == QLatin1String(TForm::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace toolkit
