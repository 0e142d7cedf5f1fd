// The site's module draws its tasks as the desktop programs do: from a clock-seeded generator.
#include "web/bindings/TrainerModule.h"

namespace web {

exercise::TRandomSource& Draws() {
    static exercise::TClockRandomSource draws;
    return draws;
}

}  // namespace web
