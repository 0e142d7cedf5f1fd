// The application's title, which titles every message box in both editions: the program file's
// name without folder and extension, every letter after the first in lower case ("DiffTrainer"
// gives "Difftrainer", "/usr/bin/sumtrainer" gives "sumtrainer").
#pragma once

#include <string>
#include <string_view>

namespace form {

// The path and the title are UTF-8. Latin, Greek and Cyrillic capitals are lowered, every other
// letter and a byte that is no UTF-8 kept as it is.
[[nodiscard]] std::string ApplicationTitle(std::string_view programPath);

}  // namespace form
