/*
 * Gives each operation its sign, and an empty text for a value outside the enumeration.
 */
#include "TOperation.h"

namespace exercise {

std::string OperationSign(TOperation operation) {
    switch (operation) {
        case TOperation::opSubtract:
            return "_";
        case TOperation::opAdd:
            return "+";
    }
    return {};
}

}  // namespace exercise
