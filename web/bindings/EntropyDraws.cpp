// The site's module draws its tasks as the desktop programs do: from a generator seeded from the
// system's entropy (emscripten serves std::random_device from crypto.getRandomValues).
#include "web/bindings/TrainerModule.h"

namespace web {

exercise::TRandomSource& Draws() {
    static exercise::TEntropyRandomSource draws;
    return draws;
}

}  // namespace web
