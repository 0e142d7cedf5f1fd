// difftrainer: the trainer for subtracting fractions with different denominators.
#include "window/Unit1.h"

int main(int argc, char** argv) {
    return window::RunTrainer(argc, argv, exercise::TOperation::opSubtract);
}
