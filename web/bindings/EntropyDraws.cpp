// The site's module draws its tasks as the desktop programs do: from a generator seeded from the
// system's entropy (emscripten serves std::random_device from crypto.getRandomValues). No one
// but the page is shown its form.
#include "web/bindings/TrainerModule.h"

namespace web {

exercise::TRandomSource& Draws() {
    static exercise::TEntropyRandomSource draws;
    return draws;
}

void FormMade(form::TFormModel& /*model*/) {}

}  // namespace web
