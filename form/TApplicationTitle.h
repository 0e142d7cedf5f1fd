// The application's title, which titles every message box in both editions: the program file's
// name without folder and extension, every letter after the first in lower case ("DiffTrainer"
// gives "Difftrainer", "/usr/bin/sumtrainer" gives "sumtrainer").
#pragma once

#include <string>
#include <string_view>

namespace form {

// The path and the title are UTF-8. Letters of every script lower as the C.UTF-8 locale lowers
// them; a byte that is no UTF-8 is kept as it is.
[[nodiscard]] std::string ApplicationTitle(std::string_view programPath);

}  // namespace form
